#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window on a desktop as its user has set it up: a private X server with
# a window manager, the desktop's Qt platform theme, and the desktop's own
# settings written into a private configuration folder (GTK's settings.ini,
# Plasma's kdeglobals, the X resources' Xft.dpi) and the display scale the
# user set for Qt, then the pixel checks of test_desktop_look.
#   desktop_on_x11.sh <test_desktop_look> <desktop> <points> <colours> <dpi> <display> <scale>
# With TAVREL_SHOT_DIR set, a picture of the window is saved there.
# desktop: none (Qt's own defaults), gnome, xfce or plasma; points: the
# desktop's interface font size; colours: the GTK theme (Adwaita,
# Adwaita:dark, HighContrast, HighContrastInverse) or Plasma colour scheme
# (Breeze, BreezeDark); dpi: Xft.dpi; display: the display scale
# (QT_SCALE_FACTOR, 1 for none); scale: the device pixels per design pixel
# at which the window must show.
set -uo pipefail

test_binary="$1" desktop="$2" points="$3" colours="$4" dpi="$5" display="$6" scale="$7"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../scripts/x11_session.sh"

# The faces the desktops start with: GNOME's interface font (Cantarell until
# GNOME 48, then Adwaita Sans, which fontconfig stands in for where it is not
# installed), Plasma's Noto Sans and Xfce's Sans.
release_codename=$(. /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-}")
case "$desktop:$release_codename" in
gnome:bookworm) family="Cantarell" ;;
gnome:*) family="Adwaita Sans" ;;
plasma:*) family="Noto Sans" ;;
xfce:*) family="Sans" ;;
*) family="" ;;
esac

# What each desktop needs installed: <file or plug-in>:<Debian package>.
needs=()
case "$desktop" in
gnome | xfce) needs+=("/usr/lib/x86_64-linux-gnu/qt6/plugins/platformthemes/libqgtk3.so:qt6-gtk-platformtheme") ;;
esac
[ "$desktop" = gnome ] && [ "$family" = Cantarell ] && needs+=("/usr/share/fonts/opentype/cantarell:fonts-cantarell")
[ "$desktop" = plasma ] && needs+=("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf:fonts-noto-core")
[ "$dpi" != 96 ] && needs+=("/usr/bin/xrdb:x11-xserver-utils")
for need in "${needs[@]}"; do
  # The library folder is the machine's own; look it up beside Qt's.
  path="${need%%:*}"
  path="${path/x86_64-linux-gnu/$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || echo x86_64-linux-gnu)}"
  [ -e "$path" ] || { echo "FAIL!  : $desktop needs ${path} (Debian package ${need#*:}; scripts/setup.sh test installs it)"; exit 1; }
done

config=$(mktemp -d)
cleanup() {
  stop_x11_session
  rm -rf "$config"
}
trap cleanup EXIT
start_x11_session 1920x1080 || exit 1

# A clean desktop: no theme, font or scale of the caller's own session.
unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS \
  QT_FONT_DPI QT_ENABLE_HIGHDPI_SCALING GTK_THEME KDE_FULL_SESSION KDE_SESSION_VERSION \
  XDG_CURRENT_DESKTOP DESKTOP_SESSION GDK_SCALE GDK_DPI_SCALE
export XDG_CONFIG_HOME="$config" HOME="$config" XDG_DATA_DIRS=/usr/local/share:/usr/share

if [ "$dpi" != 96 ]; then
  echo "Xft.dpi: $dpi" | xrdb -merge
fi
# A display scale, as a user sets it for every Qt program.
[ "$display" != 1 ] && export QT_SCALE_FACTOR="$display"

case "$desktop" in
gnome | xfce)
  export QT_QPA_PLATFORMTHEME=gtk3
  [ "$desktop" = gnome ] && export XDG_CURRENT_DESKTOP=GNOME || export XDG_CURRENT_DESKTOP=XFCE
  theme="${colours%%:*}"
  dark=0
  [ "$colours" != "$theme" ] && dark=1
  mkdir -p "$config/gtk-3.0"
  cat >"$config/gtk-3.0/settings.ini" <<EOF
[Settings]
gtk-font-name=$family $points
gtk-theme-name=$theme
gtk-application-prefer-dark-theme=$dark
EOF
  ;;
plasma)
  # Plasma's own platform theme where it is installed (Plasma 6), otherwise
  # Qt's built-in KDE theme, which reads the same kdeglobals.
  export QT_QPA_PLATFORMTHEME=kde XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION=6
  {
    echo "[General]"
    for key in font menuFont toolBarFont; do
      echo "$key=$family,$points,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
    done
    echo "smallestReadableFont=$family,8,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
    [ "$colours" = BreezeDark ] && echo "ColorScheme=BreezeDark"
    echo "[KDE]"
    echo "widgetStyle=Breeze"
    if [ "$colours" = BreezeDark ]; then
      # Breeze Dark's colours, as Plasma writes them into kdeglobals: for
      # each group its background and alternate background; the texts are
      # alike in all of them.
      for row in "Window 32,35,38 41,44,48" "Button 41,44,48 50,54,59" \
        "View 20,22,24 29,31,34" "Tooltip 41,44,48 50,54,59"; do
        read -r group background alternate <<<"$row"
        printf '[Colors:%s]\nBackgroundNormal=%s\nBackgroundAlternate=%s\n' \
          "$group" "$background" "$alternate"
        printf 'ForegroundNormal=252,252,252\nForegroundInactive=161,169,177\n'
        printf 'ForegroundLink=29,153,243\nForegroundVisited=155,89,182\n'
      done
      printf '[Colors:Selection]\nBackgroundNormal=61,174,233\nForegroundNormal=252,252,252\n'
    fi
  } >"$config/kdeglobals"
  ;;
esac

TAVREL_CASE="$desktop-$points-${colours/:/-}-$dpi-$display" TAVREL_EXPECT_SCALE="$scale" \
  TAVREL_EXPECT_FAMILY="$family" TAVREL_DESKTOP_POINTS="$points" \
  TAVREL_DESKTOP_DPI="$dpi" TAVREL_DISPLAY_SCALE="$display" "$test_binary"
