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
//   1. obr in the current directory: a class folder the program is started in;
//   2. $XDG_DATA_HOME/sorvita/obr, ~/.local/share/sorvita/obr by default: the
//      user's own photographs;
//   3. sorvita/obr under each folder of $XDG_DATA_DIRS in turn, by default
//      /usr/local/share then /usr/share: a lab's folder, then the installed demo.
// Relative folders in the variables are ignored, as the XDG base directory
// rules ask; an unset or empty variable takes its default.

// The variables the search reads; nothing for an unset one.
struct PictureSearchEnvironment {
    std::optional<std::string> home;        ///< HOME
    std::optional<std::string> xdgDataHome; ///< XDG_DATA_HOME
    std::optional<std::string> xdgDataDirs; ///< XDG_DATA_DIRS
};

// The variables as this process has them.
PictureSearchEnvironment ProcessSearchEnvironment();

// The user's own picture folder, $XDG_DATA_HOME/sorvita/obr; empty when neither
// XDG_DATA_HOME nor HOME names an absolute folder.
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
