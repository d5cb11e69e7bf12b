// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/PictureFolderSearch.h"

namespace fs = std::filesystem;

namespace {

using Text = std::optional<std::string>;

struct SearchCase {
    const char* name;
    PictureSearchEnvironment environment;
    std::set<std::string> folders; ///< the folders that exist
    Text found;                    ///< the folder played, or nothing
    friend void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }
};

class PictureFolderChoice : public ::testing::TestWithParam<SearchCase> {};

TEST_P(PictureFolderChoice, PlaysTheFirstFolderThatExists)
{
    const SearchCase& c = GetParam();
    const auto found = FindPictureFolder(c.environment, [&](const fs::path& path) {
        if (path.is_relative()) {
            EXPECT_EQ(path, "obr");
        }
        return c.folders.count(path.generic_string()) > 0;
    });
    EXPECT_EQ(found ? std::optional(found->generic_string()) : std::nullopt, c.found);
}

const PictureSearchEnvironment Plain{"/home/eva", std::nullopt, std::nullopt};
const std::set<std::string> Everywhere{"obr", "/home/eva/.local/share/sorvita/obr", "/usr/local/share/sorvita/obr",
                                       "/usr/share/sorvita/obr"};

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureFolderChoice,
    ::testing::Values(SearchCase{"CurrentFolderFirst", Plain, Everywhere, "obr"},
                      SearchCase{"UserFolderBeforeTheSystems",
                                 Plain,
                                 {"/home/eva/.local/share/sorvita/obr", "/usr/share/sorvita/obr"},
                                 "/home/eva/.local/share/sorvita/obr"},
                      SearchCase{"LocalBeforeDistribution",
                                 Plain,
                                 {"/usr/local/share/sorvita/obr", "/usr/share/sorvita/obr"},
                                 "/usr/local/share/sorvita/obr"},
                      SearchCase{"InstalledDemoLast", Plain, {"/usr/share/sorvita/obr"}, "/usr/share/sorvita/obr"},
                      SearchCase{"NoneExists", Plain, {}, std::nullopt},
                      SearchCase{"DataHomeReplacesTheDefault",
                                 {"/home/eva", "/data/eva", std::nullopt},
                                 {"/home/eva/.local/share/sorvita/obr", "/data/eva/sorvita/obr"},
                                 "/data/eva/sorvita/obr"},
                      SearchCase{"EmptyDataHomeTakesTheDefault",
                                 {"/home/eva", "", std::nullopt},
                                 {"/home/eva/.local/share/sorvita/obr"},
                                 "/home/eva/.local/share/sorvita/obr"},
                      SearchCase{"RelativeDataHomeIgnored",
                                 {"/home/eva", "data", std::nullopt},
                                 {"data/sorvita/obr", "/home/eva/.local/share/sorvita/obr"},
                                 "/home/eva/.local/share/sorvita/obr"},
                      SearchCase{"NoHomeNoUserFolder",
                                 {std::nullopt, std::nullopt, std::nullopt},
                                 {"/.local/share/sorvita/obr", "/usr/share/sorvita/obr"},
                                 "/usr/share/sorvita/obr"},
                      SearchCase{"EmptyHomeNoUserFolder",
                                 {"", std::nullopt, std::nullopt},
                                 {"/.local/share/sorvita/obr", ".local/share/sorvita/obr"},
                                 std::nullopt},
                      SearchCase{"DataHomeWithoutHome",
                                 {std::nullopt, "/data/eva", std::nullopt},
                                 {"/data/eva/sorvita/obr"},
                                 "/data/eva/sorvita/obr"},
                      SearchCase{"DataDirsInTheirOrder",
                                 {"/home/eva", std::nullopt, "/opt/lab/share:/srv/share/"},
                                 {"/opt/lab/share/sorvita/obr", "/srv/share/sorvita/obr"},
                                 "/opt/lab/share/sorvita/obr"},
                      SearchCase{"DataDirsReplaceTheDefaults",
                                 {"/home/eva", std::nullopt, "/srv/share"},
                                 {"/usr/share/sorvita/obr"},
                                 std::nullopt},
                      SearchCase{"EmptyDataDirsTakeTheDefaults",
                                 {"/home/eva", std::nullopt, ""},
                                 {"/usr/share/sorvita/obr"},
                                 "/usr/share/sorvita/obr"},
                      SearchCase{"EmptyAndRelativeEntriesSkipped",
                                 {"/home/eva", std::nullopt, "::share:/srv/share:"},
                                 {"share/sorvita/obr", "/srv/share/sorvita/obr"},
                                 "/srv/share/sorvita/obr"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PictureFolderChoice, SearchesInTheStatedOrder)
{
    const auto candidates = PictureFolderCandidates({"/home/eva", std::nullopt, "/a:/b"});
    std::vector<std::string> names;
    names.reserve(candidates.size());
    for (const fs::path& candidate : candidates)
        names.push_back(candidate.generic_string());
    EXPECT_EQ(
        names,
        (std::vector<std::string>{"obr", "/home/eva/.local/share/sorvita/obr", "/a/sorvita/obr", "/b/sorvita/obr"}));
}

// Real folders: a file named obr is no picture folder, an empty folder is one.
TEST(PictureFolderChoice, OnDisk)
{
    // Another build may run this test at the same moment.
    const fs::path root = fs::temp_directory_path() / ("sorvita-search-" + std::to_string(std::random_device{}()));
    fs::create_directories(root / "home" / "sorvita");
    fs::create_directories(root / "lab" / "sorvita" / "obr");
    std::ofstream(root / "home" / "sorvita" / "obr") << "not a folder";
    const PictureSearchEnvironment environment{std::nullopt, (root / "home").string(),
                                               (root / "missing").string() + ":" + (root / "lab").string()};

    EXPECT_FALSE(IsFolder(root / "home" / "sorvita" / "obr"));
    EXPECT_EQ(FindPictureFolder(environment, [](const fs::path& path) { return path != "obr" && IsFolder(path); }),
              root / "lab" / "sorvita" / "obr");
    fs::remove_all(root);
}

} // namespace
