# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that run Windows programs under Wine for the tests:
# a fresh private prefix for each Wine session or program run.
#   new_wine_prefix   makes the prefix that WINEPREFIX names (a folder that
#                     is missing or empty); no wineserver is left running
#                     for it
# Where TAVREL_WINE_PREFIX_CACHE names a folder (the Windows tests' CTest
# runs set it to one in their build tree), the first call makes a prefix
# there with wineboot and every call copies it. A copy is what wineboot
# would have made, private to its session as a new one is, and takes a
# fraction of a second where wineboot takes about 15 s, and minutes on a
# loaded machine. The made prefix is kept per Wine version, under a lock,
# so that test runs side by side make it once; one whose wineboot failed is
# made anew by the next call.

new_wine_prefix() {
  local cache="${TAVREL_WINE_PREFIX_CACHE:-}" template version
  if [ -z "$cache" ]; then
    timeout 180 wineboot -i || return 1
    timeout 60 wineserver -w >/dev/null 2>&1
    return 0
  fi
  version=$(wine --version 2>/dev/null | tr -c 'A-Za-z0-9.\n-' '_')
  template="$cache/${version:-wine}"
  mkdir -p "$cache" || return 1
  (
    flock 9 || exit 1
    [ -e "$template/made" ] && exit 0
    rm -rf "$template"
    mkdir -p "$template/home"
    # Its own HOME, so that the folders it links to stay with it.
    export WINEPREFIX="$template/prefix" HOME="$template/home"
    timeout 180 wineboot -i || exit 1
    # The registry is on disk once the prefix's server has ended; a prefix
    # copied before that could lack what wineboot wrote last.
    timeout 60 wineserver -w >/dev/null 2>&1 ||
      { echo "wine prefix: the server of the prefix being made did not end within 60 s" >&2; exit 1; }
    touch "$template/made"
  ) 9>"$cache/lock" || return 1
  mkdir -p "$WINEPREFIX" && cp -a "$template/prefix/." "$WINEPREFIX/" || return 1
  # wineboot links the user's Desktop, Documents and the like to HOME: the
  # copy's links go to this HOME, as the copy's own wineboot would have made
  # them, not to the one the prefix was made with.
  local link target
  while IFS= read -r -d '' link; do
    target=$(readlink "$link")
    ln -sfn "$HOME${target#"$template/home"}" "$link" || return 1
  done < <(find "$WINEPREFIX/drive_c/users" -type l -lname "$template/home*" -print0)
}
