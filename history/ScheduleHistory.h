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

// The pair drills' trials: a table of their own beside the answers, so that
// no reader of quiz answers (the progress window, the CSV, the schedule, an
// older copy of the program) takes a trial for a quiz answer. The file's next
// version creates it.
inline constexpr const char* DrillTrialsTable = "CREATE TABLE drill_trials ("
                                                " id INTEGER PRIMARY KEY,"
                                                " drill_id TEXT NOT NULL,"
                                                " drill_started TEXT NOT NULL,"
                                                " seed_a INTEGER NOT NULL,"
                                                " seed_b INTEGER NOT NULL,"
                                                " position INTEGER NOT NULL,"
                                                " seed INTEGER NOT NULL,"
                                                " view INTEGER NOT NULL,"
                                                " chosen INTEGER NOT NULL,"
                                                " correct INTEGER NOT NULL,"
                                                " millis INTEGER NOT NULL,"
                                                " picture_folder TEXT NOT NULL,"
                                                " answered_at TEXT NOT NULL)";

// One trial of a drill as that table keeps it. Times as in AnswerRow.
struct DrillTrialRow {
    std::string drillId; ///< the same for every trial of one drill
    std::string drillStarted;
    std::int32_t seedA = 0; ///< the pair, as the drill showed it
    std::int32_t seedB = 0;
    std::int32_t position = 0; ///< from 1
    std::int32_t seed = 0;     ///< the seed shown
    std::int32_t view = 0;     ///< its photograph shown
    std::int32_t chosen = 0;   ///< the seed whose name was chosen
    bool correct = false;
    std::int64_t millis = 0;
    std::string pictureFolder;
    std::string answeredAt;

    bool operator==(const DrillTrialRow&) const = default;
};
