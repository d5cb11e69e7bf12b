// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QDateTime>
#include <QString>

#include "core/SeedCatalogue.h"
#include "history/HistoryRows.h"
#include "history/HistoryStore.h"

// History files with answers at chosen past times, written through the
// program's own store, for the schedule's tests.

// A time as the history keeps it.
inline std::string HistoryTime(const QDateTime& at)
{
    return at.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ")).toStdString();
}

// One answer of a run started at `at`, given at `at`.
inline AnswerRow AnswerAt(std::int32_t seed, bool right, const QDateTime& at, const std::string& runId,
                          std::int32_t position = 1, const std::string& answer = {})
{
    AnswerRow row;
    row.runId = runId;
    row.runStarted = HistoryTime(at);
    row.mode = ModeBeginner;
    row.kind = KindFull;
    row.position = position;
    row.seed = seed;
    row.correct = right;
    row.answer = right ? std::string(SeedNames[static_cast<std::size_t>(seed)]) : (answer.empty() ? "nic" : answer);
    row.millis = 2000;
    row.pictureFolder = "/obr";
    row.answeredAt = HistoryTime(at);
    return row;
}

// Writes the rows into a new history file; the store's problem, if any.
inline HistoryProblem WritePreparedHistory(const QString& path, const std::vector<AnswerRow>& rows)
{
    HistoryConnection connection(path, 2000);
    HistoryProblem problem = connection.OpenForWriting();
    if (problem == HistoryProblem::None)
        problem = connection.Insert(rows);
    return problem;
}

// A history where five seeds are due now: every seed answered right a day
// ago (its first answer: 2.3 days until the recall falls to 90 %), except
// seeds 30 to 34, answered three weeks ago, seed 31 also wrong just after.
// The others fall due three days after their answer.
inline constexpr std::int32_t FirstDueSeed = 30;
inline constexpr std::int32_t DueSeedCount = 5;
inline std::vector<AnswerRow> FiveDueSeedsHistory(const QDateTime& now)
{
    std::vector<AnswerRow> rows;
    const QDateTime longAgo = now.addDays(-21);
    for (std::int32_t seed = FirstDueSeed; seed < FirstDueSeed + DueSeedCount; ++seed)
        rows.push_back(AnswerAt(seed, true, longAgo.addSecs(seed), "old-run", seed - FirstDueSeed + 1));
    rows.push_back(AnswerAt(31, false, longAgo.addSecs(60), "old-run", 6, "Lupina"));
    const QDateTime yesterday = now.addDays(-1);
    std::int32_t position = 1;
    for (std::int32_t seed = 0; seed < SeedCount; ++seed) {
        if (seed < FirstDueSeed || seed >= FirstDueSeed + DueSeedCount)
            rows.push_back(AnswerAt(seed, true, yesterday.addSecs(seed), "last-run", position++));
    }
    return rows;
}
