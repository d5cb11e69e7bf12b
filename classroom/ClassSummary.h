// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "classroom/ClassData.h"

// What the class's window, its terminal form and its report show, worked out
// from the merged answers for a range of dates and a mode.

struct ClassFilter {
    enum class Mode {
        All,
        Beginner,
        Advanced,
    };
    std::int64_t from = std::numeric_limits<std::int64_t>::min(); ///< answers given at or after
    std::int64_t to = std::numeric_limits<std::int64_t>::max();   ///< and before this time
    Mode mode = Mode::All;

    bool Takes(const ClassRun& run, const ClassAnswer& answer) const
    {
        return answer.at >= from && answer.at < to && (mode == Mode::All || run.advanced == (mode == Mode::Advanced));
    }
};

struct SeedResult {
    std::int32_t seed = 0;
    std::int32_t shown = 0; ///< answers given for it
    std::int32_t right = 0;
    std::int32_t studentsMissed = 0; ///< students with a wrong answer for it
};

// A cell of the confusion matrix: wrong answers for seed `shown` that name seed `given`.
struct ConfusionCell {
    std::int32_t shown = 0;
    std::int32_t given = 0;
    std::int32_t count = 0;

    bool operator==(const ConfusionCell&) const = default;
};

struct RunErrors {
    std::int64_t started = 0;
    std::int32_t errors = 0;
    bool advanced = false;
};

struct SeedMisses {
    std::int32_t seed = 0;
    std::int32_t wrong = 0;
};

struct StudentResult {
    std::int32_t student = 0;  ///< index into ClassData::students
    std::int32_t runs = 0;     ///< runs with an answer in the filter, practise runs included
    std::int32_t fullRuns = 0; ///< full runs answered to their end
    std::int32_t answers = 0;
    std::int32_t right = 0;
    std::int64_t lastActive = 0;        ///< the last answer's time; 0 when none
    std::vector<RunErrors> errors;      ///< each full run answered to its end, oldest first
    std::vector<SeedMisses> missedMost; ///< the seeds most often missed, at most three
};

struct ClassSummary {
    std::vector<SeedResult> seeds;       ///< every seed, worst first
    std::vector<std::int32_t> matrix;    ///< SeedCount x SeedCount: [shown * SeedCount + given]
    std::vector<ConfusionCell> cells;    ///< the non-empty cells, largest first
    std::vector<StudentResult> students; ///< every student, by name, those without answers too
    std::int32_t answers = 0;
    std::int32_t runs = 0;
    std::int64_t first = 0; ///< the first and the last answer's time; 0 when none
    std::int64_t last = 0;

    std::int32_t Cell(std::int32_t shown, std::int32_t given) const;
    // The most wrong answers of any student in one full run, for a common scale.
    std::int32_t MostErrors() const;
};

// Seeds worst first: the lower share right, then more wrong answers, then
// more students who missed it, then the seed's number; seeds never shown last.
ClassSummary SummariseClass(const ClassData& data, const ClassFilter& filter);

// Who gave which answer behind a cell of the matrix: a line per student and
// answer, most often first.
struct CellAnswer {
    std::int32_t student = 0;
    std::string answer;
    std::int32_t count = 0;
};
std::vector<CellAnswer> AnswersBehindCell(const ClassData& data, const ClassFilter& filter, std::int32_t shown,
                                          std::int32_t given);

// The first and last day's time of the answers, for the filters' bounds.
struct TimeSpan {
    std::int64_t first = 0;
    std::int64_t last = 0;
};
TimeSpan AnswerTimeSpan(const ClassData& data);
