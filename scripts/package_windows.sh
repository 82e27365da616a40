#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Packs a built Windows tree into what a Windows user downloads, in
# <dist dir> (made anew):
#   tavrel.exe                          the program, one static file
#   Tavrel-<version>-x64.msi            the per-user installer (msitools' wixl)
#   Tavrel-<version>-x64-portable.zip   to unpack anywhere: a folder
#                                       Tavrel-<version> with the program
# The install folder and the .zip's folder hold, beside tavrel.exe,
# COPYING.txt (Tavrel's own licence, the GNU GPL version 3), NOTICES.txt and
# licenses/: the licences of the runtime code linked into it.
# Every time stamp is SOURCE_DATE_EPOCH (the commit's time unless set), so
# that two packings of one build are the same to the byte
# (scripts/check_reproducible_windows.sh).
# scripts/build_windows.sh (make windows) builds and calls it; the install
# test under Wine calls it on the tree it tests.
#   scripts/package_windows.sh <build dir> <dist dir>
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: scripts/package_windows.sh <build dir> <dist dir>" >&2; exit 2; }
build=$(cd "$1" && pwd)
mkdir -p "$2"
dist=$(cd "$2" && pwd)
cd "$(dirname "$0")/.."
root=$PWD

for tool in wixl:wixl zip:zip; do
  command -v "${tool%%:*}" >/dev/null ||
    { echo "package_windows: ${tool%%:*} is missing (Debian package ${tool#*:}; bash scripts/setup.sh windows)" >&2; exit 1; }
done
[ -f "$build/win32/tavrel.exe" ] || { echo "package_windows: $build/win32/tavrel.exe is missing: build it first" >&2; exit 1; }
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null) ||
    { echo "package_windows: not a git checkout: set SOURCE_DATE_EPOCH" >&2; exit 1; }
fi
export SOURCE_DATE_EPOCH
# The time stamps of the .zip are local times: UTC makes them the same on
# every machine.
export TZ=UTC LC_ALL=C

cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
# The MSI's version has three fields; the project's may have two.
version=$(cache_value CMAKE_PROJECT_VERSION)
case "$version" in
  *.*.*) ;;
  *.*) version=$version.0 ;;
  *) version=$version.0.0 ;;
esac
# The GCC runtime that went into the .exe: the compiler's thread model
# names Debian's runtime package (and with it the copyright file).
compiler=$(sed -n 's/^set(CMAKE_CXX_COMPILER "\(.*\)")$/\1/p' "$build"/CMakeFiles/*/CMakeCXXCompiler.cmake | head -n 1)
case "$compiler" in
  *-posix) gcc_runtime=gcc-mingw-w64-x86-64-posix-runtime ;;
  *) gcc_runtime=gcc-mingw-w64-x86-64-win32-runtime ;;
esac
package_version() { dpkg-query -W -f '${Version}' "$1" 2>/dev/null || echo unknown; }

find "$dist" -mindepth 1 -delete
folder=Tavrel-$version
stage=$dist/$folder
mkdir -p "$stage/licenses"
cp "$build/win32/tavrel.exe" "$stage/tavrel.exe"
# Text files as Windows' editors expect them: CRLF line ends.
crlf() { sed 's/\r$//; s/$/\r/' "$1" >"$2"; }
sed -e "s/@VERSION@/$version/" \
  -e "s/@GCC_VERSION@/$gcc_runtime $(package_version "$gcc_runtime")/" \
  -e "s/@MINGW_VERSION@/mingw-w64-x86-64-dev $(package_version mingw-w64-x86-64-dev)/" \
  packaging/windows/NOTICES.txt >"$dist/NOTICES.txt.lf"
crlf "$dist/NOTICES.txt.lf" "$stage/NOTICES.txt" && rm "$dist/NOTICES.txt.lf"
crlf COPYING "$stage/COPYING.txt"
crlf "/usr/share/doc/$gcc_runtime/copyright" "$stage/licenses/gcc-runtime.txt"
crlf /usr/share/doc/mingw-w64-x86-64-dev/copyright "$stage/licenses/mingw-w64-runtime.txt"
crlf /usr/share/common-licenses/GPL-3 "$stage/licenses/GPL-3.txt"
find "$stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

# The portable .zip: one folder Tavrel-<version>, its entries in a fixed
# order with the fixed time, no extra attributes (-X), the same from any
# umask.
zip_name=Tavrel-$version-x64-portable.zip
chmod -R u=rwX,go=rX "$stage"
(cd "$dist" && find "$folder" -type f -print | LC_ALL=C sort | zip -q -X -D -@ "$zip_name")

# The MSI. Its ProductCode is new with each version (a major upgrade
# replaces the product) and the same for every build of one version: a
# name-based UUID (version 5 layout) from the version.
# A name-based UUID (version 5 layout) from a SHA-1 digest on stdin.
name_uuid() {
  awk '{ h = toupper($1); printf "%s-%s-5%s-%X%s-%s\n", substr(h, 1, 8), substr(h, 9, 4), substr(h, 14, 3),
         8 + (index("0123456789ABCDEF", substr(h, 17, 1)) - 1) % 4, substr(h, 18, 3), substr(h, 21, 12) }'
}
product_code=$(printf 'tavrel-windows-product %s' "$version" | sha1sum | name_uuid)
msi_name=Tavrel-$version-x64.msi
# (wixl 0.101 takes only source paths relative to the .wxs file's folder:
# it is built from a copy beside what it packs.)
cp packaging/windows/tavrel.wxs packaging/icons/tavrel.ico "$dist/"
# Its one message, "unimplemented" for the shortcut's Advertise="no", is
# about advertised shortcuts, which this one is not on purpose.
wixl_start=$(date +%s)
(cd "$dist" && wixl -a x64 -D "Version=$version" -D "ProductCode=$product_code" -D "Dist=$folder" \
  -D Icon=tavrel.ico -o "$msi_name" tavrel.wxs) 2> >(grep -v 'builder.vala:[0-9]*: unimplemented$' >&2)
wixl_end=$(date +%s)
rm "$dist/tavrel.wxs" "$dist/tavrel.ico"
# wixl writes the time of the build (created, last saved) and a random
# package code into the MSI's summary information. Both are fixed here, in
# place and at the same length (the stream is a few hundred bytes in the
# file, with no checksum): the times become SOURCE_DATE_EPOCH, and the
# package code, which must differ between packages that differ, a
# name-based UUID from the rest of the file, so that two builds of one
# commit give the same MSI.
package_code=$(msiinfo suminfo "$dist/$msi_name" | sed -n 's/^Revision number (UUID): \({[0-9A-F-]*}\)$/\1/p')
placeholder="{$(printf '0%.0s' $(seq 36))}"
perl -e '
  my ($file, $from, $to, $epoch, $code, $placeholder) = @ARGV;
  open(my $in, "<:raw", $file) or die "$file: $!";
  local $/; my $data = <$in>; close $in;
  my $filetime = sub { pack("Q<", ($_[0] + 11644473600) * 10000000) };
  my $times = 0;
  for my $t ($from .. $to) {
    my $old = $filetime->($t);
    $times += ($data =~ s/\Q$old\E/$filetime->($epoch)/ge);
  }
  # (A wixl that already takes SOURCE_DATE_EPOCH leaves nothing to do.)
  my $fixed = () = $data =~ /\Q@{[$filetime->($epoch)]}\E/g;
  die "package_windows: found $times build times in the MSI, not 2\n" unless $times == 2 || ($times == 0 && $fixed == 2);
  die "package_windows: the package code $code is not once in the MSI\n" unless ($data =~ s/\Q$code\E/$placeholder/g) == 1;
  open(my $out, ">:raw", $file) or die "$file: $!"; print $out $data; close $out;
' "$dist/$msi_name" "$wixl_start" "$wixl_end" "$SOURCE_DATE_EPOCH" "$package_code" "$placeholder"
package_code="{$(sha1sum <"$dist/$msi_name" | name_uuid)}"
OLD=$placeholder NEW=$package_code perl -pi -0777 -e 's/\Q$ENV{OLD}\E/$ENV{NEW}/' "$dist/$msi_name"

cp -p "$stage/tavrel.exe" "$dist/tavrel.exe"
rm -rf "$stage"
touch -d "@$SOURCE_DATE_EPOCH" "$dist/$zip_name" "$dist/$msi_name"
(cd "$dist" && ls -l tavrel.exe "$zip_name" "$msi_name" | awk '{printf "%10d  %s\n", $5, $NF}')
