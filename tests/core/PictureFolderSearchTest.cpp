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
#include "core/SystemText.h"

namespace fs = std::filesystem;

namespace {

using Text = std::optional<std::string>;

// PrintTo makes a failure print only the case name, not the struct's bytes. The set holds paths as
// strings in the form `name` builds in the test.
struct SearchCase {
    const char* name;
    // By position, the first three fields are the home, data home and data-dirs list that the Xdg
    // cases vary. The next three give the user, all-users and program folders read under Windows.
    PictureSearchEnvironment environment;
    std::set<std::string> folders; ///< the folders that exist
    Text found;                    ///< the folder played, or nothing
    // Defaults to Xdg, so the first suite leaves it out.
    FolderConvention convention = FolderConvention::Xdg;
    friend void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }
};

class PictureFolderChoice : public ::testing::TestWithParam<SearchCase> {};

TEST_P(PictureFolderChoice, PlaysTheFirstFolderThatExists)
{
    const SearchCase& c = GetParam();
    // The convention is copied from the case into a local environment, because the environment
    // literals in the tables do not set it.
    PictureSearchEnvironment environment = c.environment;
    environment.convention = c.convention;
    // Windows paths keep their backslashes on either system.
    const auto name = [&](const fs::path& path) {
        return c.convention == FolderConvention::Windows ? PathToUtf8(path) : path.generic_string();
    };
    // The lambda stands in for the existence check. Each case has several existing folders, so the
    // result shows which candidate FindPictureFolder tries first and that it stops at the first
    // one accepted.
    const auto found = FindPictureFolder(environment, [&](const fs::path& path) {
        // "/home/eva" has no drive on Windows: relative by that system's rules.
        if (c.convention == FolderConvention::Xdg && !name(path).starts_with('/')) {
            // Under Xdg, "obr" in the current folder is the only relative candidate allowed. A
            // probe of "data/sorvita/obr" or ".local/share/sorvita/obr" fails here even though
            // that path is in the set.
            EXPECT_EQ(path, "obr");
        }
        return c.folders.count(name(path)) > 0;
    });
    // The result is compared as a string in the same form, so a Windows result must match its
    // backslashes byte for byte.
    EXPECT_EQ(found ? std::optional(name(*found)) : std::nullopt, c.found);
}

// A home with no data home or data dirs, so every default applies. Everywhere contains all four
// default candidates, which shows the current folder wins over all of them.
const PictureSearchEnvironment Plain{"/home/eva", std::nullopt, std::nullopt};
const std::set<std::string> Everywhere{"obr", "/home/eva/.local/share/sorvita/obr", "/usr/local/share/sorvita/obr",
                                       "/usr/share/sorvita/obr"};

// Xdg order: "obr", then the user data folder, then each data dir. The user folder is data
// home/sorvita/obr, or home/.local/share/sorvita/obr when data home is unset, empty or relative.
// The data dirs default to /usr/local/share then /usr/share. A missing or empty home gives no user
// folder rather than one under "/". A data-dirs list is split on ':' and read in order. Its
// trailing '/' adds no second separator, empty or relative entries are skipped, and once a list is
// given the defaults are not searched.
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

// The Xdg fields are unset and the last three are absolute Windows folders. The user path holds
// non-ASCII letters, so the UTF-8 conversion is exercised.
const PictureSearchEnvironment OnWindows{std::nullopt,      std::nullopt,
                                         std::nullopt,      "C:\\Users\\Jiří\\AppData\\Local",
                                         "C:\\ProgramData", "C:\\Users\\Jiří\\AppData\\Local\\Programs\\Sorvita"};
const std::string WindowsUser = "C:\\Users\\Jiří\\AppData\\Local\\Sorvita\\obr";
const std::string WindowsShared = "C:\\ProgramData\\Sorvita\\obr";
const std::string WindowsDemo = "C:\\Users\\Jiří\\AppData\\Local\\Programs\\Sorvita\\obr";
constexpr auto Windows = FolderConvention::Windows;

// Windows order: current folder, user, all-users, then the folder beside the program. The program
// folder name here is capitalized, unlike Xdg. A relative or empty variable is skipped, so no
// "\Sorvita\obr" is built from "". A trailing separator is dropped while the slashes already given
// stay, and "E:\\" yields "E:\\Sorvita\\obr". A network share counts as absolute. Home and the Xdg
// variables are not read at all.
INSTANTIATE_TEST_SUITE_P(
    Windows, PictureFolderChoice,
    ::testing::Values(
        SearchCase{"CurrentFolderFirst", OnWindows, {"obr", WindowsUser, WindowsShared, WindowsDemo}, "obr", Windows},
        SearchCase{
            "UserFolderWithCzechLetters", OnWindows, {WindowsUser, WindowsShared, WindowsDemo}, WindowsUser, Windows},
        SearchCase{"AllUsersFolderBeforeTheDemo", OnWindows, {WindowsShared, WindowsDemo}, WindowsShared, Windows},
        SearchCase{"DemoBesideTheProgramLast", OnWindows, {WindowsDemo}, WindowsDemo, Windows},
        SearchCase{"NoneExists", OnWindows, {}, std::nullopt, Windows},
        SearchCase{"RelativeAndEmptyVariablesIgnored",
                   {std::nullopt, std::nullopt, std::nullopt, "AppData", "", "C:\\Sorvita"},
                   {"AppData\\Sorvita\\obr", "\\Sorvita\\obr", "C:\\Sorvita\\obr"},
                   "C:\\Sorvita\\obr",
                   Windows},
        SearchCase{"TrailingSeparatorsAndSlashes",
                   {std::nullopt, std::nullopt, std::nullopt, "D:/Profiles/eva/", "E:\\", std::nullopt},
                   {"E:\\Sorvita\\obr", "D:/Profiles/eva\\Sorvita\\obr"},
                   "D:/Profiles/eva\\Sorvita\\obr",
                   Windows},
        SearchCase{"NetworkShareForTheLab",
                   {std::nullopt, std::nullopt, std::nullopt, std::nullopt, "\\\\school\\lab", std::nullopt},
                   {"\\\\school\\lab\\Sorvita\\obr"},
                   "\\\\school\\lab\\Sorvita\\obr",
                   Windows},
        SearchCase{"XdgVariablesNotRead",
                   {"C:\\Users\\eva", "C:\\Data", "C:\\Share", std::nullopt, std::nullopt, std::nullopt},
                   {"C:\\Data\\sorvita\\obr", "C:\\Share\\sorvita\\obr", "C:\\Users\\eva\\.local\\share\\sorvita\\obr"},
                   std::nullopt,
                   Windows}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PictureFolderChoice, SearchesInTheStatedOrder)
{
    PictureSearchEnvironment windows = OnWindows;
    windows.convention = FolderConvention::Windows;
    std::vector<std::string> windowsNames;
    // PictureFolderCandidates lists every candidate in search order, whether or not it exists.
    for (const fs::path& candidate : PictureFolderCandidates(windows))
        windowsNames.push_back(PathToUtf8(candidate));
    EXPECT_EQ(windowsNames, (std::vector<std::string>{"obr", WindowsUser, WindowsShared, WindowsDemo}));
    // UserPictureFolder returns the user candidate alone, the second entry of the list above.
    EXPECT_EQ(PathToUtf8(UserPictureFolder(windows)), WindowsUser);

    PictureSearchEnvironment xdg{"/home/eva", std::nullopt, "/a:/b"};
    xdg.convention = FolderConvention::Xdg;
    // With a data-dirs list given, /usr/local/share and /usr/share do not appear.
    const auto candidates = PictureFolderCandidates(xdg);
    std::vector<std::string> names;
    names.reserve(candidates.size());
    for (const fs::path& candidate : candidates)
        names.push_back(candidate.generic_string());
    EXPECT_EQ(
        names,
        (std::vector<std::string>{"obr", "/home/eva/.local/share/sorvita/obr", "/a/sorvita/obr", "/b/sorvita/obr"}));
}

// Real folders under this system's own rules, in folders named with Czech
// letters: a file named obr is no picture folder, an empty folder is one.
TEST(PictureFolderChoice, OnDisk)
{
    // Another build may run this test at the same moment.
    const fs::path root =
        fs::temp_directory_path() / PathFromUtf8("sorvita-search-Jiří-" + std::to_string(std::random_device{}()));
    // The names hold non-ASCII letters. PathFromUtf8 turns the UTF-8 text into a native path, so
    // the folders can be created on both systems.
    const fs::path home = root / PathFromUtf8("domů");
    const fs::path lab = root / PathFromUtf8("učebna");
#ifdef _WIN32
    // Lowercase under Xdg, capitalized under Windows, matching the candidate names the suites
    // above expect.
    const fs::path program = "Sorvita";
    // The user folder is home, the all-users folder is lab, and the program folder is a path that
    // does not exist.
    const PictureSearchEnvironment environment{std::nullopt,     std::nullopt,    std::nullopt,
                                               PathToUtf8(home), PathToUtf8(lab), PathToUtf8(root / "missing")};
#else
    const fs::path program = "sorvita";
    // Home is unset and data home points to home. The data-dirs list puts a missing folder before
    // lab, so one absent candidate is tried and passed over.
    const PictureSearchEnvironment environment{std::nullopt, PathToUtf8(home),
                                               PathToUtf8(root / "missing") + ":" + PathToUtf8(lab)};
#endif
    // The user candidate's parent exists, but its "obr" is written as a file just below. Only lab
    // holds a real "obr" folder.
    fs::create_directories(home / program);
    fs::create_directories(lab / program / "obr");
    std::ofstream(home / program / "obr") << "not a folder";

    EXPECT_FALSE(IsFolder(home / program / "obr"));
    // Rejecting "obr" keeps a stray folder of that name in the working directory from deciding the
    // result. IsFolder then rejects the file, so the search moves past the user candidate to lab.
    EXPECT_EQ(FindPictureFolder(environment, [](const fs::path& path) { return path != "obr" && IsFolder(path); }),
              lab / program / "obr");
    // The random suffix in root keeps parallel runs apart, and remove_all deletes everything this
    // test created.
    fs::remove_all(root);
}

} // namespace
