#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Sorvita developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints the accessibility tree of one running application, as a screen
reader reads it over AT-SPI: one object a line, "role<TAB>name<TAB>description",
indented by depth with dots. The application is named by argv[1]."""
import sys

import pyatspi


def walk(node, depth):
    try:
        line = "%s%s\t%s\t%s" % ("." * depth, node.getRoleName(), node.name, node.description)
        print(line.replace("\n", " "))
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is not None:
                walk(child, depth + 1)
    except Exception as error:  # an object gone while the tree is read
        print("%s(gone: %s)" % ("." * depth, error))


desktop = pyatspi.Registry.getDesktop(0)
for i in range(desktop.childCount):
    application = desktop.getChildAtIndex(i)
    if application is not None and application.name == sys.argv[1]:
        walk(application, 0)
