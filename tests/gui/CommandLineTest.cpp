// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gui/CommandLine.h"

namespace {

using Action = CommandLine::Action;

// One command line and what parsing it must give; refusal is compared only when the expected
// action is Refuse.
struct LineCase {
    std::vector<std::string> arguments;
    Action action;
    bool findPictures;
    std::string refusal; ///< the whole line printed for a refusal
    // Lets GoogleTest name a failing case by its arguments, each in brackets, so {"--help", "-x"}
    // prints as [--help][-x] and an empty argument shows as [].
    friend void PrintTo(const LineCase& c, std::ostream* os)
    {
        for (const std::string& a : c.arguments)
            *os << "[" << a << "]";
    }
};

class CommandLineRule : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLineRule, ParsesTheArguments)
{
    const LineCase& c = GetParam();
    const CommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.findPictures, c.findPictures);
    // Other actions carry no refusal line, so their expected text is left empty and never
    // compared.
    if (c.action == Action::Refuse) {
        EXPECT_EQ(RefusalText(line), c.refusal);
    }
}

// The cases show that --help wins over --version in that order, that --find-pictures is kept
// alongside --version and may repeat, and that any unknown option or bare argument refuses the
// whole line, even one after --help.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineRule,
    ::testing::Values(
        LineCase{{}, Action::Play, false, ""}, LineCase{{"--find-pictures"}, Action::Play, true, ""},
        LineCase{{"--find-pictures", "--find-pictures"}, Action::Play, true, ""},
        LineCase{{"--help"}, Action::Help, false, ""}, LineCase{{"-h"}, Action::Help, false, ""},
        LineCase{{"--version"}, Action::Version, false, ""}, LineCase{{"--version", "--help"}, Action::Help, false, ""},
        LineCase{{"--find-pictures", "--version"}, Action::Version, true, ""},
        LineCase{{"--find"}, Action::Refuse, false, "sorvita: unknown option '--find'; try 'sorvita --help'"},
        LineCase{{"--help", "-x"}, Action::Refuse, false, "sorvita: unknown option '-x'; try 'sorvita --help'"},
        LineCase{{"obr"}, Action::Refuse, false, "sorvita: unexpected argument 'obr'; try 'sorvita --help'"},
        LineCase{{""}, Action::Refuse, false, "sorvita: unexpected argument ''; try 'sorvita --help'"},
        // Qt's own options are not passed on: the program takes no command line of Qt's.
        LineCase{{"-platform", "offscreen"},
                 Action::Refuse,
                 false,
                 "sorvita: unknown option '-platform'; try 'sorvita --help'"}));

// The usage must mention each option, each picture folder place and the exit statuses.
TEST(CommandLineRule, UsageNamesEveryOptionAndPlace)
{
    const std::string usage = UsageText();
    for (const char* text : {"--find-pictures", "--help", "--version", "$XDG_DATA_HOME/sorvita/obr",
                             "~/.local/share/sorvita/obr", "$XDG_DATA_DIRS", "Exit status"})
        EXPECT_NE(usage.find(text), std::string::npos) << text;
    // The usage must end with a newline so that printing it leaves the terminal on a fresh line.
    EXPECT_EQ(usage.back(), '\n');
}

} // namespace
