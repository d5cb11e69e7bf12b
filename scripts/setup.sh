#!/bin/sh
# SPDX-FileCopyrightText: 2026 Sorvita developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building, running and testing Sorvita need.
# Idempotent: does nothing when every package is already present.
# Works as root, or through sudo for any other user.
# libxcb1-dev: the windows ask the X window manager for their frame before the
# first showing, to centre it. libssl-dev: libcrypto's SHA-256, which uses the
# processor's SHA instructions, compares a photograph loaded with the one its
# pixels were decoded ahead from (Qt's own SHA-256 is far slower).
# Besides the build: openbox, wmctrl and x11-utils (xprop, xwininfo, xmessage)
# for the window-manager tests; libxtst-dev for the random-use test's fast
# clicks and keys;
# clang and its runtime for fuzzing; clang-format and clang-tidy for the code
# checks; MinGW-w64 and googletest's sources for the Windows build of the core;
# strace for the test that the program writes nothing; dpkg-dev, fakeroot,
# desktop-file-utils, appstream, lintian, man-db and scdoc for the package;
# at-spi2-core and python3-pyatspi to read the accessibility tree.
set -eu

PACKAGES="
cmake
ninja-build
g++
pkg-config
libgtest-dev
libx11-dev
libxtst-dev
googletest
libbenchmark-dev
libxcb1-dev
qt6-base-dev
libjpeg62-turbo-dev
libssl-dev
fonts-liberation2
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
"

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
