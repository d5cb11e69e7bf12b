// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

// One answer as the history keeps it. Texts are UTF-8; times are UTC in
// ISO 8601 with milliseconds ("2026-12-13T05:20:01.250Z"), so they sort as text.
struct AnswerRow {
    std::string runId;      ///< the same for every answer of one run
    std::string runStarted; ///< when the run's first seed came on view
    std::string mode;       ///< ModeBeginner or ModeAdvanced
    std::string kind;       ///< KindFull or KindPractise
    std::int32_t position = 0;
    std::int32_t seed = 0;
    std::string answer; ///< the picked name or the typed text, untrimmed
    bool correct = false;
    std::int64_t millis = 0;   ///< from the seed on view to the answer
    std::string pictureFolder; ///< absolute path of the folder the pictures came from
    std::string answeredAt;

    bool operator==(const AnswerRow&) const = default;
};

inline constexpr const char* ModeBeginner = "beginner";
inline constexpr const char* ModeAdvanced = "advanced";
inline constexpr const char* KindFull = "full";
inline constexpr const char* KindPractise = "practise";

// The pair drills' trials: a table of their own beside the answers, so that
// no reader of quiz answers (the progress window, the CSV, the schedule, an
// older copy of the program) takes a trial for a quiz answer. Version 3 of
// the file creates it.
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
