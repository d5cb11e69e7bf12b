// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QString>

#include "core/SeedSchedule.h"
#include "history/HistoryStore.h"

class QDate;

// What the seeds' schedule reads of the history file: every quiz answer and
// every pair drill, and nothing else.
struct ScheduleHistory {
    std::vector<SeedAnswer> answers; ///< in the order kept (time order but for two copies writing at once)
    std::vector<DrillResult> drills; ///< in the order kept
};

// Reads the file through a connection of its own, read only, checked as the
// progress window's reading is: a missing file is an empty history and is
// not created. Only the columns the schedule needs are read; the answer's
// text only of wrong answers, to know which seed it names. An answer whose
// time cannot be read is left out. On a problem, `detail` holds SQLite's
// words for it.
HistoryProblem ReadScheduleHistory(const QString& path, ScheduleHistory& history, QString& detail);

// The student's calendar: the local date of a time (ms since 1970 UTC), in
// days from 1 January 1970.
std::int32_t LocalDay(std::int64_t at);
// An exam on a local date.
ExamDate ExamOn(const QDate& date);
