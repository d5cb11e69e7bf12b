# SPDX-FileCopyrightText: 2026 Sorvita developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows cross-build (scripts/windows.sh): the programs it makes and then
# runs (the artwork and demo generators, the tests) run under Wine, with the
# DLLs of the Qt it builds against and a Wine prefix of this build's own.
find_program(SORVITA_WINE wine REQUIRED)
set(SORVITA_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine CACHE PATH "The Wine prefix the build runs its Windows programs in")
set(SORVITA_WINE_DLLS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
set(CMAKE_CROSSCOMPILING_EMULATOR
    env SORVITA_WINE_DLLS=${SORVITA_WINE_DLLS} SORVITA_WINE_PREFIX=${SORVITA_WINE_PREFIX}
    ${PROJECT_SOURCE_DIR}/scripts/windows/wine-run.sh)
# The same for programs outside the build (the end-to-end test under Wine):
#   build-windows/sorvita-wine program.exe [arguments]
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/sorvita-wine.tmp CONTENT [[#!/bin/sh
exec env SORVITA_WINE_DLLS="@SORVITA_WINE_DLLS@" SORVITA_WINE_PREFIX="@SORVITA_WINE_PREFIX@" \
    "@PROJECT_SOURCE_DIR@/scripts/windows/wine-run.sh" "$@"
]] @ONLY)
file(COPY_FILE ${CMAKE_BINARY_DIR}/sorvita-wine.tmp ${CMAKE_BINARY_DIR}/sorvita-wine ONLY_IF_DIFFERENT)
file(CHMOD ${CMAKE_BINARY_DIR}/sorvita-wine PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
     WORLD_READ WORLD_EXECUTE)
