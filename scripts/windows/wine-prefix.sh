#!/bin/sh
# SPDX-FileCopyrightText: 2026 Sorvita developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes a 64-bit Wine prefix for the tests, once (later calls return at once):
#   wine-prefix.sh <folder>
# Windows has Times New Roman and Arial, Wine has not: Wine's font
# replacements put the metric-compatible Liberation Serif and Sans in their
# place, so the program is measured with the widths Windows gives it.
set -eu
prefix=$1
[ -f "$prefix/.sorvita-ready-2" ] && exit 0
mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
flock 9
[ -f "$prefix/.sorvita-ready-2" ] && exit 0
export WINEPREFIX="$prefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine wineboot --init >/dev/null 2>&1
key='HKCU\Software\Wine\Fonts\Replacements'
wine reg add "$key" /v "Times New Roman" /t REG_SZ /d "Liberation Serif" /f >/dev/null 2>&1
wine reg add "$key" /v "Arial" /t REG_SZ /d "Liberation Sans" /f >/dev/null 2>&1
# A program that crashes prints Wine's backtrace on its error output and
# ends, instead of waiting behind a dialog that no test would close.
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
wineserver -w
touch "$prefix/.sorvita-ready-2"
