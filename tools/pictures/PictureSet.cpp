// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/pictures/PictureSet.h"

#include <algorithm>

namespace {

// Builds the list seed by seed, view by view, in the order the quiz asks for its files. A view the
// quiz does not show maps through ViewFile to a shared placeholder path. The linear search keeps
// each path only at its first occurrence, and a placeholder is recorded with seed -1.
std::vector<ExpectedPicture> Collect()
{
    std::vector<ExpectedPicture> list;
    for (int seed = 0; seed < SeedCount; ++seed) {
        for (int view = 0; view < ViewCount; ++view) {
            const std::string path = ViewFile(seed, view);
            const bool placeholder = !QuizShowsView(seed, view);
            const auto same = [&path](const ExpectedPicture& e) { return e.path == path; };
            if (std::none_of(list.begin(), list.end(), same))
                list.push_back({path, placeholder ? -1 : seed, view});
        }
    }
    return list;
}

} // namespace

std::string ViewFile(int seed, int view)
{
    const std::string prefix = std::string(PictureFolder) + PathSeparator;
    // Strips the picture-folder prefix and its separator from the path the quiz reads, then turns
    // the system separator into '/'. This requires every SeedPicturePaths entry to start with that
    // prefix.
    std::string path = SeedPicturePaths(seed)[static_cast<std::size_t>(view)].substr(prefix.size());
    std::replace(path.begin(), path.end(), PathSeparator, '/');
    return path;
}

const std::vector<ExpectedPicture>& ExpectedPictures()
{
    // A function-local static: Collect runs once, on the first call, and later calls return the
    // same list.
    static const std::vector<ExpectedPicture> list = Collect();
    return list;
}

std::string SeedLabel(int seed)
{
    return "seed " + std::to_string(seed) + " (" + std::string(SeedNames[static_cast<std::size_t>(seed)]) + ")";
}
