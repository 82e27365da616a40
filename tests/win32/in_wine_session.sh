#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one Windows test program to its end in a Wine session of its own: a
# private X server with openbox and a private prefix with the Chinese font
# links (scripts/wine_session.sh), for a test that makes real windows in
# its own process. Passes on the program's output and exit status; 77 where
# Wine is missing.
#   in_wine_session.sh <program.exe>
set -uo pipefail
source "$(dirname "$0")/../../scripts/wine_session.sh"
require_wine
trap stop_wine_session EXIT
start_wine_session || { wine_session_report; exit 1; }
wine_output "$1"
status=$?
[ "$status" -eq 0 ] || wine_session_report
exit "$status"
