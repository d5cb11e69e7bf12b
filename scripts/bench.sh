#!/bin/sh
# SPDX-FileCopyrightText: 2026 Sorvita developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds and runs every benchmark, then prints each figure against its goal.
# The whole-program figures (start-up, peak memory) need an X server: without
# DISPLAY they run on a virtual one. Arguments go to sorvita_bench (Google
# Benchmark flags, e.g. --benchmark_filter=NextSeed; --smoke for one short round).
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default

bench="$root/build/bench/sorvita_bench"
if [ -n "${DISPLAY:-}" ]; then
    exec "$bench" "$@"
fi
exec xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24 -nolisten tcp" "$bench" "$@"
