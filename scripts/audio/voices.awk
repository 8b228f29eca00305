# Writes a recipe into `folder` for each line that each fighter of voices.txt speaks.

BEGIN {
  FS = " *[|] *"
  SAG = "bend -f 60 0.08,-350,0.25"
}

function fail(message) {
  print FILENAME ":" FNR ": " message > "/dev/stderr"
  exit 1
}

# A voice is "VARIANT PITCH SPEED TREATMENT".
function recipe(voice, text, extra,    part) {
  split(voice, part, " ")
  if (!(part[4] in treatment)) fail("no treatment is called " part[4])
  return sprintf("shout %s %d %d \"%s\" %s %s", part[1], part[2], part[3], text, extra, treatment[part[4]])
}

function write(cue, text,    count, word, i, file) {
  count = split(fighters, word, " ")
  for (i = 1; i <= count; i++) {
    file = folder "/char" word[i] cue ".wav"
    print text > file
    close(file)
  }
}

/^ *(#|$)/ { next }

$1 == "treatment" { treatment[$2] = $3; next }

$1 == "announcer" { announcer = $2; next }

/^[^ ]/ {
  fighters = $1; voice = $2
  write("name", recipe(announcer, $3))
  write("death", recipe(voice, $4, SAG))
  write("grabbed", recipe(voice, $5))
  next
}

{
  if (NF != 4) fail("expected the shouts of the combo, charge, gesture and super")
  sub(/^ +/, "")
  write("combo", recipe(voice, $1))
  write("aircombo", recipe(voice, $1, "speed 1.06"))
  write("charge", recipe(voice, $2))
  write("gesture", recipe(voice, $3 == "-" ? $1 : $3))
  write("super", recipe(voice, $4 == "-" ? $2 : $4, "echo 0.8 0.8 130 0.3 260 0.12"))
}
