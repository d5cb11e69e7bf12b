#!/bin/sh
# SPDX-FileCopyrightText: 2026 Sorvita developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building, running and testing Sorvita need.
#   scripts/setup.sh run    only what building and running the program needs
#   scripts/setup.sh        everything: the run set and the test set (also "test")
#   scripts/setup.sh calc   LibreOffice Calc in Czech, for the check run by hand
#                           (tests/manual/setup-calc.sh); about 300 MB, in no other set
# Idempotent: does nothing when every package is already present.
# Works as root, or through sudo for any other user.
#
# The run set: the compiler and build tools, Qt, libjpeg-turbo; libxcb1-dev:
# the windows ask the X window manager for their frame before the first
# showing, to centre it; fonts-liberation2: the metrics of Times New Roman
# and Arial the windows are laid out for.
#
# The test set: googletest and Google Benchmark; xvfb, xauth and xdotool for
# the tests on a real X server; openbox, wmctrl and x11-utils (xprop,
# xwininfo, xmessage) for the window-manager tests; libx11-dev and libxtst-dev
# for the random-use test's fast clicks and keys;
# clang and its runtime for fuzzing; clang-format and clang-tidy for the code
# checks; MinGW-w64 and googletest's sources for the Windows build of the core;
# strace for the test that the program writes nothing; dpkg-dev, fakeroot,
# desktop-file-utils, appstream, lintian, man-db and scdoc for the package;
# at-spi2-core and python3-pyatspi to read the accessibility tree; reuse for
# the licence check of every file (reuse lint); poppler-utils (pdftotext)
# to read back the text of the class results' PDF report.
# The Windows build (scripts/windows.sh): nasm for libjpeg-turbo's SIMD code
# when it is cross-built from its Debian sources, wine (with wine64, as the
# program is 64-bit) to run the cross-built tools and tests, nsis for the
# installer, zip for the portable folder, binutils-mingw-w64-x86-64 for
# windres and strip.
# libqt6sql6-sqlite (in the run set): Qt Sql's SQLite driver, for the
# answers' history file. qt6-tools-dev and qt6-l10n-tools (in the test
# set): Qt's LinguistTools CMake package with lupdate and lrelease, which keep
# the translators' template and make the catalogue the program embeds (the
# Windows build takes the host's); a build of the run set goes without the
# catalogue, its texts being the Czech sources. python3 (in the test set):
# the check that every user-visible string is translatable.
#   scripts/setup.sh reference   Node and npm, only to make the memory model's
#                                reference fixture again (tools/fsrs-reference);
#                                neither building nor testing needs them.
set -eu

RUN_PACKAGES="
cmake
ninja-build
g++
pkg-config
libxcb1-dev
qt6-base-dev
libqt6sql6-sqlite
libjpeg62-turbo-dev
fonts-liberation2
"

TEST_PACKAGES="
qt6-tools-dev
qt6-l10n-tools
python3
libgtest-dev
libx11-dev
libxtst-dev
googletest
libbenchmark-dev
xvfb
xauth
xdotool
openbox
wmctrl
x11-utils
clang
clang-format
clang-tidy
libclang-rt-14-dev
g++-mingw-w64-x86-64-posix
strace
dpkg-dev
fakeroot
desktop-file-utils
appstream
lintian
man-db
scdoc
at-spi2-core
python3-pyatspi
reuse
poppler-utils
nasm
wine
wine64
nsis
zip
binutils-mingw-w64-x86-64
"

REFERENCE_PACKAGES="
nodejs
npm
"

# The calc set: a Czech LibreOffice Calc opens the exports in
# tests/manual/czech-calc-check.sh; locales makes the cs_CZ.UTF-8 locale.
CALC_PACKAGES="
libreoffice-calc
libreoffice-l10n-cs
locales
"

case "${1:-test}" in
    run) PACKAGES="$RUN_PACKAGES" ;;
    calc) PACKAGES="$CALC_PACKAGES" ;;
    test) PACKAGES="$RUN_PACKAGES $TEST_PACKAGES" ;;
    reference) PACKAGES="$REFERENCE_PACKAGES" ;;
    *)
        echo "usage: scripts/setup.sh [run|test|reference|calc]" >&2
        exit 2
        ;;
esac

missing=""
for p in $PACKAGES; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    case "$status" in
        "install ok installed") ;;
        *) missing="$missing $p" ;;
    esac
done

[ -z "$missing" ] && exit 0

echo "setup: installing$missing" >&2
if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
elif command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
else
    echo "setup: need root or sudo to install:$missing" >&2
    exit 1
fi

export DEBIAN_FRONTEND=noninteractive
# A stale package index makes installs fail with 404s; refresh it once if the first try fails.
if ! $SUDO apt-get install -y --no-install-recommends $missing; then
    $SUDO apt-get update
    $SUDO apt-get install -y --no-install-recommends $missing
fi
