#!/bin/bash
# measure_audio.sh FOLDER: fails if a rendered sound is silent, clips, is out of balance, starts late or loops badly.
# Levels are in dB below full scale.
set -euo pipefail
export LC_ALL=C
cd "$1"

# report LABEL FILE EFFECT...: sox's statistics of a file after some effects, as one speaker would play it.
report() {
  echo "file $2 $1"
  sox "$2" -n remix - "${@:3}" stats 2>&1
}

# Prints the step from the last sample to the first, and the largest step within the 2 ms on either side.
seam() {
  { sox "$1" -t dat - remix 1 trim -88s && sox "$1" -t dat - remix 1 trim 0 88s; } | awk '
    /^;/ { next }
    ++n > 1 { step = $2 > last ? $2 - last : last - $2; if (n == 89) across = step; else if (step > most) most = step }
    { last = $2 }
    END { print "seam", across + 0, most + 0 }'
}

{
  # Sox leaves the first quarter of a second out of the loudest moment.
  for cue in *.wav; do
    [[ $cue == char* ]] || report opening "$cue" trim 0 0.06
    report cue "$cue" pad 0.3
  done
  for tune in *.ogg; do
    seam "$tune"
    report ending "$tune" trim -1
    report tune "$tune"
  done
} | awk '
  function expect(holds, fault) {
    if (holds) return
    print name " " fault " (peak " peak ", loudness " loudness ", loudest moment " loudest ")"
    failed = 1
  }
  function checkCue(seconds) {
    expect(peak < -3, "leaves no room for other sounds")
    expect(loudest > -24 && loudest < -10, "is too quiet or too loud")
    expect(seconds < 3.5, "is too long")
    if (name ~ /^char/) expect(loudest > -19 && loudest < -12, "is not as loud as the other voices")
    else expect(openingPeak > peak - 24, "starts late")
    if (name !~ /^hit/) return
    expect(openingPeak == peak, "has no punch")
    if (loudest < quietestBlow) quietestBlow = loudest
  }
  function checkTune(seconds) {
    expect(peak < -1, "clips")
    expect(loudness > -22 && loudness < -18, "is not as loud as the other tunes")
    expect(loudness + HALF_VOLUME < quietestBlow - 6, "does not sit under the blows")
    if (name ~ /^bgm(clear|transition)/) return
    expect(seconds >= 45, "is too short a loop")
    expect(endingLoudness > loudness - 10, "dies away before it loops")
    expect(stepAcross < 2 * stepBeside + 0.01, "clicks where it loops")
  }
  BEGIN { HALF_VOLUME = -6 }
  { value = $NF == "-inf" ? -999 : $NF + 0 }
  $1 == "file" { name = $2; label = $3 }
  $1 == "seam" { stepAcross = $2; stepBeside = $3 }
  /^Pk lev/ { peak = value; if (label == "opening") openingPeak = value }
  /^RMS lev/ { loudness = value; if (label == "ending") endingLoudness = value }
  /^RMS Pk/ { loudest = value }
  /^Length/ && label == "cue" { checkCue(value - 0.3); cues++ }
  /^Length/ && label == "tune" { checkTune(value); tunes++ }
  END { print cues " cues and " tunes " tunes measured"; exit failed }'
