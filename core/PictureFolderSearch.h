// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Where the picture folder is looked for when the program is asked to find
// one (the menu entry does): the first of these that exists is played.
// On Linux and the like (the XDG base directories):
//   1. obr in the current directory: a class folder the program is started in;
//   2. $XDG_DATA_HOME/sorvita/obr, ~/.local/share/sorvita/obr by default: the
//      user's own photographs;
//   3. sorvita/obr under each folder of $XDG_DATA_DIRS in turn, by default
//      /usr/local/share then /usr/share: a lab's folder, then the installed demo.
// Relative folders in the variables are ignored, as the XDG base directory
// rules ask; an unset or empty variable takes its default.
// On Windows:
//   1. obr in the current folder;
//   2. %LOCALAPPDATA%\Sorvita\obr: the user's own photographs;
//   3. %PROGRAMDATA%\Sorvita\obr: a folder for every user of the computer;
//   4. obr beside the program: the demo that comes with it.
// A variable that names no absolute folder (C:\..., \\server\share) is
// ignored there.
// Both rule sets are pure functions of the variables, so each is tested on
// either system. Paths are UTF-8 (core/SystemText.h).

enum class FolderConvention {
    Xdg,     ///< the XDG base directories
    Windows, ///< the Windows folders
};

#ifdef _WIN32
inline constexpr FolderConvention NativeFolderConvention = FolderConvention::Windows;
#else
inline constexpr FolderConvention NativeFolderConvention = FolderConvention::Xdg;
#endif

// The variables the search reads; nothing for an unset one.
struct PictureSearchEnvironment {
    std::optional<std::string> home;                      ///< HOME
    std::optional<std::string> xdgDataHome;               ///< XDG_DATA_HOME
    std::optional<std::string> xdgDataDirs;               ///< XDG_DATA_DIRS
    std::optional<std::string> localAppData{};            ///< LOCALAPPDATA (Windows)
    std::optional<std::string> programData{};             ///< PROGRAMDATA (Windows)
    std::optional<std::string> programFolder{};           ///< the folder of the running program (Windows)
    FolderConvention convention = NativeFolderConvention; ///< which rules apply
};

// The variables as this process has them.
PictureSearchEnvironment ProcessSearchEnvironment();

// The user's own picture folder, $XDG_DATA_HOME/sorvita/obr
// (%LOCALAPPDATA%\Sorvita\obr on Windows); empty when the variables name no
// absolute folder.
std::filesystem::path UserPictureFolder(const PictureSearchEnvironment& environment);

// Every place searched, in order; the first is the relative "obr".
std::vector<std::filesystem::path> PictureFolderCandidates(const PictureSearchEnvironment& environment);

// Whether a path names a folder (a link to one counts); false on any error.
bool IsFolder(const std::filesystem::path& path);

using FolderTest = std::function<bool(const std::filesystem::path&)>;

// The first candidate that is a folder, or nothing. A folder is taken as it
// is: what it holds is not looked at.
std::optional<std::filesystem::path> FindPictureFolder(const PictureSearchEnvironment& environment,
                                                       const FolderTest& isFolder = IsFolder);
