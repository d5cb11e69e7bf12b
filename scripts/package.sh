#!/bin/sh
# SPDX-FileCopyrightText: 2026 Sorvita developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package and checks it. From a fresh clone:
#   scripts/package.sh        writes dist/sorvita_<version>_<arch>.deb
# A Release build of its own (build-package/, no tests) with Debian's build
# flags and hardening; the package comes from the project's install rules
# through CPack, its Depends computed by dpkg-shlibdeps. Install it with
#   sudo apt-get install ./dist/sorvita_<version>_<arch>.deb
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
scripts/setup.sh

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
cmake --preset package -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build --preset package

cached() { sed -n "s/^$1:[A-Z]*=//p" build-package/CMakeCache.txt; }
version=$(cached CMAKE_PROJECT_VERSION)
id=$(cached SORVITA_APP_ID)
sh tests/package/build-package.sh build-package build-package/cpack >/dev/null
sh tests/package/check-package.sh build-package/cpack "$version" "$id"

mkdir -p dist
deb=sorvita_${version}_$(dpkg --print-architecture).deb
cp "build-package/cpack/$deb" dist/
echo "package: dist/$deb"
