#!/bin/sh
# SPDX-FileCopyrightText: 2026 Sorvita developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Does a Czech-language LibreOffice Calc open the program's exports with every
# value in its own column and the Czech letters intact? Run by hand, after
# tests/manual/setup-calc.sh and a default build:
#   tests/manual/czech-calc-check.sh [BUILD_DIR]
# It opens, in Calc (headless, cs_CZ.UTF-8): a student's export as the quiz
# writes it, one whose answers hold formulas, separators, quotes and a line
# break, and the merged CSV of sorvita-class. Each cell Calc reads is compared
# with the field written. Prints what it found; exit status 0 when all match.
#
# Headless Calc shows no Text Import dialog; it is given the options that
# dialog starts with in a Czech Calc: comma, semicolon and tab as separators
# (Calc's own default), the double quote around text, the language Czech, and
# Unicode (UTF-8), the character set the dialog takes from the file's byte
# order mark. Formulas are evaluated, as Excel does on opening a CSV file, so
# that a field kept as text shows as text.
set -eu
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build}")
command -v soffice >/dev/null || { echo "czech-calc-check: no soffice; run tests/manual/setup-calc.sh" >&2; exit 2; }
locale -a | grep -qi '^cs_CZ\.utf-\?8$' || { echo "czech-calc-check: no cs_CZ.UTF-8 locale; run tests/manual/setup-calc.sh" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/tests/classroom/sorvita_make_class_folder" "$work/3.A" --awkward
QT_QPA_PLATFORM=offscreen "$build/tools/class/sorvita-class" --csv "$work/merged.csv" "$work/3.A" >/dev/null || true

status=0
for file in "$work/3.A/Anna Nováková.csv" "$work/3.A/Žofie Šťastná.csv" "$work/merged.csv"; do
    rm -rf "$work/out"
    # Import: separators 44/59/9, quote 34, UTF-8 (76), from line 1, standard
    # columns, Czech (1029), quoted fields as text no, special numbers no,
    # (3 export-only tokens), evaluate formulas yes.
    LC_ALL=cs_CZ.UTF-8 LANG=cs_CZ.UTF-8 soffice -env:UserInstallation="file://$work/profile" --headless \
        --infilter="Text - txt - csv (StarCalc):44/59/9,34,76,1,,1029,false,false,false,false,false,-1,true" \
        --convert-to 'txt:Text - txt - csv (StarCalc):9,34,76,1,,1029,false,false,true' \
        --outdir "$work/out" "$file" >/dev/null 2>&1
    python3 - "$file" "$work/out/$(basename "${file%.csv}").txt" <<'PYTHON' || status=1
import csv, sys

written_path, calc_path = sys.argv[1], sys.argv[2]
raw = open(written_path, "rb").read()
mark = raw.startswith(b"\xef\xbb\xbf")
written = list(csv.reader(raw.decode("utf-8-sig").splitlines(keepends=True), delimiter=";"))
calc = list(csv.reader(open(calc_path, encoding="utf-8", newline=""), delimiter="\t"))
problems = []
if len(calc) != len(written):
    problems.append("%d rows in Calc, %d written" % (len(calc), len(written)))
kept_apostrophe = dropped_apostrophe = 0
for number, (w, c) in enumerate(zip(written, calc), 1):
    c = c + [""] * (len(w) - len(c)) if len(c) < len(w) else c
    if len(c) != len(w):
        problems.append("line %d: %d columns in Calc, %d written" % (number, len(c), len(w)))
        continue
    for field, cell in zip(w, c):
        field = field.replace("\r\n", "\n")  # a line break in a cell is one character in Calc
        if cell == field:
            kept_apostrophe += field.startswith("'")
        elif field.startswith("'") and cell == field[1:]:
            dropped_apostrophe += 1  # Calc takes the apostrophe as "this is text"
        else:
            problems.append("line %d: written %r, Calc shows %r" % (number, field, cell))
name = written_path.split("/")[-1]
print("%s: byte order mark %s; %d rows x %d columns written; Calc: %d rows, %s" % (
    name, "yes" if mark else "NO", len(written), len(written[0]), len(calc),
    "every value in its own column, equal to the field written" if not problems else "%d differences" % len(problems)))
czech = sorted({cell for row in calc[1:] for cell in row[:1] + row[7:9] if any(ord(ch) > 127 for ch in cell)})
print("  Czech text as Calc shows it: " + ", ".join(czech[:6]))
if kept_apostrophe or dropped_apostrophe:
    print("  formula-like fields shown as text: %d with the apostrophe, %d with Calc taking it as the text mark" % (
        kept_apostrophe, dropped_apostrophe))
for problem in problems[:10]:
    print("  " + problem)
sys.exit(1 if problems or not mark else 0)
PYTHON
done
[ "$status" -eq 0 ] && echo "czech-calc-check: all three open in columns with the Czech letters intact"
exit "$status"
