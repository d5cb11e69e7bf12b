#!/bin/sh
# SPDX-FileCopyrightText: 2026 Sorvita developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The project's own sources against its .clang-format and .clang-tidy. Needs
# the default build's compile commands (scripts/test.sh builds it first).
# Fails on the first file that either tool would change or warn about.
set -eu
cd "$(dirname "$0")/.."

format=$(command -v clang-format-14 || command -v clang-format)
tidy=$(command -v clang-tidy-14 || command -v clang-tidy)

echo "check-code: clang-format"
git ls-files '*.cpp' '*.h' | xargs "$format" --dry-run -Werror

echo "check-code: clang-tidy"
if [ ! -f build/compile_commands.json ]; then
    echo "check-code: build/compile_commands.json is missing; run: cmake --preset default && cmake --build --preset default" >&2
    exit 1
fi
# Every translation unit of the project; headers are checked through them.
git ls-files '*.cpp' | xargs -P "$(nproc)" -n 4 "$tidy" -p build --quiet
echo "check-code: clean"
