#!/bin/bash
# measure_audio.sh FOLDER: fails if a rendered sound is silent, clips, is out of balance, starts late or loops badly.
# Levels are in dB below full scale.
set -euo pipefail
export LC_ALL=C
cd "$1"

# Prints the peak, the loudness of the whole and of the loudest 50 ms, and the seconds, of a file after some effects.
levels() {
  sox "$1" -n "${@:2}" stats 2>&1 | awk '/^(Pk lev|RMS lev|RMS Pk|Length s)/ { printf "%s ", $NF == "-inf" ? -999 : $NF }'
}

# Prints the step from the last sample to the first, and the largest step within the 2 ms on either side.
seam() {
  { sox "$1" -t dat - remix 1 trim -88s && sox "$1" -t dat - remix 1 trim 0 88s; } | awk '
    /^;/ { next }
    ++n > 1 { step = $2 > last ? $2 - last : last - $2; if (n == 89) across = step; else if (step > most) most = step }
    { last = $2 }
    END { print across + 0, most + 0 }'
}

{
  for cue in *.wav; do
    echo "cue $cue"
    sox "$cue" -n pad 0 0.2 stats trim 0 0.12 stats 2>&1
  done | awk '
    $1 == "cue" { printf "%s%s", (NR > 1 ? "\n" : ""), $0 }
    /^(Pk lev|RMS lev|RMS Pk|Length s)/ { printf " %s", $NF == "-inf" ? -999 : $NF }
    END { print "" }'
  for tune in *.ogg; do
    echo "tune $tune $(levels "$tune" remix -) $(levels "$tune" remix - trim -1) $(seam "$tune")"
  done
} | awk '
  function expect(holds, fault) { if (!holds) { print $2 " " fault ": " $0; failed = 1 } }
  BEGIN { HALF_VOLUME = -6; quietestBlow = 0; loudestTune = -999 }
  { count[$1]++; peak = $3; loudness = $4; loudest = $5; seconds = $6; expect(peak < -1, "clips") }
  $1 == "cue" {
    expect(loudest > -24 && loudest < -10, "is too quiet or too loud")
    expect(seconds < 3.5, "is too long")
    expect($7 > peak - 24, "starts late")
  }
  $2 ~ /^char/ { expect(loudest > -18 && loudest < -12, "is not as loud as the other voices") }
  $2 ~ /^hit/ {
    expect($7 == peak, "has no punch")
    if (loudest < quietestBlow) quietestBlow = loudest
  }
  $1 == "tune" {
    expect(loudness > -22 && loudness < -18, "is not as loud as the other tunes")
    if (loudness > loudestTune) loudestTune = loudness
  }
  $1 == "tune" && $2 !~ /^bgm(clear|transition)/ {
    expect(seconds >= 45, "is too short a loop")
    expect($8 > loudness - 10, "dies away before it loops")
    expect($11 < 2 * $12 + 0.01, "clicks where it loops")
  }
  END {
    $0 = "all music"
    expect(loudestTune + HALF_VOLUME < quietestBlow - 6, "does not sit under the blows")
    print count["cue"] " cues, " count["tune"] " tunes"
    exit failed
  }'
