# What recipes are written in. Each runs in a scratch folder and writes the file that $result names. There are hundreds,
# and starting a program costs more than most of them do, so the steps are few and long.

# In dB below full scale. A cue's loudness is that of its loudest 50 ms, a tune's that of the whole; the game plays
# tunes at half volume. The ceilings leave room for several sounds at once.
CUE_LOUDNESS=-14 CUE_CEILING=-4
TUNE_LOUDNESS=-19 TUNE_CEILING=-2
SOUND_FONT=/usr/share/sounds/sf2/TimGM6mb.sf2
layers=()

# The same noise every time, and no dither.
sox() { command sox -R -D -V1 --single-threaded "$@"; }

# measure SOX_ARGUMENT...: runs sox, and leaves the statistics of what it wrote in the file "stats".
measure() {
  sox "$@" stats 2>stats || { cat stats >&2 && return 1; }
}

# choose_gain MEASURE LOUDNESS CEILING: sets `gain` to what brings the sound last measured to a loudness, or its peak
# to the ceiling if that is less. The sums are in hundredths of a dB.
choose_gain() {
  local first second level room wanted
  while read -r first second _ level _; do
    level=${level//[-.]/}
    case "$first $second" in
      "Pk lev") room=$(($3 * 100 + 10#$level)) ;;
      "$1") wanted=$(($2 * 100 + 10#$level)) ;;
    esac
  done <stats
  gain=$((wanted < room ? wanted : room))e-2
}

# place STARTS GAIN SOX_INPUT EFFECT...: adds a sound to the mix once for each of the comma-separated times.
place() {
  for start in ${1//,/ }; do
    layers+=("layer${#layers[@]}.wav")
    sox $3 -r 44100 -b 32 "${layers[-1]}" "${@:4}" gain -n $(($2 - 6)) rate 44100 pad "$start"
  done
}

# layer STARTS GAIN SECONDS ENVELOPE WAVE [EFFECT...]
layer() {
  local half envelope
  printf -v half %.3f "${3}e3"
  printf -v half %.4f "$((${half%.*} * 49))e-5"
  case $4 in
    strike) envelope="fade t 0.001 $3 $half fade t 0 $3 $half fade t 0 $3 $3" ;;
    swell) envelope="fade h $half $3 $half" ;;
    rise) envelope="fade t $3 fade t 0 $3 0.02" ;;
    hold) envelope="fade t 0.005 $3 0.03" ;;
    *) echo "no envelope is called $4" >&2 && return 1 ;;
  esac
  place "$1" "$2" "-r 44100 -n" synth "$3" "${@:5}" $envelope
}

# speak VOICE PITCH SPEED TEXT: leaves speech.wav, for CLEAR_SPEECH to trim and to make evenly loud.
speak() { espeak-ng -v "$1" -p "$2" -s "$3" -a 70 -w speech.wav "$4"; }
CLEAR_SPEECH="silence 1 0.002 0.4% highpass 80 gain -n -9 equalizer 2800 1q 4
              compand 0.003,0.06 6:-70,-70,-32,-20,0,-9 0 -20 0.003 gain -n -9"

# say STARTS GAIN VOICE PITCH SPEED TEXT [EFFECT...]
say() {
  speak "${@:3:4}"
  place "$1" "$2" speech.wav $CLEAR_SPEECH "${@:7}"
}

# master LEVEL SOX_INPUT EFFECT...: trims the tail and sets the loudness, LEVEL dB from that of other cues. The
# padding is there because sox leaves a sound's first quarter of a second out of its loudest moment.
master() {
  measure $2 -b 32 trimmed.wav "${@:3}" highpass 25 gain -n -1 reverse silence 1 0.002 0.4% fade t 0.012 reverse \
    pad 0.3
  choose_gain "RMS Pk" $((CUE_LOUDNESS + $1)) $CUE_CEILING
  sox trimmed.wav -b 16 -t wav "$result" gain "$gain" trim 0.3
}

# shout VOICE PITCH SPEED TEXT [EFFECT...]
shout() {
  speak "${@:1:4}"
  master -1 speech.wav $CLEAR_SPEECH pad 0 0.6 "${@:5}" gain -n -1 overdrive 5 0
}

# mix LEVEL [EFFECT...]
mix() {
  ((${#layers[@]} == 1)) || layers=(-m "${layers[@]}")
  master "$1" "${layers[*]}" gain -n -6 pad 0 0.8 "${@:2}"
  layers=()
}

# tune SECONDS <SCORE: what rings on after the last bar is laid over the first, so that the loop has no seam.
tune() {
  cat >score.abc
  abc2midi score.abc -o score.mid >remarks
  if grep -E 'Error|Warning' remarks >&2; then return 1; fi
  # No chorus: it is loud and out of phase, and would cancel on a single speaker.
  fluidsynth -niq -C0 -r 44100 -g 0.3 -O float -o synth.reverb.room-size=0.55 -o synth.reverb.level=0.9 \
    -o synth.default-soundfont= -F played.wav $SOUND_FONT score.mid
  sox played.wav -e signed -b 32 even.wav highpass 32 treble 3 5000 gain -n -3 \
    compand 0.002,0.15 6:-70,-70,-20,-20,0,-11 0 -20 0.004 pad 0 3
  sox even.wav tail.wav trim "$1" 3 fade t 0 0 1
  measure -m even.wav tail.wav loop.wav trim 0 "$1"
  choose_gain "RMS lev" $TUNE_LOUDNESS $TUNE_CEILING
  sox loop.wav -b 16 level.wav gain "$gain"
  oggenc -Q -q 4 -s 1 -o "$result" level.wav
}
