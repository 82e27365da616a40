# Sourced by the shell tests: one line per check, in QtTest's words, and a
# count of passes and failures for the closing "Totals" line.
#   check <what> <expected> <actual>

passes=0
failures=0

check() {
  if [ "$2" == "$3" ]; then
    echo "PASS   : $1"
    passes=$((passes + 1))
  else
    echo "FAIL!  : $1: expected '$2', got '$3'"
    failures=$((failures + 1))
  fi
}
