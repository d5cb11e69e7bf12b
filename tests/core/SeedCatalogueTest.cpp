// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "core/SeedCatalogue.h"

namespace {

// One parameter set: a seed and its four expected paths written with '/' separators. PrintTo makes
// a failing case print as "seed N" instead of the raw bytes of the struct.
struct PathCase {
    std::int32_t seed;
    PicturePaths paths;
    friend void PrintTo(const PathCase& c, std::ostream* os) { *os << "seed " << c.seed; }
};

class PicturePathRule : public ::testing::TestWithParam<PathCase> {};

// The paths below with this system's separator: obr\3\17.jpg on Windows.
PicturePaths OnThisSystem(PicturePaths paths)
{
    // Each '/' is replaced in place by PathSeparator, so on a system whose separator is '/' the
    // list comes back unchanged. The list is taken by value, so the caller's copy is left alone.
    for (std::string& path : paths)
        std::replace(path.begin(), path.end(), '/', PathSeparator);
    return paths;
}

TEST_P(PicturePathRule, NamesTheFourViews)
{
    // The cases cover a seed with all four views, seeds missing views 0 and 1 (4), view 2 (17) or
    // all three (21, 38). Views 0 and 1 share one placeholder file and view 2 has another, while
    // view 3 is the seed's own path in every case shown.
    EXPECT_EQ(SeedPicturePaths(GetParam().seed), OnThisSystem(GetParam().paths));
}

// The generator names each test after its seed, e.g. Seed17, so every listed seed must differ.
INSTANTIATE_TEST_SUITE_P(
    Seeds, PicturePathRule,
    ::testing::Values(PathCase{0, {"obr/0/0.jpg", "obr/1/0.jpg", "obr/2/0.jpg", "obr/3/0.jpg"}},
                      PathCase{5, {"obr/0/5.jpg", "obr/1/5.jpg", "obr/2/5.jpg", "obr/3/5.jpg"}},
                      PathCase{4, {"obr/neni.jpg", "obr/neni.jpg", "obr/2/4.jpg", "obr/3/4.jpg"}},
                      PathCase{17, {"obr/0/17.jpg", "obr/1/17.jpg", "obr/neni2.jpg", "obr/3/17.jpg"}},
                      PathCase{21, {"obr/neni.jpg", "obr/neni.jpg", "obr/neni2.jpg", "obr/3/21.jpg"}},
                      PathCase{38, {"obr/neni.jpg", "obr/neni.jpg", "obr/neni2.jpg", "obr/3/38.jpg"}}),
    [](const auto& info) { return "Seed" + std::to_string(info.param.seed); });

TEST(PicturePathRule, OnlyFlagValueOneMeansPresent)
{
    // The overload takes the flags directly: the second argument governs views 0 and 1 and the
    // third view 2. A flag of 2 or -1 gives the placeholder just as 0 would, so only exactly 1
    // yields the seed's own path.
    EXPECT_EQ(SeedPicturePaths(7, 2, 2),
              OnThisSystem({"obr/neni.jpg", "obr/neni.jpg", "obr/neni2.jpg", "obr/3/7.jpg"}));
    EXPECT_EQ(SeedPicturePaths(7, -1, 1), OnThisSystem({"obr/neni.jpg", "obr/neni.jpg", "obr/2/7.jpg", "obr/3/7.jpg"}));
}

TEST(SeedCatalogue, FlagsSelectTheDocumentedViews)
{
    // Every seed below SeedCount that is not listed here must have flag 1, so the loop checks for
    // exact values rather than zero versus nonzero.
    const std::set<int> without01{4, 6, 7, 8, 21, 23, 24, 26, 35, 38};
    const std::set<int> without2{17, 21, 23, 24, 25, 27, 28, 30, 31, 35, 36, 38};
    for (int seed = 0; seed < SeedCount; ++seed) {
        EXPECT_EQ(HasViews01[static_cast<std::size_t>(seed)], without01.count(seed) ? 0 : 1) << seed;
        EXPECT_EQ(HasView2[static_cast<std::size_t>(seed)], without2.count(seed) ? 0 : 1) << seed;
    }
}

// The picture tools ask which views to fill; the quiz answers by its paths.
TEST(SeedCatalogue, ShownViewsAreThoseWithTheSeedsOwnPath)
{
    for (int seed = 0; seed < SeedCount; ++seed) {
        const PicturePaths paths = SeedPicturePaths(seed);
        for (int view = 0; view < ViewCount; ++view) {
            const std::string own =
                OnThisSystem({"obr/" + std::to_string(view) + "/" + std::to_string(seed) + ".jpg", "", "", ""})[0];
            // A view counts as shown exactly when its path is the seed's own one rather than a
            // placeholder. The expected path is built through OnThisSystem on a list padded with
            // empty entries to fit PicturePaths, keeping only entry 0.
            EXPECT_EQ(QuizShowsView(seed, view), paths[static_cast<std::size_t>(view)] == own) << seed << " " << view;
        }
    }
    // Out-of-range seeds (-1, SeedCount) and views (-1, ViewCount) must all report false.
    for (const auto& [seed, view] : {std::pair{-1, 3}, {SeedCount, 3}, {0, -1}, {0, ViewCount}})
        EXPECT_FALSE(QuizShowsView(seed, view)) << seed << " " << view;
}

TEST(SeedCatalogue, PickListHoldsEveryNameOnce)
{
    EXPECT_EQ(PickListHigh, 38);
    EXPECT_EQ(PickList.front(), "Bob koňský");
    EXPECT_EQ(PickList.back(), "Žito seté");
    // Comparing as multisets checks that the pick list holds each seed name exactly as often as
    // SeedNames does, in whatever order.
    std::multiset<std::string_view> names(SeedNames.begin(), SeedNames.end());
    std::multiset<std::string_view> picks(PickList.begin(), PickList.end());
    EXPECT_EQ(names, picks);
    // 39 distinct names means no two seeds share a name, so a picked name stands for one seed.
    EXPECT_EQ(std::set<std::string_view>(SeedNames.begin(), SeedNames.end()).size(), 39u);

    // Any stray leading, trailing or doubled space would make a typed or picked name fail the
    // byte-for-byte comparison.
    for (std::string_view name : SeedNames) {
        EXPECT_FALSE(name.empty());
        EXPECT_NE(name.front(), ' ') << name;
        EXPECT_NE(name.back(), ' ') << name;
        EXPECT_EQ(name.find("  "), std::string_view::npos) << name;
    }
}

// Names are compared byte for byte, so every Czech letter must be the one
// precomposed UTF-8 character, never a base letter plus a combining mark.
TEST(SeedCatalogue, NamesArePrecomposedUtf8)
{
    // A decomposed spelling would begin with the plain ASCII base letter, so these exact byte
    // strings fail on it.
    EXPECT_EQ(SeedNames[30],
              "\xC5\x98"
              "epka olejn\xC3\xA1"); // Řepka olejná
    EXPECT_EQ(SeedNames[2],
              "\xC4\x8C"
              "irok cukrov\xC3\xBD"); // Čirok cukrový
    for (std::string_view name : SeedNames)
        EXPECT_EQ(name.find('\xCC'), std::string_view::npos) << name; // U+0300..U+033F
}

} // namespace
