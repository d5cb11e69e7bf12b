// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/SeedCatalogue.h"
#include "picture/SeedSlots.h"

// The picture folder as the program reads it.

// Of the view 2 box, only these parts show in the quiz window: the slots of
// views 0 and 1 lie over the rest. Picture coordinates.
inline constexpr int View2OpenColumnWidth = SeedSlots[0].left - SeedSlots[2].left; ///< the left strip, full height
inline constexpr int View2OpenRowTop =
    SeedSlots[0].top + SeedSlots[0].height - SeedSlots[2].top;                  ///< and below this row,
inline constexpr int View2OpenRowWidth = SeedSlots[1].left - SeedSlots[2].left; ///< up to this column

struct ExpectedPicture {
    std::string path; ///< inside the picture folder, '/'-separated: "0/17.jpg", "neni.jpg"
    int seed;         ///< -1 for a placeholder
    int view;         ///< the slot it is shown in (neni.jpg: 0, neni2.jpg: 2)
};

// The file the quiz reads for a view of a seed, inside the picture folder:
// "0/17.jpg", or a placeholder ("neni.jpg") where the quiz does not show the
// seed's own photograph (QuizShowsView).
std::string ViewFile(int seed, int view);

// Every file the program reads, in the order it asks for them: seed by seed,
// each path once, placeholders where they first occur.
const std::vector<ExpectedPicture>& ExpectedPictures();

// A seed and its catalogue name for messages: "seed 17 (Oves pluchatý)".
std::string SeedLabel(int seed);
