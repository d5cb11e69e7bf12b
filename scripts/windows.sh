#!/bin/sh
# SPDX-FileCopyrightText: 2026 Sorvita developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build, cross-compiled on Debian with MinGW-w64:
#   dist/sorvita-<version>-windows-x64.zip   a portable folder: unpack, double-click sorvita.exe
#   dist/sorvita-<version>-setup.exe         the installer (NSIS)
# The libraries come from scripts/windows/build-deps.sh (a cache, built once).
#   scripts/windows.sh           build, then package
#   scripts/windows.sh --test [ctest arguments]
#                                the same with the tests, then run them, and the
#                                default build's play-through under Wine (ctest label wine)
# Build folder: build-windows/ (BUILD_DIR sets another).
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
tests=OFF
if [ "${1:-}" = --test ]; then
    tests=ON
    shift
fi

scripts/setup.sh
# Its last line names the folder; the rest is the build's output, passed on
# line by line to the error output as it comes (through the same descriptor,
# so a log file there is neither truncated nor overwritten). One build of the
# cache at a time: while another checkout builds it, this one stops at once
# rather than wait for an hour.
cache=${XDG_CACHE_HOME:-$HOME/.cache}/sorvita
mkdir -p "$cache"
pass_on_keep_last() {
    last=
    while IFS= read -r line; do
        printf '%s\n' "$line" >&2
        last=$line
    done
    printf '%s\n' "$last"
}
if ! deps=$(flock -n -E 75 "$cache/windows-deps.lock" scripts/windows/build-deps.sh | pass_on_keep_last) \
    || [ -z "$deps" ]; then
    echo "windows: another process is building the libraries into $cache; try again when it is done" >&2
    exit 1
fi
if [ ! -f "$deps/.built" ]; then
    echo "windows: the libraries were not built (scripts/windows/build-deps.sh)" >&2
    exit 1
fi
version=$(sed -n 's/^project(Sorvita VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
build=${BUILD_DIR:-$root/build-windows}

# Warnings are shown but not errors here: MinGW's GCC 12 reports a false
# -Wrestrict inside libstdc++'s std::string at -O2 (the Linux presets keep
# -Werror for the same sources).
cmake -S . -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$deps/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_BUILD_TYPE=Release \
    -DJPEG_INCLUDE_DIR="$deps/include" -DJPEG_LIBRARY="$deps/lib/libjpeg.dll.a" \
    -DSORVITA_BUILD_TESTS=$tests -DSORVITA_BUILD_BENCH=OFF -DSORVITA_WERROR=OFF
cmake --build "$build" -j2

# The portable folder: the programs, the DLLs they load (followed from their
# imports), the Qt plugins, the demo pictures.
name=sorvita-$version-windows-x64
stage=$root/dist/$name
rm -rf "$stage"
mkdir -p "$stage/platforms" "$stage/sqldrivers" "$stage/obr"
# qt_standard_project_setup puts Windows programs at the top of the build.
cp "$build/sorvita.exe" "$build/sorvita-pictures.exe" "$build/sorvita-class.exe" "$stage/"
# windows: the platform; minimal: the picture tool draws its pictures without
# a screen; SQLite: the history store. No style plugin: the program keeps to
# Qt's own Windows style, under which its looks (the yellow pick list with
# navy text, the radio buttons) hold as on Linux; the Vista style draws the
# opened list with the system's theme instead.
cp "$deps/plugins/platforms/qwindows.dll" "$deps/plugins/platforms/qminimal.dll" "$stage/platforms/"
cp "$deps/plugins/sqldrivers/qsqlite.dll" "$stage/sqldrivers/"
cp -r "$build/demo/obr/." "$stage/obr/"
cp LICENSES/GPL-3.0-or-later.txt "$stage/LICENSE.txt"

imports() {
    x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p'
}
added=1
while [ "$added" = 1 ]; do
    added=0
    for file in "$stage"/*.exe "$stage"/*.dll "$stage"/*/*.dll; do
        [ -f "$file" ] || continue
        for dll in $(imports "$file"); do
            if [ ! -f "$stage/$dll" ] && [ -f "$deps/bin/$dll" ]; then
                cp "$deps/bin/$dll" "$stage/"
                added=1
            fi
        done
    done
done
find "$stage" \( -name '*.exe' -o -name '*.dll' \) -exec x86_64-w64-mingw32-strip --strip-unneeded {} +

rm -f "dist/$name.zip"
(cd dist && zip -qr9 "$name.zip" "$name")

# The installer: every staged file, listed for installing and for removing.
nsis=$build/nsis
mkdir -p "$nsis"
: >"$nsis/files.nsh"
: >"$nsis/unfiles.nsh"
(cd "$stage" && find . -type d | sort) | while read -r dir; do
    d=$(printf '%s' "${dir#.}" | tr / '\\')
    printf 'SetOutPath "$INSTDIR%s"\n' "$d" >>"$nsis/files.nsh"
    (cd "$stage/$dir" && find . -maxdepth 1 -type f | sort) | while read -r file; do
        printf 'File "%s"\n' "$stage/${dir#./}/${file#./}" >>"$nsis/files.nsh"
        printf 'Delete "$INSTDIR%s\\%s"\n' "$d" "${file#./}" >>"$nsis/unfiles.nsh"
    done
done
# Folders deepest first; RMDir leaves any that still hold something.
(cd "$stage" && find . -mindepth 1 -type d | sort -r) | while read -r dir; do
    printf 'RMDir "$INSTDIR%s"\n' "$(printf '%s' "${dir#.}" | tr / '\\')" >>"$nsis/unfiles.nsh"
done
makensis -V2 -DVERSION="$version" -DICON="$build/resources/artwork/sorvita.ico" \
    -DFILES="$nsis/files.nsh" -DUNFILES="$nsis/unfiles.nsh" -DOUTFILE="$root/dist/sorvita-$version-setup.exe" \
    scripts/windows/installer.nsi

ls -l "dist/$name.zip" "dist/sorvita-$version-setup.exe"
if [ "$tests" = ON ]; then
    ctest --test-dir "$build" --output-on-failure -j1 "$@"
    # The play-through under Wine drives the X server from Linux: it belongs
    # to the default build, which plays this build's sorvita.exe.
    cmake --preset default -DSORVITA_WINE_PLAY_TEST=ON -DSORVITA_WINDOWS_BUILD="$build"
    cmake --build --preset default --target e2e_wine_tests
    ctest --preset default -L '^wine$' "$@"
fi
