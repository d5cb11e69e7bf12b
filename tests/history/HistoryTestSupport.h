// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include <QString>

#include "history/HistoryRows.h"
#include "history/HistoryStore.h"

// An answer row with the given run, place, seed and answer.
inline AnswerRow MakeRow(const std::string& run, std::int32_t position, std::int32_t seed, const std::string& answer,
                         bool correct)
{
    AnswerRow row;
    row.runId = run;
    row.runStarted = "2026-12-01T10:00:00.000Z";
    row.mode = ModeAdvanced;
    row.kind = KindFull;
    row.position = position;
    row.seed = seed;
    row.answer = answer;
    row.correct = correct;
    row.millis = 1000 + position;
    row.pictureFolder = "/home/student/obr";
    row.answeredAt = "2026-12-01T10:00:" + std::string(position < 10 ? "0" : "") + std::to_string(position) + ".000Z";
    return row;
}

// Every row of the file, read through a connection of its own.
inline HistoryProblem ReadHistory(const QString& path, std::vector<AnswerRow>& rows)
{
    HistoryConnection connection(path, 1000);
    if (const HistoryProblem p = connection.OpenForReading(); p != HistoryProblem::None)
        return p;
    return connection.ReadAll(rows);
}
