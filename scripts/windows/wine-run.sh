#!/bin/sh
# SPDX-FileCopyrightText: 2026 Sorvita developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a cross-built Windows program under Wine: the Windows build's
# CMAKE_CROSSCOMPILING_EMULATOR (the artwork and demo generators, the tests).
#   SORVITA_WINE_DLLS=<folder> SORVITA_WINE_PREFIX=<folder> wine-run.sh program.exe [arguments]
# The DLLs (Qt, libjpeg, the MinGW runtime) come from SORVITA_WINE_DLLS; the
# Wine prefix is the build's own, made on first use (wine-prefix.sh).
set -eu
: "${SORVITA_WINE_DLLS:?}" "${SORVITA_WINE_PREFIX:?}"
"$(dirname "$0")/wine-prefix.sh" "$SORVITA_WINE_PREFIX"
export WINEPREFIX="$SORVITA_WINE_PREFIX"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="mscoree,mshtml="
# Wine maps Z: to the root of the file system.
WINEPATH="Z:$(printf '%s' "$SORVITA_WINE_DLLS" | tr / '\\')"
export WINEPATH
# Qt for Windows is built without FreeType and so without the offscreen
# platform: what asks for it draws through the minimal one, with the system's
# fonts.
case "${QT_QPA_PLATFORM:-}" in
offscreen*) export QT_QPA_PLATFORM=minimal:enable_fonts ;;
esac
exec wine "$@"
