#!/bin/sh
# Installs what is missing, builds everything and runs every test and checker:
# the default build's tests, the formatter and clang-tidy, then the tests again
# under the address and undefined-behaviour sanitizers.
#   scripts/test.sh [ctest arguments]   the arguments go to the default run
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh

cmake --preset default
cmake --build --preset default
ctest --preset default "$@"

scripts/check-code.sh

cmake --preset asan
cmake --build --preset asan
ctest --preset asan
