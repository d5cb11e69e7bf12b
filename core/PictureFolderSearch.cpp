// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/PictureFolderSearch.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include "core/SeedCatalogue.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view DefaultDataDirs = "/usr/local/share:/usr/share";
constexpr std::string_view ProgramFolder = "sorvita";

std::optional<std::string> Variable(const char* name)
{
    const char* value = std::getenv(name);
    if (!value)
        return std::nullopt;
    return std::string(value);
}

// A variable's folder when it names an absolute one.
std::optional<fs::path> AbsoluteFolder(const std::optional<std::string>& value)
{
    if (!value || value->empty())
        return std::nullopt;
    fs::path folder(*value);
    if (!folder.is_absolute())
        return std::nullopt;
    return folder;
}

fs::path PictureFolderIn(const fs::path& dataFolder)
{
    return dataFolder / ProgramFolder / PictureFolder;
}

std::vector<fs::path> DataDirs(const std::optional<std::string>& value)
{
    const std::string_view list = value && !value->empty() ? std::string_view(*value) : DefaultDataDirs;
    std::vector<fs::path> folders;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(':', start), list.size());
        if (auto folder = AbsoluteFolder(std::string(list.substr(start, end - start))))
            folders.push_back(*folder);
        start = end + 1;
    }
    return folders;
}

} // namespace

PictureSearchEnvironment ProcessSearchEnvironment()
{
    return {Variable("HOME"), Variable("XDG_DATA_HOME"), Variable("XDG_DATA_DIRS")};
}

fs::path UserPictureFolder(const PictureSearchEnvironment& environment)
{
    if (auto dataHome = AbsoluteFolder(environment.xdgDataHome))
        return PictureFolderIn(*dataHome);
    if (auto home = AbsoluteFolder(environment.home))
        return PictureFolderIn(*home / ".local" / "share");
    return {};
}

std::vector<fs::path> PictureFolderCandidates(const PictureSearchEnvironment& environment)
{
    std::vector<fs::path> candidates{fs::path(PictureFolder)};
    if (fs::path user = UserPictureFolder(environment); !user.empty())
        candidates.push_back(user);
    for (const fs::path& dataFolder : DataDirs(environment.xdgDataDirs))
        candidates.push_back(PictureFolderIn(dataFolder));
    return candidates;
}

bool IsFolder(const fs::path& path)
{
    std::error_code error;
    return fs::is_directory(path, error);
}

std::optional<fs::path> FindPictureFolder(const PictureSearchEnvironment& environment, const FolderTest& isFolder)
{
    for (const fs::path& candidate : PictureFolderCandidates(environment))
        if (isFolder(candidate))
            return candidate;
    return std::nullopt;
}
