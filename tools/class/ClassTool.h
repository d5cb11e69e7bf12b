// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "classroom/ClassSummary.h"

// The command line of sorvita-class, and its terminal form: the class's
// tables printed, the report and the merged CSV written, without a window.

struct ClassCommand {
    bool help = false;
    bool version = false;
    bool window = true; ///< no --print, --report or --csv: the window
    QString folder;
    QString report;   ///< --report FILE
    QString csv;      ///< --csv FILE
    QString pictures; ///< --pictures DIR
    ClassFilter filter;
    std::string problem; ///< why the command line was not understood
};

// `arguments` without the program's name.
ClassCommand ParseClassCommand(const std::vector<std::string>& arguments);

// Exit status of the terminal form.
inline constexpr int ClassExitOk = 0;
inline constexpr int ClassExitUnread = 1; ///< some files or lines could not be read (listed; the rest used)
inline constexpr int ClassExitUsage = 2;
inline constexpr int ClassExitFailed = 3; ///< the folder could not be read, or a file not written

// Runs the terminal form: reads the folder, prints the tables to `out`,
// writes what was asked for; messages to `err`. Needs a QGuiApplication
// (the report's text and pictures).
int RunClassTool(const ClassCommand& command, std::ostream& out, std::ostream& err);

// --help's text.
std::string ClassHelpText();
