#!/usr/bin/env bash
# A stage played alone from the record that a campaign wrote on reaching it, on the campaign's seed, is the campaign's
# own first attempt at it: the same result, the same continues and the same damage from every source.
set -uo pipefail

build=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$build" || exit 1
seed=1
failures=0 compared=0

./playtest campaign --new-profile --seed $seed --until 8 --write-records "$work/rows.cpp" >"$work/campaign" 2>&1
campaign=$(tail -1 "$work/campaign")
jq -e .stages <<<"$campaign" >/dev/null || { echo "FAILED: the campaign ended with: $campaign"; exit 1; }

while read -r row; do
    stage=${row%% *}
    stage=${stage#stage=}
    attempts=$(jq ".stages[\"$stage\"].attempts" <<<"$campaign")
    alone=$(./playtest stage "$stage" --record "$row" --seed $seed 2>&1 | tail -1)
    compared=$((compared + 1))
    if [[ $attempts != 1 ]]; then
        # The campaign lost its first attempt; its other attempts began from other records.
        [[ $(jq -r .outcome <<<"$alone") != clear ]] || { echo "FAILED: stage $stage was cleared alone"; failures=$((failures + 1)); }
        continue
    fi
    want=$(jq -cS "{outcome: \"clear\", continues: .stages[\"$stage\"].continues, damage: .stages[\"$stage\"].damage}" <<<"$campaign")
    got=$(jq -cS '{outcome, continues, damage}' <<<"$alone")
    if [[ $want != "$got" ]]; then
        echo "FAILED: stage $stage"
        echo "    in the campaign: $want"
        echo "    alone:           $got"
        failures=$((failures + 1))
    fi
done < <(grep -o '"stage=[0-9]* [^"]* step=[^"]*' "$work/rows.cpp" | tr -d '"')

# The first stage, which the campaign begins from the title, and at least two stages begun from the map.
((compared >= 3)) || { echo "FAILED: only $compared records carry where the campaign began their stage"; exit 1; }
echo "$compared stages played alone as the campaign played them, $failures different"
((failures == 0))
