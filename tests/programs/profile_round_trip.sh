#!/usr/bin/env bash
# A profile written with what a new player has on reaching a stage opens at that stage, and a stage played from it
# keeps what the clear won in the same folder, as a person's own game would.
set -uo pipefail

build=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$build" || exit 1
export SDL_AUDIODRIVER=dummy
failures=0

fail() {
    echo "FAILED: $*"
    sed 's/^/    /' "$work/said"
    failures=$((failures + 1))
}

outcome() {
    "$@" >"$work/said" 2>&1
    tail -1 "$work/said" | jq -r .outcome
}

[[ $(outcome ./playtest profile 8 "$work/game") == ok ]] || fail "the profile of stage 8 was not written"
[[ $(outcome ./playtest stage 9 --profile "$work/game") == failed ]] || fail "stage 9 was open before stage 8 fell"
grep -q "has not reached stage 9" "$work/said" || fail "the refusal of stage 9 did not say why"
[[ $(outcome ./playtest stage 8 --profile "$work/game" --seed 1) == clear ]] || fail "stage 8 was not cleared"
[[ $(tail -1 "$work/said" | jq -r .record) == profile ]] || fail "the run from the profile named another record"
# The clear opened the next stage in the folder: a player who only walks on is let into it and loses there.
[[ $(outcome ./playtest stage 9 --profile "$work/game" --passive) == lost ]] || fail "stage 9 did not open"
# A stage that the profile is past is played again, not counted cleared because the stage after it is open; on the
# campaign map too, where the fight goes on into the next stage's part of the street.
[[ $(outcome ./playtest stage 8 --profile "$work/game" --passive) == lost ]] || fail "stage 8 again was won by walking"
[[ $(outcome ./playtest profile 2 "$work/street") == ok ]] || fail "the profile of stage 2 was not written"
[[ $(outcome ./playtest stage 2 --profile "$work/street" --seed 1) == clear ]] || fail "stage 2 was not cleared"
[[ $(outcome ./playtest stage 2 --profile "$work/street" --passive) == lost ]] || fail "stage 2 again was won by walking"
[[ $(outcome ./playtest stage 2 --profile "$work/street" --seed 1) == clear ]] || fail "stage 2 again was not cleared"
[[ $(tail -1 "$work/said" | jq .zone) == 3 ]] || fail "stage 2 again did not end where stage 3 begins"
((failures == 0))
