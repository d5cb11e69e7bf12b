// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

// The memory model of one seed: FSRS-6 with its published default
// parameters, as its reference scheduler (ts-fsrs) computes it with no fuzz,
// no learning steps and same-day reviews on: every answer, the first
// included, schedules in whole days, and an answer on the same calendar day
// as the one before takes the same-day stability. A wrong answer is the
// rating Again, a right one Good. The reference's rounding to 8 decimals is
// kept where it rounds, so replays agree with it to the last digits.

inline constexpr std::array<double, 21> Fsrs6Weights{0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194,
                                                     0.001,  1.8722, 0.1666, 0.796,  1.4835, 0.0614, 0.2629,
                                                     1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};
// The predicted recall below which a seed is due.
inline constexpr double DesiredRetention = 0.9;
inline constexpr std::int64_t MillisecondsPerDay = std::int64_t{24} * 60 * 60 * 1000;
inline constexpr std::int32_t MaximumIntervalDays = 36500;

struct MemoryState {
    double stability = 0;        ///< days until the predicted recall falls to 90 %; 0 while never answered
    double difficulty = 0;       ///< 1 (easy) to 10 (hard); 0 while never answered
    std::int64_t lastAnswer = 0; ///< the latest answer, ms since 1970 UTC
    std::int32_t lastDay = 0;    ///< its calendar day (see SeedAnswer::day)
    std::int32_t answers = 0;

    bool operator==(const MemoryState&) const = default;
};

// The state after an answer at `at` (ms since 1970 UTC) on calendar day
// `day`. An answer dated before the previous one counts as on its day.
MemoryState Answered(const MemoryState& before, std::int64_t at, std::int32_t day, bool right);
// The reference's next interval after that answer, in days (its scheduled
// days). The schedule itself goes by the predicted recall.
std::int32_t IntervalDaysAfter(const MemoryState& before, std::int64_t at, std::int32_t day, bool right);

// The predicted recall at `at`: from the whole days since the latest answer
// (none counted before it); 0 for a seed never answered.
double PredictedRecall(const MemoryState& state, std::int64_t at);

// The first moment the predicted recall is below the desired retention: a
// whole number of days after the latest answer. For a seed never answered,
// the lowest time there is (it is due from the start).
std::int64_t FallsDueAt(const MemoryState& state);
