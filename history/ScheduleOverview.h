// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QString>

#include "core/SeedSchedule.h"
#include "history/HistoryStore.h"
#include "history/ScheduleHistory.h"

class QDate;

// What the schedule says at one moment, for the windows: the due seeds in
// the order a due run plays them, when the next one falls due, the forecast
// and its track record, the pairs to tell apart.
struct ScheduleOverview {
    std::int64_t now = 0;
    std::optional<ExamDate> exam;
    std::int32_t answers = 0;
    std::vector<std::int32_t> due; ///< in the due run's order
    NextDue next;                  ///< the next seed to fall due; meaningful when none is due
    std::int64_t forecastAt = 0;   ///< the exam day's start, else now
    double expected = 0;           ///< seeds expected to be recalled at forecastAt
    double expectedAfterDue = 0;   ///< the same once the due seeds are answered now
    TrackRecord track;
    std::vector<SeedPair> pairs;
    SeedStates seeds{};
};

// The overview of the answers at `now`. An exam date already past is none.
ScheduleOverview OverviewAt(const ScheduleHistory& history, std::int64_t now, const std::optional<ExamDate>& exam);

// The due seeds, the next due date and the forecast again for another exam
// date (none: the forecast is for now).
void ApplyExam(ScheduleOverview& overview, const std::optional<ExamDate>& exam);

// Reads the file (see ReadScheduleHistory) and gives its overview at `now`,
// with the exam on `examDay` when it is valid.
HistoryProblem ReadScheduleOverview(const QString& path, std::int64_t now, const QDate& examDay,
                                    ScheduleOverview& overview, QString& detail);
