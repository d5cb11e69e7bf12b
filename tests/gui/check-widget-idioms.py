#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Sorvita developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The widget layer keeps to Qt's idioms: an object announces what happened
with a signal, not through a std::function it was handed, and keys come from
the one key table. Fails on a std::function or a literal key code in a file
of the folder, the exceptions below aside.

    check-widget-idioms.py <widget layer folder>
"""
import pathlib
import re
import sys

# The key table and its functions.
KEY_TABLE = {"KeyTable.h", "KeyTable.cpp"}
# ExpectedFrameMargins: a free function's one answer that may come later,
# held by a child object of the window it is for, so it goes with the window.
FUNCTION_ALLOWED = {"WindowFrame.h", "WindowFrame.cpp"}

COMMENT = re.compile(r"//.*")


def main(folder):
    found = []
    for path in sorted(pathlib.Path(folder).glob("*")):
        if path.suffix not in (".cpp", ".h"):
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            code = COMMENT.sub("", line)
            if "std::function" in code and path.name not in FUNCTION_ALLOWED:
                found.append(f"{path.name}:{number}: a std::function: announce it with a signal instead")
            if "Qt::Key_" in code and path.name not in KEY_TABLE:
                found.append(f"{path.name}:{number}: a literal key code: take it from the key table (KeyTable.h)")
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
