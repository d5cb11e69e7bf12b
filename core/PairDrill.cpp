// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/PairDrill.h"

#include <utility>

#include "core/QuizRun.h"
#include "core/SeedCatalogue.h"
#include "core/SeedSchedule.h"

namespace {

// The views of a seed that are photographs, not placeholders.
std::vector<std::int32_t> PhotographedViews(std::int32_t seed)
{
    std::vector<std::int32_t> views;
    if (HasViews01[static_cast<std::size_t>(seed)] == 1)
        views.insert(views.end(), {0, 1});
    if (HasView2[static_cast<std::size_t>(seed)] == 1)
        views.push_back(2);
    // View 3 is added for every seed, so the list is never empty and the modulo below never
    // divides by zero.
    views.push_back(3);
    return views;
}

} // namespace

std::vector<DrillTrial> PlanDrill(std::int32_t first, std::int32_t second, QuizRandom& random)
{
    std::vector<DrillTrial> trials;
    for (const std::int32_t seed : {first, second}) {
        // The check comes before the view tables are indexed. A bad second seed also throws away
        // the trials already planned for the first, so the drill comes back empty.
        if (seed < 0 || seed >= SeedCount)
            return {};
        const std::vector<std::int32_t> views = PhotographedViews(seed);
        const auto count = static_cast<std::int32_t>(views.size());
        const std::int32_t from = random.Draw(count);
        // Views are taken in turn from the drawn start. With views {0, 1, 3} and from = 2, the
        // trials show views 3, 0, 1, 3 and so on, so each photograph comes up about equally often.
        for (std::int32_t i = 0; i < DrillTrialCount / 2; ++i)
            trials.push_back({seed, views[static_cast<std::size_t>((from + i) % count)]});
    }
    // Fisher and Yates' shuffle.
    for (auto i = static_cast<std::int32_t>(trials.size()) - 1; i > 0; --i)
        std::swap(trials[static_cast<std::size_t>(i)], trials[static_cast<std::size_t>(random.Draw(i + 1))]);
    return trials;
}
