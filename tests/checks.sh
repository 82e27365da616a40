# SPDX-License-Identifier: GPL-3.0-or-later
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

# exit_status_into <pid> <seconds>: waits for a child of this shell to end
# and sets `status` to its exit status, or to "timeout" when it is still
# running after that long. (A function, not a $(...) subshell: only the
# shell that started the child can wait for it.)
exit_status_into() {
  local pid="$1" tries
  tries=$(awk -v s="$2" 'BEGIN { printf "%d", s / 0.05 }')
  status="timeout"
  for _ in $(seq "$tries"); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      status=$?
      return 0
    fi
    sleep 0.05
  done
}
