#!/bin/sh
# SPDX-FileCopyrightText: 2026 Sorvita developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What the package holds and whether Debian's and freedesktop's tools accept
# it: file list, Depends, the demo folder as the program's own check judges it,
# the menu entry, the metainfo, the manual pages, copyright and changelog, and
# lintian.
#   check-package.sh PACKAGE_DIR VERSION APP_ID
set -u
package=$1
version=$2
id=$3
root=$package/root
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
has() { [ -e "$root/$1" ] || fail "missing $1"; }

arch=$(dpkg --print-architecture)
deb=$package/sorvita_${version}_$arch.deb
[ -f "$deb" ] && [ -d "$root" ] || { echo "FAIL: no $deb unpacked in $root" >&2; exit 1; }
field() { dpkg-deb -f "$deb" "$1"; }

# Control fields: the name, the version from the project, computed Depends.
[ "$(field Package)" = sorvita ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libqt6sql6 libqt6sql6-sqlite libjpeg62-turbo libc6; do
    field Depends | grep -Eq "(^|, )$lib( |,|$)" || fail "Depends lacks $lib: $(field Depends)"
done
# Removing the package leaves nothing: no configuration files, no scripts.
control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -v '^$' | sort | tr '\n' ' ')
[ "$control" = "control md5sums " ] || fail "control archive holds more than control and md5sums: $control"

# Files.
for f in usr/bin/sorvita usr/bin/sorvita-pictures usr/bin/sorvita-class; do
    [ -x "$root/$f" ] || fail "$f missing or not executable"
done
has "usr/share/applications/$id.desktop"
has "usr/share/metainfo/$id.metainfo.xml"
has usr/share/man/man6/sorvita.6.gz
has usr/share/man/man1/sorvita-pictures.1.gz
has usr/share/man/man1/sorvita-class.1.gz
has usr/share/doc/sorvita/copyright
has usr/share/doc/sorvita/changelog.gz
for size in 16 32 48 256; do
    icon=$root/usr/share/icons/hicolor/${size}x$size/apps/$id.png
    if [ -f "$icon" ]; then
        # PNG: width and height are the big-endian words at bytes 16 and 20.
        dims=$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3*256+$4 "x" $7*256+$8}')
        [ "$dims" = "${size}x$size" ] || fail "icon ${size}x$size is $dims"
    else
        fail "no icon ${size}x$size"
    fi
done
pictures=$(find "$root/usr/share/sorvita/obr" -type f | wc -l)
[ "$pictures" -eq 126 ] || fail "$pictures files in usr/share/sorvita/obr, not 126"
QT_QPA_PLATFORM=offscreen "$root/usr/bin/sorvita-pictures" check "$root/usr/share/sorvita/obr" >"$package/check.txt" 2>&1 ||
    fail "the packaged demo folder fails its check: $(tail -n 3 "$package/check.txt")"

# The menu entry: valid, the option the manual documents, the icon by id.
entry=$root/usr/share/applications/$id.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate rejects $id.desktop"
exec_line=$(grep '^Exec=' "$entry")
[ "$exec_line" = "Exec=sorvita --find-pictures" ] || fail "menu entry runs: $exec_line"
grep -qx "Icon=$id" "$entry" || fail "menu entry names another icon"
grep -qx 'Categories=Education;Game;' "$entry" || fail "menu entry categories"
grep -q '^Name\[cs\]=' "$entry" && grep -q '^Comment\[cs\]=' "$entry" || fail "menu entry has no Czech name or comment"

# The picture manager's entry: valid, its own command, Education only.
pictures_entry=$root/usr/share/applications/$id.Pictures.desktop
desktop-file-validate "$pictures_entry" || fail "desktop-file-validate rejects $id.Pictures.desktop"
grep -qx 'Exec=sorvita-pictures' "$pictures_entry" || fail "picture manager entry runs: $(grep '^Exec=' "$pictures_entry")"
grep -qx 'Name=Sorvita – fotografie' "$pictures_entry" || fail "picture manager entry name"
grep -qx 'Categories=Education;' "$pictures_entry" || fail "picture manager entry categories"
grep -qx "Icon=$id" "$pictures_entry" || fail "picture manager entry names another icon"

# The class's results: valid, its own command, Education only.
class_entry=$root/usr/share/applications/$id.Class.desktop
desktop-file-validate "$class_entry" || fail "desktop-file-validate rejects $id.Class.desktop"
grep -qx 'Exec=sorvita-class' "$class_entry" || fail "class results entry runs: $(grep '^Exec=' "$class_entry")"
grep -qx 'Name=Sorvita – výsledky třídy' "$class_entry" || fail "class results entry name"
grep -qx 'Categories=Education;' "$class_entry" || fail "class results entry categories"

appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" || fail "appstreamcli rejects the metainfo"

# Manual pages render without a warning and name every option of --help.
for page in man6/sorvita.6.gz man1/sorvita-pictures.1.gz man1/sorvita-class.1.gz; do
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$root/usr/share/man/$page" >"$package/page.txt" 2>"$package/page.err" ||
        fail "man -l $page failed"
    [ -s "$package/page.err" ] && fail "man -l $page warns: $(cat "$package/page.err")"
    for section in NAME SYNOPSIS DESCRIPTION FILES "EXIT STATUS" EXAMPLES; do
        grep -q "^$section" "$package/page.txt" || fail "$page has no $section"
    done
done
LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$root/usr/share/man/man6/sorvita.6.gz" >"$package/page.txt" 2>/dev/null
for option in $("$root/usr/bin/sorvita" --help | grep -Eo -- '--[a-z-]+' | sort -u); do
    grep -q -- "$option" "$package/page.txt" || fail "sorvita.6 does not document $option"
done

LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$root/usr/share/man/man1/sorvita-class.1.gz" >"$package/page.txt" 2>/dev/null
for option in $("$root/usr/bin/sorvita-class" --help | grep -Eo -- '--[a-z-]+' | sort -u); do
    grep -q -- "$option" "$package/page.txt" || fail "sorvita-class.1 does not document $option"
done

# Copyright in the machine-readable format; the changelog's version is the package's.
head -n 1 "$root/usr/share/doc/sorvita/copyright" |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "copyright is not in the machine-readable format"
zcat "$root/usr/share/doc/sorvita/changelog.gz" >"$package/changelog"
[ "$(dpkg-parsechangelog -l "$package/changelog" -S Version)" = "$version" ] || fail "changelog is not for $version"

# lintian: no error and no warning (informational tags are listed, not failed).
lintian --fail-on error,warning --display-info "$deb" >"$package/lintian.txt" 2>&1 || fail "lintian reports errors or warnings"
grep -v 'running with root privileges' "$package/lintian.txt"

[ "$failures" -eq 0 ] && echo "package: all well ($deb)"
exit "$failures"
