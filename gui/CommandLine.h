// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The program's command line. Started without arguments it plays the picture
// folder of the current directory; everything else is an addition for
// desktop menus and terminals, and none of it needs a display.

inline constexpr std::string_view FindPicturesOption = "--find-pictures";
inline constexpr std::string_view NoHistoryOption = "--no-history";

struct CommandLine {
    enum class Action {
        Play,    ///< start the quiz
        Help,    ///< print the usage text
        Version, ///< print the version
        Refuse,  ///< an argument not understood: `problem` says which
    };
    Action action = Action::Play;
    bool findPictures = false; ///< search for the picture folder before playing
    bool noHistory = false;    ///< neither read nor write the answers' history
    std::string problem;
};

// `arguments` without the program name. Any argument not understood refuses
// the whole line; otherwise --help wins over --version, and both over playing.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The --help text, ending in a newline.
std::string UsageText();

// The one line for a refused command line, without its newline.
std::string RefusalText(const CommandLine& line);

// For --find-pictures: makes the found picture folder's parent the current
// directory, so the quiz reads "obr/..." from it. Leaves the current directory
// alone when the folder is the current directory's own obr or none is found.
// Returns a line to tell the user when the folder found cannot be entered.
std::string EnterFoundPictureFolder();
