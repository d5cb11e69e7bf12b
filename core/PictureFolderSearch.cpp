// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/PictureFolderSearch.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <initializer_list>
#include <string_view>
#include <system_error>

#include "core/SeedCatalogue.h"
#include "core/SystemText.h"

namespace fs = std::filesystem;

namespace {

// Used when XDG_DATA_DIRS is unset or empty, and searched left to right.
constexpr std::string_view DefaultDataDirs = "/usr/local/share:/usr/share";
constexpr std::string_view XdgProgramFolder = "sorvita";
constexpr std::string_view WindowsProgramFolder = "Sorvita";

// Absolute by each system's rules, whichever system runs the search.
bool IsAbsolute(std::string_view folder, FolderConvention convention)
{
    // Under the XDG rules, only a leading slash makes a folder absolute.
    if (convention == FolderConvention::Xdg)
        return folder.starts_with('/');
    const auto separator = [](char c) { return c == '\\' || c == '/'; };
    // A drive path needs a letter, a colon and a separator: "C:\data" passes, while the
    // drive-relative "C:data" and a bare "C:" do not.
    const bool drive = folder.size() >= 3 && std::isalpha(static_cast<unsigned char>(folder[0])) != 0
        && folder[1] == ':' && separator(folder[2]);
    // A share needs exactly two leading separators and then a name, as in "\\server\share". Three
    // leading separators fail the third test.
    const bool share = folder.size() >= 3 && separator(folder[0]) && separator(folder[1]) && !separator(folder[2]);
    return drive || share;
}

// A variable's folder when it names an absolute one.
std::optional<std::string> AbsoluteFolder(const std::optional<std::string>& value, FolderConvention convention)
{
    // An empty or relative value is treated like an unset one, so callers fall through to their
    // next choice.
    if (!value || value->empty() || !IsAbsolute(*value, convention))
        return std::nullopt;
    return *value;
}

// folder/name/..., each system with its own separator.
fs::path Joined(std::string folder, std::initializer_list<std::string_view> names, FolderConvention convention)
{
    const char separator = convention == FolderConvention::Windows ? '\\' : '/';
    // Trailing separators are dropped so that the join adds exactly one: "/usr/share/" gives
    // "/usr/share/sorvita/obr". Under the Windows rules a trailing '/' is dropped too, and '\' is
    // added in its place.
    while (folder.size() > 1 && (folder.back() == separator || folder.back() == '/'))
        folder.pop_back();
    for (std::string_view name : names) {
        folder += separator;
        folder += name;
    }
    return PathFromUtf8(folder);
}

fs::path PictureFolderIn(const std::string& dataFolder)
{
    return Joined(dataFolder, {XdgProgramFolder, PictureFolder}, FolderConvention::Xdg);
}

std::vector<std::string> DataDirs(const std::optional<std::string>& value)
{
    const std::string_view list = value && !value->empty() ? std::string_view(*value) : DefaultDataDirs;
    std::vector<std::string> folders;
    std::size_t start = 0;
    // The test is <= so that the last entry is also visited. Empty entries fail IsAbsolute and are
    // skipped. For "/a::b:", only "/a" is kept: "", "b" and the trailing "" are all dropped.
    while (start <= list.size()) {
        // With no colon left, find gives npos, and min clamps it to the end of the list.
        const std::size_t end = std::min(list.find(':', start), list.size());
        const std::string_view entry = list.substr(start, end - start);
        if (IsAbsolute(entry, FolderConvention::Xdg))
            folders.emplace_back(entry);
        start = end + 1;
    }
    return folders;
}

fs::path WindowsPictureFolderIn(const std::optional<std::string>& variable)
{
    if (auto folder = AbsoluteFolder(variable, FolderConvention::Windows))
        return Joined(*folder, {WindowsProgramFolder, PictureFolder}, FolderConvention::Windows);
    // An empty path means no folder, and the callers test for it with empty().
    return {};
}

} // namespace

PictureSearchEnvironment ProcessSearchEnvironment()
{
    // HOME and the XDG variables are read on every system. The Windows variables are read only
    // when the native convention is Windows.
    PictureSearchEnvironment environment{EnvironmentVariable("HOME"), EnvironmentVariable("XDG_DATA_HOME"),
                                         EnvironmentVariable("XDG_DATA_DIRS")};
    if (environment.convention == FolderConvention::Windows) {
        environment.localAppData = EnvironmentVariable("LOCALAPPDATA");
        environment.programData = EnvironmentVariable("PROGRAMDATA");
        // An empty result from ProgramFolder leaves programFolder unset.
        if (std::string folder = ProgramFolder(); !folder.empty())
            environment.programFolder = folder;
    }
    return environment;
}

fs::path UserPictureFolder(const PictureSearchEnvironment& environment)
{
    if (environment.convention == FolderConvention::Windows)
        return WindowsPictureFolderIn(environment.localAppData);
    // XDG_DATA_HOME comes first. A relative or empty one falls back to HOME/.local/share.
    if (auto dataHome = AbsoluteFolder(environment.xdgDataHome, FolderConvention::Xdg))
        return PictureFolderIn(*dataHome);
    if (auto home = AbsoluteFolder(environment.home, FolderConvention::Xdg))
        return Joined(*home, {".local", "share", XdgProgramFolder, PictureFolder}, FolderConvention::Xdg);
    return {};
}

std::vector<fs::path> PictureFolderCandidates(const PictureSearchEnvironment& environment)
{
    // The relative "obr" is resolved against the current directory only when it is tested.
    std::vector<fs::path> candidates{fs::path(PictureFolder)};
    if (fs::path user = UserPictureFolder(environment); !user.empty())
        candidates.push_back(user);
    if (environment.convention == FolderConvention::Windows) {
        if (fs::path shared = WindowsPictureFolderIn(environment.programData); !shared.empty())
            candidates.push_back(shared);
        if (auto program = AbsoluteFolder(environment.programFolder, FolderConvention::Windows))
            candidates.push_back(Joined(*program, {PictureFolder}, FolderConvention::Windows));
        // Windows returns here, so XDG_DATA_DIRS never adds candidates under those rules.
        return candidates;
    }
    for (const std::string& dataFolder : DataDirs(environment.xdgDataDirs))
        candidates.push_back(PictureFolderIn(dataFolder));
    return candidates;
}

bool IsFolder(const fs::path& path)
{
    std::error_code error;
    // The error_code overload reports failures in error instead of throwing, and is_directory then
    // returns false.
    return fs::is_directory(path, error);
}

std::optional<fs::path> FindPictureFolder(const PictureSearchEnvironment& environment, const FolderTest& isFolder)
{
    // The candidates are rebuilt on each call and tested in order; the first folder wins. A
    // candidate listed twice is simply tested twice.
    for (const fs::path& candidate : PictureFolderCandidates(environment))
        if (isFolder(candidate))
            return candidate;
    return std::nullopt;
}
