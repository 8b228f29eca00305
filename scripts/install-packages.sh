#!/usr/bin/env bash
# Installs the packages of the named groups of packages.txt that this machine lacks.
set -euo pipefail

missing=()
for group in "$@"; do
    for package in $(sed -n "s/^$group: //p" "$(dirname "$0")/packages.txt"); do
        [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
done
((${#missing[@]})) || exit 0

if ! command -v apt-get >/dev/null; then
    echo "This is not a Debian system. Please install the equivalents of: ${missing[*]}" >&2
    exit 0
fi
echo "Installing: ${missing[*]}"
as_root=()
((EUID == 0)) || as_root=(sudo)
"${as_root[@]}" apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
