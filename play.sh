#!/usr/bin/env bash
# Installs what is missing, builds the game and opens it, with a server on loopback for as long as it runs.
# Arguments go to the game.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)

"$root/scripts/install-packages.sh" play
cmake -S "$root" --preset release --log-level=WARNING >/dev/null
cmake --build "$root/build" --target brawlvane brawlvane-server

# While another copy of the game holds the ports, its server does for both; this one takes over when that one goes.
serve() {
    local port_in_use=3 server="" status
    trap 'kill $server 2>/dev/null || true; wait; exit' TERM
    while true; do
        "$root/build/brawlvane-server" "$@" >"$server_log" 2>&1 &
        server=$!
        wait $server && status=0 || status=$?
        ((status == port_in_use)) || break
        sleep 2 &
        server=$!
        wait $server
    done
    ((status == 0)) || cat "$server_log" >&2
}

flags=$("$root/build/brawlvane" "$@" --local-server-flags)
if [[ $flags == --relay-port* ]]; then
    server_log=$(mktemp)
    serve $flags --data "${XDG_DATA_HOME:-$HOME/.local/share}/brawlvane-server" &
    keeper=$!
    trap 'kill $keeper 2>/dev/null || true; wait $keeper || true; rm -f "$server_log"' EXIT
fi
"$root/build/brawlvane" "$@"
