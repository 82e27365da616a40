#!/usr/bin/env bash
# Builds what a Windows user downloads, into one folder that the last line
# names (build/windows-dist):
#   tavrel.exe                          the program, one static file
#   Tavrel-<version>-x64.msi            the per-user installer (msitools' wixl)
#   Tavrel-<version>-x64-portable.zip   to unpack anywhere: a folder
#                                       Tavrel-<version> with the program
# The install folder and the .zip's folder hold, beside tavrel.exe,
# NOTICES.txt and licenses/: the licences of the runtime code linked into it.
# Reproducible: SOURCE_DATE_EPOCH (the commit's time unless set) fixes every
# time stamp in the .zip and the MSI's files; the .exe carries none. Run
# from anywhere; the tools come from `scripts/setup.sh windows`.
#   scripts/build_windows.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build/windows
dist=$root/build/windows-dist

for tool in cmake:cmake ninja:ninja-build wixl:wixl zip:zip x86_64-w64-mingw32-windres:binutils-mingw-w64-x86-64; do
  command -v "${tool%%:*}" >/dev/null ||
    { echo "build_windows: ${tool%%:*} is missing (Debian package ${tool#*:}; bash scripts/setup.sh windows)" >&2; exit 1; }
done

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null) ||
    { echo "build_windows: not a git checkout: set SOURCE_DATE_EPOCH" >&2; exit 1; }
fi
export SOURCE_DATE_EPOCH
# The time stamps of the .zip are local times: UTC makes them the same on
# every machine.
export TZ=UTC LC_ALL=C

cmake --preset windows >/dev/null
cmake --build --preset windows -j 2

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

rm -rf "$dist"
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
product_code=$(printf 'tavrel-windows-product %s' "$version" | sha1sum |
  awk '{ h = toupper($1); printf "%s-%s-5%s-%x%s-%s", substr(h, 1, 8), substr(h, 9, 4), substr(h, 14, 3),
         8 + (index("0123456789ABCDEF", substr(h, 17, 1)) - 1) % 4, substr(h, 18, 3), substr(h, 21, 12) }')
msi_name=Tavrel-$version-x64.msi
# (wixl 0.101 takes only source paths relative to the .wxs file's folder:
# it is built from a copy beside what it packs.)
cp packaging/windows/tavrel.wxs packaging/icons/tavrel.ico "$dist/"
# Its one message, "unimplemented" for the shortcut's Advertise="no", is
# about advertised shortcuts, which this one is not on purpose.
(cd "$dist" && wixl -a x64 -D "Version=$version" -D "ProductCode=$product_code" -D "Dist=$folder" \
  -D Icon=tavrel.ico -o "$msi_name" tavrel.wxs) 2> >(grep -v 'builder.vala:[0-9]*: unimplemented$' >&2)
rm "$dist/tavrel.wxs" "$dist/tavrel.ico"

cp -p "$stage/tavrel.exe" "$dist/tavrel.exe"
rm -rf "$stage"
touch -d "@$SOURCE_DATE_EPOCH" "$dist/$zip_name" "$dist/$msi_name"
(cd "$dist" && ls -l tavrel.exe "$zip_name" "$msi_name" | awk '{printf "%10d  %s\n", $5, $NF}')
echo "build_windows: the Windows downloads are in $dist"
