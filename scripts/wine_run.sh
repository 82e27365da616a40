#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows program built here under Wine: the emulator through which
# CTest starts the Windows tests. The prefix is the one that the test run
# made (WINEPREFIX), or else a private one for this call alone
# (scripts/wine_prefix.sh). Where Wine is missing it exits 77, which the
# tests report as skipped, with the reason on stderr.
#   scripts/wine_run.sh PROGRAM.exe [ARGUMENTS...]
set -uo pipefail

if ! command -v wine >/dev/null 2>&1; then
  echo "skipped: Wine is not installed (Debian testing's archive has none at the moment)" >&2
  exit 77
fi

export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}"
own_prefix=""
if [ -z "${WINEPREFIX:-}" ]; then
  own_prefix=$(mktemp -d "${TMPDIR:-/tmp}/tavrel-wine.XXXXXX")
  export WINEPREFIX="$own_prefix/prefix"
  export HOME="$own_prefix/home"
  mkdir -p "$HOME"
  source "$(dirname "$0")/wine_prefix.sh"
  new_wine_prefix >"$own_prefix/wineboot.log" 2>&1 ||
    { cat "$own_prefix/wineboot.log" >&2; echo "wine_run: no Wine prefix (wineboot -i failed)" >&2; rm -rf "$own_prefix"; exit 1; }
fi

wine "$@"
status=$?
if [ -n "$own_prefix" ]; then
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$own_prefix"
fi
exit "$status"
