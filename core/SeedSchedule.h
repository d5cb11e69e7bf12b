// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/MemoryModel.h"
#include "core/SeedCatalogue.h"

// The schedule of the 39 seeds, rebuilt from the answers kept in the history
// whenever it is needed: nothing of it is stored. Times are ms since 1970 UTC.

// One quiz answer as the schedule reads it (any run: full, practise, due).
struct SeedAnswer {
    std::int32_t seed = 0;
    std::int64_t at = 0;
    std::int32_t day = 0; ///< the student's calendar day: days from 1 January 1970 to the local date
    bool right = false;
    std::int32_t takenFor = -1; ///< a wrong answer naming another seed: that seed; otherwise -1
    bool inLastRun = false;     ///< given in the latest run

    bool operator==(const SeedAnswer&) const = default;
};

using SeedStates = std::array<MemoryState, SeedCount>;

// How well the model has predicted this student: its predicted recall just
// before each answer against the answers, over the latest answers that
// had a prediction (a seed answered before, on an earlier day).
struct TrackRecord {
    std::int32_t answers = 0; ///< at most TrackRecordLength
    double meanPredicted = 0;
    double shareRight = 0;
};
inline constexpr std::int32_t TrackRecordLength = 100;

struct ReplayedSchedule {
    SeedStates seeds{};
    TrackRecord track;
};

// Every seed's state after the answers, taken in time order (answers of the
// same time in the order given); answers of unknown seeds are left out.
ReplayedSchedule ReplayAnswers(const std::vector<SeedAnswer>& answers);

// A date the student sets for an exam: between the start of the day before
// it and the exam day's start, every seed not answered since the day before
// began is due, so each comes up at least once before the exam.
struct ExamDate {
    std::int64_t dayBefore = 0; ///< the start of the day before the exam
    std::int64_t day = 0;       ///< the start of the exam day
};

// Whether a seed is due at `now`: its predicted recall is below the desired
// retention (a seed never answered always is), or the exam caps it.
bool IsDue(const MemoryState& state, std::int64_t now, const std::optional<ExamDate>& exam);

// Two seeds the student takes for each other (first < second), with the
// number of wrong answers that did since the pair last left the list.
struct SeedPair {
    std::int32_t first = 0;
    std::int32_t second = 0;
    std::int32_t confusions = 0;

    bool operator==(const SeedPair&) const = default;
};

// The due seeds in the order a due run plays them: the most forgotten
// (lowest predicted recall, then the longest unanswered, then by number)
// first, except that two seeds of one pair never follow each other where
// another order allows it.
std::vector<std::int32_t> DueRunOrder(const SeedStates& seeds, std::int64_t now, const std::optional<ExamDate>& exam,
                                      const std::vector<SeedPair>& pairs);

struct NextDue {
    std::int64_t at = 0;
    std::int32_t seed = 0;
};
// When the next seed falls due (the lowest seed number among those falling
// due together). Earlier than `now` when one is due already.
NextDue NextFallsDue(const SeedStates& seeds, std::int64_t now, const std::optional<ExamDate>& exam);

// The forecast: the expected number of seeds recalled at `at`, the sum of
// their predicted recalls.
double ExpectedRecalled(const SeedStates& seeds, std::int64_t at);
// The same if the given seeds were answered at `now` (calendar day `today`),
// each right as often as its predicted recall at `now` says.
double ExpectedRecalledAfterAnswers(const SeedStates& seeds, std::int64_t now, std::int32_t today, std::int64_t at,
                                    const std::vector<std::int32_t>& answered);

// One drill of a pair: how many of its trials were played and right.
struct DrillResult {
    std::int32_t first = 0;
    std::int32_t second = 0;
    std::int64_t at = 0; ///< its last trial
    std::int32_t trials = 0;
    std::int32_t right = 0;
};
inline constexpr std::int32_t DrillTrialCount = 8;

// The pairs the student confuses: one seed answered as the other at least
// twice, or once in the latest run, counted since the pair last left the
// list. A pair leaves it when it is told apart (every trial of a whole drill
// right) in two drills in a row; a confusion in a quiz or a drill with a
// mistake starts the count of such drills again. Most confused first.
std::vector<SeedPair> ConfusedPairs(const std::vector<SeedAnswer>& answers, const std::vector<DrillResult>& drills);
