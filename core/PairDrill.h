// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

class QuizRandom;

// One trial of a drill: a photograph of one of the pair's seeds.
struct DrillTrial {
    std::int32_t seed = 0;
    std::int32_t view = 0; ///< 0..3, always a view the seed has a photograph of

    bool operator==(const DrillTrial&) const = default;
};

// The trials of a drill of two seeds: DrillTrialCount of them, half of each
// seed, each seed's photographs taken in turn from a random one, the whole in
// random order. Placeholders are never shown: a seed without views 0 to 2
// shows view 3 each time.
std::vector<DrillTrial> PlanDrill(std::int32_t first, std::int32_t second, QuizRandom& random);
