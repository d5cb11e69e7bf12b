// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Text that comes from or goes to the operating system, always as UTF-8 in
// the program. On Windows the system's own text is UTF-16: file names,
// environment variables and the command line are read and passed wide, so a
// folder such as C:\Users\Jiří\obr works whatever the ANSI code page is.

// A path from UTF-8 text, and back; byte for byte on POSIX systems.
std::filesystem::path PathFromUtf8(std::string_view text);
std::string PathToUtf8(const std::filesystem::path& path);

// An environment variable, or nothing when it is unset.
std::optional<std::string> EnvironmentVariable(const char* name);

// The command line's arguments after the program's name. On Windows they are
// read again from the wide command line; argv there is in the ANSI code page.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// The folder that holds the running program's executable; empty when unknown.
std::string ProgramFolder();

// Lets the console show UTF-8 output (Windows); nothing elsewhere.
void UseUtf8Console();
