# Prints the recipe of an ABC score. The loop's length is counted from its bars, so a score keeps one metre and one
# tempo, and repeats only through the order of parts in its header. Voices of unequal length are an error.

{ score = score $0 "\n" }

/^M:/ { split(substr($0, 3), metre, "/") }
/^Q:/ { split(substr($0, 3), tempo, "[/=]") }
/^P:/ { if (order == "") order = substr($0, 3); else part = substr($0, 3, 1) }
/^V:/ { voice = substr($1, 3); voices[voice] }
!/^([A-Z]:|%)/ { bars[part, voice] += gsub(/\|/, "|") }

END {
  for (i = 1; i <= length(order); i++) {
    part = substr(order, i, 1)
    total += bars[part, 1]
    for (voice in voices) {
      if (bars[part, voice] == bars[part, 1]) continue
      print FILENAME ": voice " voice " is not as long as voice 1 in part " part > "/dev/stderr"
      exit 1
    }
  }
  beats = total * (metre[1] / metre[2]) / (tempo[1] / tempo[2])
  printf "tune %.5f <<'SCORE'\n%sSCORE\n", beats * 60 / tempo[3], score
}
