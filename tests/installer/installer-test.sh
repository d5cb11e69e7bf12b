#!/bin/sh
# SPDX-FileCopyrightText: 2026 Sorvita developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows installer in a fresh Wine prefix, on the X server of xvfb-run:
# it installs silently for the user, its Start-menu entry starts the quiz on
# the demo, and its uninstaller removes every file it put there and nothing of
# the user's.
#   installer-test.sh <sorvita-<version>-setup.exe> <scripts/windows>
set -eu
setup=$1
scripts=$2
work=$(mktemp -d)
trap 'WINEPREFIX="$work/wine" wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A home of the test's own: Wine links the prefix's Documents to it.
export HOME="$work/home"
mkdir -p "$HOME"
"$scripts/wine-prefix.sh" "$work/wine"
export WINEPREFIX="$work/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
user=$(ls "$WINEPREFIX/drive_c/users" | grep -v -x Public | head -n1)
local="$WINEPREFIX/drive_c/users/$user/AppData/Local"
menu="$WINEPREFIX/drive_c/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Sorvita.lnk"
installed="$local/Programs/Sorvita"

# A picture of the user's own, which the uninstaller must leave alone.
mkdir -p "$local/Sorvita/obr/3"
echo "the user's" >"$local/Sorvita/obr/3/0.jpg"
find "$WINEPREFIX/drive_c" | sort >"$work/before"

wine "$setup" /S /CurrentUser
wineserver -w
[ -f "$installed/sorvita.exe" ] || fail "no sorvita.exe in $installed"
[ -f "$installed/platforms/qwindows.dll" ] || fail "no platform plugin"
[ -f "$installed/obr/3/0.jpg" ] || fail "no demo pictures"
[ -f "$menu" ] || fail "no Start-menu entry"
pictures_menu="$(dirname "$menu")/Sorvita - fotografie.lnk"
[ -f "$pictures_menu" ] || fail "no Start-menu entry for the picture manager"
strings -el "$pictures_menu" | grep -q 'sorvita-pictures.exe' || fail "the picture manager's entry does not start sorvita-pictures.exe"
class_menu="$(dirname "$menu")/Sorvita - výsledky třídy.lnk"
[ -f "$class_menu" ] || fail "no Start-menu entry for the class's results"
strings -el "$class_menu" | grep -q 'sorvita-class.exe' || fail "the class results' entry does not start sorvita-class.exe"
strings -el "$menu" | grep -q -- '--find-pictures' || fail "the Start-menu entry does not pass --find-pictures"
strings -el "$menu" | grep -q 'sorvita.exe' || fail "the Start-menu entry does not start sorvita.exe"

# The Start-menu entry as Windows starts it. The user's own folder has no
# pictures the quiz can show: moved aside so that the demo beside the program
# is the folder found.
mv "$local/Sorvita" "$work/aside"
wine start "$(printf 'C:\\users\\%s\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Sorvita.lnk' "$user")" &
waitfor() {
    i=0
    while [ $i -lt 600 ]; do
        if xdotool search --name "^$1\$" >/dev/null 2>&1; then return 0; fi
        sleep 0.1
        i=$((i + 1))
    done
    return 1
}
waitfor "Start page" || fail "the Start-menu entry shows no start page"
# Wine maps the start page before it takes the keyboard: the page is
# activated, and Enter pressed again while no quiz window comes.
tries=0
until xdotool search --name '^Sorvita$' >/dev/null 2>&1; do
    [ $tries -lt 12 ] || fail "no quiz window"
    xdotool search --onlyvisible --name '^Start page$' windowactivate >/dev/null 2>&1 || true
    xdotool key Return
    tries=$((tries + 1))
    i=0
    while [ $i -lt 50 ] && ! xdotool search --name '^Sorvita$' >/dev/null 2>&1; do
        sleep 0.1
        i=$((i + 1))
    done
done
sleep 2
xdotool key Return
sleep 5
# An error report would be a second window titled Sorvita.
[ "$(xdotool search --name '^Sorvita$' | wc -l)" -eq 1 ] || fail "the demo does not play (an error report)"
wineserver -k
wineserver -w
mv "$work/aside" "$local/Sorvita"

wine "$installed/uninstall.exe" /S
wineserver -w
# The uninstaller runs from a copy of itself; give it its time.
i=0
while [ -e "$installed" ] && [ $i -lt 100 ]; do
    sleep 0.1
    i=$((i + 1))
done
[ ! -e "$installed" ] || fail "left behind: $(find "$installed" | head -n 5)"
[ ! -e "$menu" ] || fail "the Start-menu entry is left"
[ ! -e "$pictures_menu" ] || fail "the picture manager's Start-menu entry is left"
[ ! -e "$class_menu" ] || fail "the class results' Start-menu entry is left"
[ "$(cat "$local/Sorvita/obr/3/0.jpg")" = "the user's" ] || fail "the user's picture is gone"
find "$WINEPREFIX/drive_c" | sort >"$work/after"
# Nothing of the program is left; Wine's own files may have changed.
if comm -13 "$work/before" "$work/after" | grep -i sorvita; then
    fail "files left behind"
fi
echo "installer: installed, played the demo from the Start menu, uninstalled"
