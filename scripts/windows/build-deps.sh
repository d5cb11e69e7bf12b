#!/bin/sh
# SPDX-FileCopyrightText: 2026 Sorvita developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds the libraries the Windows build needs (Qt base with Sql's
# SQLite driver, and libjpeg-turbo) from Debian's own source packages with
# MinGW-w64 (posix threads), and
# installs them into a cache folder keyed by their versions:
#   ${XDG_CACHE_HOME:-$HOME/.cache}/sorvita/windows-deps/<qt>-<jpeg>/
# A finished folder holds the stamp file .built (written last) and is reused.
# The versions are those of the installed host packages (qt6-base-dev,
# libjpeg62-turbo-dev, libsqlite3-0): Qt's host tools (moc, uic, rcc) come
# from the host and must match the cross-built libraries.
#   scripts/windows/build-deps.sh            prints the folder when done
# JOBS sets the build's parallelism (default 2).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/sorvita
jobs=${JOBS:-2}

qt_debian=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
jpeg_debian=$(dpkg-query -W -f='${source:Version}' libjpeg62-turbo-dev)
sqlite_debian=$(dpkg-query -W -f='${source:Version}' libsqlite3-0)
# Without the epoch in the folder name.
qt_version=${qt_debian#*:}
jpeg_version=${jpeg_debian#*:}
prefix=$cache/windows-deps/$qt_version-$jpeg_version

# The recipe (SQLite's version, this script without its comments, the
# toolchain file and the patches) is the stamp: a changed recipe builds again.
recipe=$({
    echo "$sqlite_debian"
    grep -v '^[[:space:]]*#' "$0"
    cat "$here"/../../cmake/mingw-w64-x86_64.cmake "$here"/patches/*
} | sha256sum | cut -c1-16)
if [ "$(cat "$prefix/.built" 2>/dev/null)" = "$recipe" ]; then
    echo "$prefix"
    exit 0
fi

src=$cache/windows-src
mkdir -p "$src"
cd "$src"

# Debian's source packages through apt, with a list and state of our own: the
# same archive and suites as the configured binary entries, as deb-src.
fetch_sources() {
    apt_dir=$src/apt
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    : >"$apt_dir/sources.list"
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        # One-line form: deb [options] URI suite components
        grep -E '^deb[[:space:]]+[^[:space:]]*debian' "$f" | sed 's/^deb/deb-src/' >>"$apt_dir/sources.list" || true
        # deb822 form: the Types/URIs/Suites/Components stanzas.
        awk -v RS= '/Types:[^\n]*deb/ && /URIs:[^\n]*debian/ {
            uri = ""; suites = ""; comps = ""
            n = split($0, line, "\n")
            for (i = 1; i <= n; i++) {
                if (line[i] ~ /^URIs:/) { sub(/^URIs:[ \t]*/, "", line[i]); uri = line[i] }
                if (line[i] ~ /^Suites:/) { sub(/^Suites:[ \t]*/, "", line[i]); suites = line[i] }
                if (line[i] ~ /^Components:/) { sub(/^Components:[ \t]*/, "", line[i]); comps = line[i] }
            }
            split(uri, u, " "); m = split(suites, s, " ")
            for (j = 1; j <= m; j++) print "deb-src " u[1] " " s[j] " " comps
        }' "$f" >>"$apt_dir/sources.list"
    done
    sort -u -o "$apt_dir/sources.list" "$apt_dir/sources.list"
    set -- -o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null \
        -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" \
        -o APT::Sandbox::User=root
    flock /tmp/apt.lock apt-get "$@" -q update
    flock /tmp/apt.lock apt-get "$@" -q source "qt6-base=$qt_debian" "libjpeg-turbo=$jpeg_debian" \
        "sqlite3=$sqlite_debian"
}

stamp=$src/.fetched-$qt_version-$jpeg_version-${sqlite_debian#*:}
if [ ! -f "$stamp" ]; then
    rm -rf qt6-base* libjpeg-turbo* sqlite3*
    fetch_sources
    touch "$stamp"
fi
qt_src=$src/$(ls -d qt6-base-*/ | head -n1)
jpeg_src=$src/$(ls -d libjpeg-turbo-*/ | head -n1)
sqlite_src=$src/$(ls -d sqlite3-*/ | head -n1)
echo "build-deps: sources in $src" >&2
[ "${FETCH_ONLY:-}" = 1 ] && exit 0

rm -rf "$prefix" "$src/build"
mkdir -p "$prefix/share/sorvita" "$src/build"
# Qt's generated toolchain file refers to the toolchain file it was built
# with: keep a copy beside the libraries, so the cache does not depend on the
# checkout that made it.
toolchain=$prefix/share/sorvita/mingw-w64-x86_64.cmake
cp "$here/../../cmake/mingw-w64-x86_64.cmake" "$toolchain"
start=$(date +%s)

# libjpeg-turbo: the shared library only (libjpeg-62.dll), with its SIMD code.
cmake -S "$jpeg_src" -B "$src/build/jpeg" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DENABLE_STATIC=OFF -DWITH_TURBOJPEG=OFF -DCMAKE_ASM_NASM_COMPILER=nasm
cmake --build "$src/build/jpeg" -j"$jobs"
cmake --install "$src/build/jpeg"

# SQLite for Qt Sql's driver: Debian's Qt sources leave out Qt's bundled copy.
# The single-file amalgamation is generated natively (it needs tclsh), then
# compiled into a static library that the driver plugin takes in (Qt's driver
# asks for the column metadata functions).
mkdir -p "$src/build/sqlite"
(cd "$src/build/sqlite" && "$sqlite_src/configure" --disable-tcl >/dev/null && make -s sqlite3.c)
mkdir -p "$src/build/sqlite-win" "$src/build/sqlite-win/include" "$src/build/sqlite-win/lib"
x86_64-w64-mingw32-gcc-posix -O2 -DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_ENABLE_COLUMN_METADATA \
    -c "$src/build/sqlite/sqlite3.c" -o "$src/build/sqlite-win/sqlite3.o"
x86_64-w64-mingw32-ar rcs "$src/build/sqlite-win/lib/libsqlite3.a" "$src/build/sqlite-win/sqlite3.o"
cp "$src/build/sqlite/sqlite3.h" "$src/build/sqlite/sqlite3ext.h" "$src/build/sqlite-win/include/"

for p in "$here"/patches/qtbase-*.patch; do
    if ! patch -d "$qt_src" -p1 -R -s -f --dry-run <"$p" >/dev/null 2>&1; then
        patch -d "$qt_src" -p1 -N <"$p"
    fi
done

# Qt base: see the README's Windows section for why each option is there.
mkdir -p "$src/build/qt"
cd "$src/build/qt"
"$qt_src/configure" -prefix "$prefix" -release -shared \
    -qt-host-path /usr -nomake examples -nomake tests \
    -no-opengl -no-feature-vulkan -no-dbus -no-icu \
    -no-feature-network -no-feature-printsupport -no-feature-concurrent -no-feature-xml \
    -no-feature-tabletevent -no-feature-direct2d -no-freetype -no-feature-jpeg \
    -qt-zlib -qt-libpng -qt-pcre -qt-harfbuzz \
    -sql-sqlite -system-sqlite -no-feature-sql-odbc -no-feature-sql-psql -no-feature-sql-mysql \
    -no-feature-sql-ibase -no-feature-sql-oci -no-feature-sql-db2 \
    -- -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DSQLite3_INCLUDE_DIR="$src/build/sqlite-win/include" \
    -DSQLite3_LIBRARY="$src/build/sqlite-win/lib/libsqlite3.a"
cmake --build . --parallel "$jobs"
cmake --install .

# The MinGW runtime DLLs the programs need, beside Qt's.
for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
    cp "$(x86_64-w64-mingw32-g++-posix -print-file-name=$dll)" "$prefix/bin/"
done

echo "build-deps: built in $(( $(date +%s) - start )) s" >&2
echo "$recipe" >"$prefix/.built"
echo "$prefix"
