// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "core/PictureFolderSearch.h"

struct ToolSettings {
    // Where the user's own and the system's picture folders are: the folder
    // that import writes by default, and the one check judges by default.
    PictureSearchEnvironment environment;
    // Show the progress of a long import on `out`, a line rewritten in place:
    // only for a terminal.
    bool progress = false;
};

// The command line of sorvita-pictures: `arguments` without the program name.
// Returns the exit status: 0 all well, 1 problems found, 2 a usage error.
// Needs a QGuiApplication (the pictures carry text).
int RunPicturesTool(const std::vector<std::string>& arguments, const ToolSettings& settings, std::ostream& out,
                    std::ostream& err);
