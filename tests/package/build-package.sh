#!/bin/sh
# SPDX-FileCopyrightText: 2026 Sorvita developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from this build's install rules and unpacks it,
# as the package tests read it: PACKAGE_DIR/sorvita_*.deb and PACKAGE_DIR/root.
#   build-package.sh BUILD_DIR PACKAGE_DIR
set -eu
build=$1
package=$2
rm -rf "$package"
mkdir -p "$package"
cpack --config "$build/CPackConfig.cmake" -B "$package"
for deb in "$package"/sorvita_*.deb; do
    dpkg-deb -x "$deb" "$package/root"
done
ls "$package"/sorvita_*.deb
