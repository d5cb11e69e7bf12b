// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/CommandLine.h"

#include <filesystem>
#include <system_error>

#include "core/PictureFolderSearch.h"

namespace fs = std::filesystem;

// The first argument not understood stops the loop and returns Refuse at once, without looking at
// later arguments. --help and --version are only noted and resolved after the loop. So
// {"--version", "-h"} gives Help, {"--help", "x"} gives Refuse, and no arguments give Play. Both
// flags are set even when Help or Version wins.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments)
{
    CommandLine line;
    bool help = false;
    bool version = false;
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "-h") {
            help = true;
        } else if (argument == "--version") {
            version = true;
        } else if (argument == FindPicturesOption) {
            line.findPictures = true;
        } else if (argument == NoHistoryOption) {
            line.noHistory = true;
        } else {
            line.action = CommandLine::Action::Refuse;
            // Anything starting with '-', "-" included, counts as an option. "-x" gives "unknown
            // option '-x'" and "obr" gives "unexpected argument 'obr'".
            line.problem = argument.starts_with('-') ? "unknown option '" + argument + "'"
                                                     : "unexpected argument '" + argument + "'";
            return line;
        }
    }
    if (help)
        line.action = CommandLine::Action::Help;
    else if (version)
        line.action = CommandLine::Action::Version;
    return line;
}

// The folders --find-pictures searches, each system's own.
#ifdef _WIN32
#define SearchedFolders                                                                                                \
    "                     obr in the current folder;\n"                                                                \
    "                     %LOCALAPPDATA%\\Sorvita\\obr (your own);\n"                                                  \
    "                     %PROGRAMDATA%\\Sorvita\\obr (every user's);\n"                                               \
    "                     obr beside sorvita.exe (the demo).\n"                                                        \
    "                   The Start-menu entry starts the quiz this way."
// These are string literals, not strings, so that adjacent-literal concatenation can splice them
// between the raw-string pieces of UsageText. Their leading spaces align the text under the option
// descriptions.
#define HistoryFile                                                                                                    \
    "                   (%LOCALAPPDATA%\\sorvita\\history.sqlite; $SORVITA_HISTORY\n"                                  \
    "                   names another file)."
#else
// The same two macros for other systems, with the XDG folders in the order they are searched.
#define SearchedFolders                                                                                                \
    "                     obr in the current directory;\n"                                                             \
    "                     $XDG_DATA_HOME/sorvita/obr (~/.local/share/sorvita/obr);\n"                                  \
    "                     sorvita/obr under each folder of $XDG_DATA_DIRS\n"                                           \
    "                     (/usr/local/share, then /usr/share: the installed demo).\n"                                  \
    "                   The desktop menu entry starts the quiz this way."
#define HistoryFile                                                                                                    \
    "                   ($XDG_DATA_HOME/sorvita/history.sqlite, by default\n"                                          \
    "                   ~/.local/share/sorvita/history.sqlite; $SORVITA_HISTORY\n"                                     \
    "                   names another file)."
#endif

std::string UsageText()
{
    // The raw-string pieces and the macros concatenate at compile time into one literal.
    return R"(Usage: sorvita [--find-pictures] [--no-history]

A quiz that trains the recognition of 39 seeds of field crops from
photographs. Without options it plays the picture folder "obr" in the
current directory.

Options:
  --find-pictures  Play the first picture folder that exists among:
)" SearchedFolders R"(
  --no-history     Play without reading or writing the answers' history
)" HistoryFile R"(
  -h, --help       Show this text and exit.
  --version        Show the version and exit.

Exit status: 0; 2 when the command line is not understood.
The picture tool sorvita-pictures makes, checks and fills picture folders.
)";
}

std::string RefusalText(const CommandLine& line)
{
    // Gives, for example, "sorvita: unknown option '-x'; try 'sorvita --help'".
    return "sorvita: " + line.problem + "; try 'sorvita --help'";
}

std::string EnterFoundPictureFolder()
{
    // No folder, or a relative one, leaves the current directory unchanged and reports nothing.
    const auto folder = FindPictureFolder(ProcessSearchEnvironment());
    if (!folder || !folder->is_absolute())
        return {};
    std::error_code error;
    // The parent becomes the current directory, because the quiz opens its pictures as "obr/...".
    // The error_code overload reports failure instead of throwing.
    fs::current_path(folder->parent_path(), error);
    if (error)
        return "sorvita: cannot enter " + folder->parent_path().string() + ": " + error.message();
    return {};
}
