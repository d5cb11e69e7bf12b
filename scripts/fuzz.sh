#!/bin/sh
# SPDX-FileCopyrightText: 2026 Sorvita developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the fuzz targets for longer than the test command does (12 seconds
# each there), one after the other, and stops at the first finding:
#   scripts/fuzz.sh [seconds per target, default 600] [ctest -R pattern]
#   scripts/fuzz.sh 3600 photo_import
# Inputs that reach new code collect in build-fuzz/fuzz/<target>/found and
# seed the next run; a finding's input is left in
# build-fuzz/fuzz/<target>/findings/. Once its fault is fixed, keep that input
# in fuzz/regressions/<target>/: every build's tests replay it.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh

seconds=${1:-600}
pattern=${2:-.}
cmake --preset fuzz
cmake --build --preset fuzz
SORVITA_FUZZ_SECONDS=$seconds ctest --preset fuzz --stop-on-failure -R "$pattern"
