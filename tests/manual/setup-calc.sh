#!/bin/sh
# SPDX-FileCopyrightText: 2026 Sorvita developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what tests/manual/czech-calc-check.sh needs: LibreOffice Calc in
# Czech (scripts/setup.sh calc, about 300 MB, which the test command does not
# install) and the Czech locale. Run it by hand, as root or through sudo.
# Idempotent.
set -eu
cd "$(dirname "$0")/../.."
scripts/setup.sh calc

# The locale alone, without touching /etc/locale.gen.
if ! locale -a | grep -qi '^cs_CZ\.utf-\?8$'; then
    if [ "$(id -u)" -eq 0 ]; then
        localedef -i cs_CZ -f UTF-8 cs_CZ.UTF-8
    else
        sudo localedef -i cs_CZ -f UTF-8 cs_CZ.UTF-8
    fi
fi
