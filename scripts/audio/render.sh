#!/bin/bash
# render.sh SOURCES OUT WORK CACHE
# Turns every sound below SOURCES into a recipe, a few lines of shell that call studio.sh. A rendered sound is kept in
# CACHE under the hash of its recipe and of the studio, so only what changed is rendered again.
set -euo pipefail
export LC_ALL=C
here=$(dirname "$(realpath "$0")")
sources=$1 out=$2 work=$3 cache=$4
recipes=$work/recipes
export here recipes cache

write_recipes() {
  rm -rf "$recipes"
  mkdir -p "$recipes"
  awk -v folder="$recipes" -f "$here/effects.awk" "$sources/effects.txt"
  awk -v folder="$recipes" -f "$here/voices.awk" "$sources/voices.txt"
  for score in "$sources"/music/*.abc; do
    awk -f "$here/score.awk" "$score" >"$recipes/$(basename "$score" .abc).ogg"
  done
}

# render_batch NAME KEY ...: results are moved into place whole, since other builds may be reading the cache.
render_batch() {
  set -euo pipefail
  scratch=$(mktemp -d "$cache/scratch.XXXXXX")
  trap '(($? == 0)) || echo "cannot render $name" >&2; rm -rf "$scratch"' EXIT
  cd "$scratch"
  mkdir results
  source "$here/studio.sh"
  while (($#)); do
    name=$1 result=results/$2
    source "$recipes/$name"
    shift 2
  done
  mv results/* "$cache"
}

# render_missing EXTENSION BATCH_SIZE
render_missing() {
  for key in "${!name_of[@]}"; do
    [[ -f $cache/$key || ${name_of[$key]} != *.$1 ]] || echo "${name_of[$key]} $key"
  done | xargs -r -L"$2" -P"$(nproc)" bash -c "$(declare -f render_batch); render_batch \"\$@\"" render
}

# CMake makes all the links in one process.
publish() {
  for file in "$out"/*; do
    [[ ! -e $file || -v key_of[${file##*/}] ]] || rm "$file"
  done
  for name in "${!key_of[@]}"; do
    echo "file(CREATE_LINK [[$cache/${key_of[$name]}]] [[$out/$name]] COPY_ON_ERROR)"
  done >"$work/publish.cmake"
  cmake -P "$work/publish.cmake"
}

mkdir -p "$out" "$cache"
write_recipes
studio=$(sha256sum <"$here/studio.sh")
declare -A key_of name_of
while read -r hash name; do
  key=${studio:0:8}-${hash:0:24}
  key_of[$name]=$key
  name_of[$key]=$name
done < <(cd "$recipes" && sha256sum -- *)
render_missing ogg 1
render_missing wav 12
publish
