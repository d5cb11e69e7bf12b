#!/bin/sh
# SPDX-FileCopyrightText: 2026 Sorvita developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds everything and runs every test and checker:
# the default build's tests, the formatter and clang-tidy, the licence of
# every file (reuse lint), the tests again under the address and
# undefined-behaviour sanitizers, the picture tests under the thread
# sanitizer, every fuzz target for a bounded time (about a minute in all;
# scripts/fuzz.sh runs them longer), then the Windows build with its tests
# under Wine (scripts/windows.sh --test; on a clean machine it first builds
# its libraries into a cache; ctest label "wine").
#   scripts/test.sh [ctest arguments]   the arguments go to every ctest run:
#   scripts/test.sh -L unit             only the unit tests of each build
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh test

cmake --preset default
cmake --build --preset default
# The play-through of the Windows build comes with that build, at the end.
ctest --preset default -LE '^wine$' "$@"

scripts/check-code.sh
reuse lint

cmake --preset asan
cmake --build --preset asan
ctest --preset asan "$@"

cmake --preset tsan
cmake --build --preset tsan
ctest --preset tsan "$@"

cmake --preset fuzz
cmake --build --preset fuzz
ctest --preset fuzz "$@"

scripts/windows.sh --test "$@"
