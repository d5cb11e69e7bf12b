// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/SeedCatalogue.h"

// Indexed by seed number, the number that history answers use and that names each seed's picture
// files (view folder, then number.jpg), so an entry's place here must not move; the rows of
// HasViews01 and HasView2 are indexed the same way, and PickList holds these same names in display
// order.
const std::array<std::string_view, SeedCount> SeedNames = {
    "Bob koňský",                     // 0
    "Cizrna beraní",                  // 1
    "Čirok cukrový",                  // 2
    "Čočka jedlá",                    // 3
    "Čočka loupaná",                  // 4
    "Fazol obecný",                   // 5
    "Hrách dřeňový",                  // 6
    "Hrách setý polní zelenosemenný", // 7
    "Hrách setý polní žlutosemenný",  // 8
    "Hrách setý rolní peluška",       // 9
    "Ječmen dvouřadý",                // 10
    "Ječmen víceřadý",                // 11
    "Kukuřice koňský zub",            // 12
    "Kukuřice obecná",                // 13
    "Kukuřice pukancová",             // 14
    "Laskavec",                       // 15
    "Lupina",                         // 16
    "Oves pluchatý",                  // 17
    "Oves nahý",                      // 18
    "Pohanka jedlá",                  // 19
    "Proso seté",                     // 20
    "Proso šedé",                     // 21
    "Pšenice obecná",                 // 22
    "Rýže setá",                      // 23
    "Sezam",                          // 24
    "Sója luštinatá",                 // 25
    "Tritikale",                      // 26
    "Vikev setá",                     // 27
    "Žito seté",                      // 28
    "Lenička setá",                   // 29
    "Řepka olejná",                   // 30
    "Světlice barvířská",             // 31
    "Hořčice bílá",                   // 32
    "Len setý",                       // 33
    "Mák setý",                       // 34
    "Ředkev olejná",                  // 35
    "Slunečnice",                     // 36
    "Konopí seté",                    // 37
    "Kramve",                         // 38
};

// Czech alphabetical order (ch after h, č after c, ř after r, š after s, ž last),
// stored as it is shown rather than sorted at run time.
const std::array<std::string_view, SeedCount> PickList = {
    "Bob koňský",
    "Cizrna beraní",
    "Čirok cukrový",
    "Čočka jedlá",
    "Čočka loupaná",
    "Fazol obecný",
    "Hořčice bílá",
    "Hrách dřeňový",
    "Hrách setý polní zelenosemenný",
    "Hrách setý polní žlutosemenný",
    "Hrách setý rolní peluška",
    "Ječmen dvouřadý",
    "Ječmen víceřadý",
    "Konopí seté",
    "Kramve",
    "Kukuřice koňský zub",
    "Kukuřice obecná",
    "Kukuřice pukancová",
    "Laskavec",
    "Len setý",
    "Lenička setá",
    "Lupina",
    "Mák setý",
    "Oves nahý",
    "Oves pluchatý",
    "Pohanka jedlá",
    "Proso seté",
    "Proso šedé",
    "Pšenice obecná",
    "Rýže setá",
    "Ředkev olejná",
    "Řepka olejná",
    "Sezam",
    "Slunečnice",
    "Sója luštinatá",
    "Světlice barvířská",
    "Tritikale",
    "Vikev setá",
    "Žito seté",
};

// Equals SeedCount - 1, so a fill over 0..PickListHigh adds all 39 PickList names.
const std::int32_t PickListHigh = 38;

// Indexed by seed number, ten seeds a row as the range comments give; a 0 here makes
// SeedPicturePaths put Placeholder01 in both view 0 and view 1, e.g. seed 4.
const std::array<std::int32_t, SeedCount> HasViews01 = {
    1, 1, 1, 1, 0, 1, 0, 0, 0, 1, //  0.. 9
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 10..19
    1, 0, 1, 0, 0, 1, 0, 1, 1, 1, // 20..29
    1, 1, 1, 1, 1, 0, 1, 1, 0,    // 30..38
};

// Same indexing as HasViews01; a 0 gives Placeholder2 for view 2 only. View 3 has no table, since
// its path is always the seed's own.
const std::array<std::int32_t, SeedCount> HasView2 = {
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, //  0.. 9
    1, 1, 1, 1, 1, 1, 1, 0, 1, 1, // 10..19
    1, 0, 1, 0, 0, 0, 1, 0, 0, 1, // 20..29
    0, 0, 1, 1, 1, 0, 0, 1, 0,    // 30..38
};

namespace {

// Puts exactly one PathSeparator between the parts and checks neither part for separators of its
// own, e.g. Join("obr", "0") gives "obr/0" on POSIX and "obr\0" on Windows.
std::string Join(std::string_view a, std::string_view b)
{
    std::string path(a);
    path += PathSeparator;
    path += b;
    return path;
}

// The seed number is written in plain decimal with no padding, e.g. view 2 of seed 17 gives
// "obr/2/17.jpg" on POSIX.
std::string ViewPath(int view, std::int32_t seed)
{
    return Join(Join(PictureFolder, std::to_string(view)), std::to_string(seed) + ".jpg");
}

} // namespace

// Example: seed 4 with HasViews01[4] = 0 and HasView2[4] = 1 gives {obr/neni.jpg, obr/neni.jpg,
// obr/2/4.jpg, obr/3/4.jpg} on POSIX.
PicturePaths SeedPicturePaths(std::int32_t seed, std::int32_t views01Flag, std::int32_t view2Flag)
{
    // Only the value 1 means "present": any other flag value selects the placeholder.
    const std::string placeholder01 = Join(PictureFolder, Placeholder01);
    // Both view 0 and view 1 depend on the one flag, and view 3 takes no flag, so it is never a
    // placeholder.
    return {
        views01Flag == 1 ? ViewPath(0, seed) : placeholder01,
        views01Flag == 1 ? ViewPath(1, seed) : placeholder01,
        view2Flag == 1 ? ViewPath(2, seed) : Join(PictureFolder, Placeholder2),
        ViewPath(3, seed),
    };
}

// The range checks return false instead of indexing the tables, so any seed or view outside them
// counts as not shown. For a valid seed, view 3 is always true, matching SeedPicturePaths.
// Example: seed 21, view 2 reads HasView2[21] = 0 and gives false.
bool QuizShowsView(std::int32_t seed, int view)
{
    if (seed < 0 || seed >= SeedCount || view < 0 || view >= ViewCount)
        return false;
    const auto at = static_cast<std::size_t>(seed);
    return view <= 1 ? HasViews01[at] == 1 : (view == 2 ? HasView2[at] == 1 : true);
}

// Indexes the tables without a range check, so the seed must be 0..SeedCount-1; QuizShowsView is
// the checked query.
PicturePaths SeedPicturePaths(std::int32_t seed)
{
    return SeedPicturePaths(seed, HasViews01[static_cast<std::size_t>(seed)], HasView2[static_cast<std::size_t>(seed)]);
}
