# Writes a recipe into `folder` for each cue of effects.txt.

function finish(    file) {
  if (name == "") return
  file = folder "/" name ".wav"
  printf "%smix %d %s\n", layers, level, effects > file
  close(file)
}

/^ *(#|$)/ { next }

/^[^ ]/ {
  finish()
  name = $1; level = $2; layers = ""
  $1 = $2 = ""
  effects = $0
  next
}

$3 == "say" { $3 = ""; layers = layers "say " $0 "\n"; next }

{ $1 = $1; layers = layers "layer " $0 "\n" }

END { finish() }
