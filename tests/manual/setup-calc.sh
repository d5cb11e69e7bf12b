#!/bin/sh
# SPDX-FileCopyrightText: 2026 Sorvita developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what tests/manual/czech-calc-check.sh needs: LibreOffice Calc in
# Czech and the Czech locale. Large (about 300 MB), so the test command does
# not run it; run it by hand, as root or through sudo. Idempotent.
set -eu

PACKAGES="
libreoffice-calc
libreoffice-l10n-cs
locales
"

if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
elif command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
else
    echo "setup-calc: need root or sudo" >&2
    exit 1
fi

missing=""
for p in $PACKAGES; do
    case "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)" in
        "install ok installed") ;;
        *) missing="$missing $p" ;;
    esac
done
if [ -n "$missing" ]; then
    export DEBIAN_FRONTEND=noninteractive
    if ! $SUDO apt-get install -y --no-install-recommends $missing; then
        $SUDO apt-get update
        $SUDO apt-get install -y --no-install-recommends $missing
    fi
fi

# The locale alone, without touching /etc/locale.gen.
if ! locale -a | grep -qi '^cs_CZ\.utf-\?8$'; then
    $SUDO localedef -i cs_CZ -f UTF-8 cs_CZ.UTF-8
fi
