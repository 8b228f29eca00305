#!/usr/bin/env bash
# Gives the real programs of a build folder bad input. Each must say what is wrong and end with the right status.
set -uo pipefail

build=$(realpath "$1")
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"
export PATH=$build:$PATH XDG_DATA_HOME=$work/home SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
failures=0

fail() {
    echo "FAILED: $*"
    sed 's/^/    /' said
    failures=$((failures + 1))
}

judge() {
    local status=$1 wanted=$2 pattern=$3
    shift 3
    [[ $status == $wanted ]] || fail "$* ended with $status, not $wanted"
    [[ $(grep -cE -- "$pattern" said) == 1 ]] || fail "$* did not say \"$pattern\" once"
    ! grep -qE 'Sanitizer|runtime error:' said || fail "$* upset a sanitizer"
}

# refuses STATUS PATTERN COMMAND...
refuses() {
    timeout 120 "${@:3}" >said 2>&1
    judge $? "$@"
}

# Starts a command in the background and waits until it has said the pattern, or has ended.
start_until() {
    : >said
    timeout 120 "${@:2}" >>said 2>&1 &
    until grep -qE -- "$1" said || ! kill -0 $! 2>/dev/null; do sleep 0.1; done
}

# survives PATTERN COMMAND...: the game complains once, plays on, and ends well when it is asked to.
survives() {
    start_until "$@"
    sleep 1
    kill $! 2>/dev/null || fail "${*:2} did not play on"
    wait $!
    judge $? 0 "$@"
}

# The display and the sound.
refuses 1 'no display' env -u DISPLAY -u XDG_RUNTIME_DIR SDL_VIDEODRIVER=x11 brawlvane
refuses 1 'OpenGL ES 3.0' env SDL_VIDEODRIVER=dummy brawlvane
survives 'no audio device' env SDL_AUDIODRIVER=none brawlvane

# The settings.
echo '{"store":' >cut.json
echo '{"store": 5}' >mistyped.json
refuses 1 'cut.json is broken' brawlvane --settings cut.json
refuses 1 '"store" must be a JSON object' brawlvane --settings mistyped.json
refuses 1 'Cannot read the settings file absent.json' brawlvane --settings absent.json
{ printf '{"a":%.0s' {1..20000}; printf 1; printf '}%.0s' {1..20000}; } >deep.json
refuses 1 'deep.json is broken: it is nested deeper' brawlvane --settings deep.json
echo '{"store": {"salt": "short"}}' >salt.json
refuses 1 '"store.salt" must hold at least 8 bytes' brawlvane --settings salt.json

# The profile. A file in place of the folder stops root too.
survives 'Cannot save the preferences' brawlvane --profile cut.json
mkdir torn garbled
echo 'torn off' >torn/preferences.json
survives 'are kept as torn/preferences.json.unreadable' brawlvane --profile torn
grep -q 'torn off' torn/preferences.json.unreadable || fail "the unreadable preferences were lost"
mkdir deep
cp deep.json deep/preferences.json
survives 'are kept as deep/preferences.json.unreadable' brawlvane --profile deep
echo '{"data": "garbled"}' >garbled/preferences.json
survives 'saved game cannot be read' brawlvane --profile garbled
grep -q '"garbled"' garbled/preferences.json || fail "the unreadable saved game was lost"

# Without HOME the profile follows XDG_DATA_HOME, and without either the game says so rather than guess.
refuses 1 'neither XDG_DATA_HOME nor HOME' env -u HOME -u XDG_DATA_HOME brawlvane
refuses 1 'neither XDG_DATA_HOME nor HOME' env -u HOME XDG_DATA_HOME=relative brawlvane
# The game saves its preferences within seconds of starting, however long a busy machine takes to start it.
xdg_preferences=$work/xdg/brawlvane/preferences.json
: >said
env -u HOME XDG_DATA_HOME="$work/xdg" timeout 120 brawlvane >>said 2>&1 &
until [[ -f $xdg_preferences ]] || ! kill -0 $! 2>/dev/null; do sleep 0.1; done
kill $! 2>/dev/null
wait $!
[[ -f $xdg_preferences ]] || fail "without HOME the profile did not go to XDG_DATA_HOME"

# The assets, which the programs look for beside themselves.
mkdir moved
cp "$build"/{brawlvane,playtest,gallery,bench} moved
for command in brawlvane 'playtest stage 1' 'gallery check' 'bench --benchmark_filter=Step/10'; do
    refuses 1 'moved/assets/settings.json: No such file' moved/$command
done
mkdir moved/assets
cp "$build/assets/settings.json" moved/assets
refuses 1 'the assets have no scene' moved/brawlvane
printf 'template scene\n    NoSuchThing\n' >moved/assets/wrong.bv
survives "assets/wrong.bv:2: .*'NoSuchThing'" moved/brawlvane
refuses 1 "assets/wrong.bv:2: .*'NoSuchThing'" moved/gallery check
# The gallery's check fails on what is missing or unreadable, not only on mistakes.
mkdir whole
cp "$build/gallery" whole
cp -rL "$build/assets" whole/assets
rm whole/assets/fighters/roster/abigail.bv
refuses 1 'assets are missing or cannot be read' whole/gallery check
cp -L "$build/assets/fighters/roster/abigail.bv" whole/assets/fighters/roster
echo 'not a picture' >whole/assets/sprites/menus/uiburst.svg
refuses 1 'uiburst.svg: not a readable SVG' whole/gallery check

# The flags. Those that the flag parser itself turns down end with a status from 100 up.
refuses '1??' 'not expected: --nonsense' brawlvane --nonsense
refuses '1??' 'not in range' playtest stage 42
refuses 1 'no fighter nobody' playtest stage 1 --fighter nobody
# That run ends while the game may still be saving beside it: the profile that it made for itself goes all the same.
# Whether a save is under way at the end is a matter of timing, so it ends a few times.
mkdir own_tmp
for _ in 1 2 3 4 5 6 7 8; do TMPDIR=$work/own_tmp playtest stage 1 --fighter nobody >said 2>&1; done
[[ -z $(ls -A own_tmp) ]] || fail "playtest left its own profile folders behind: $(ls own_tmp)"
refuses 1 'cut.json is not a record' playtest record cut.json out
refuses 1 'no map 99' gallery map 99 --out out
refuses 1 'no page 99' gallery comic 99 --out out
refuses 1 'name a fighter' gallery moves --out out
refuses 1 'unrecognized' bench --nonsense
refuses 1 'Failed to match' bench --benchmark_filter=nonsense

# The server. Status 3 is for a port in use alone: play.sh takes it to mean that a server is running.
serve=(brawlvane-server --relay-port 0 --http-port 0)
refuses '1??' '--data is required' "${serve[@]}"
refuses 1 'Not a directory' "${serve[@]}" --data cut.json/data
refuses 1 'cannot use the certificate' "${serve[@]}" --data data --cert cut.json --key cut.json
refuses 1 'cannot listen on 192.0.2.1' "${serve[@]}" --data data --listen 192.0.2.1
start_until Listening "${serve[@]}" --data data
read -r relay_port http_port < <(sed -E 's/.*relay port ([0-9]+), http port ([0-9]+)/\1 \2/' said)
refuses 3 'in use' brawlvane-server --relay-port "$relay_port" --http-port 0 --data data
refuses 3 'in use' brawlvane-server --relay-port 0 --http-port "$http_port" --data data

((failures == 0))
