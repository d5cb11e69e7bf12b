// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "history/HistoryStore.h"
#include "history/ProgressTally.h"

// What the progress window reads from the history file, worked out by the
// file itself: SQL aggregation over indexed columns, so that a year of
// answers reads as fast as a week's. The same as FinishedFullRuns and
// SeedRecords over every row (HistorySummary.h).

// From a connection opened for reading, the whole file (ProgressTally, read
// once): the counts per seed and per full run, and each distinct wrong
// (seed, answer) pair once with its count, its confusion judged once per pair
// rather than once per answer.
HistoryProblem SummariseProgress(HistoryConnection& connection, ProgressSummary& summary);

// The whole history as CSV (AccountHistoryCsv, `student` in every row) into
// the file `csvPath`, through a temporary file committed only once complete:
// an earlier file there stays untouched on any failure. Empty when written,
// else the failure in the user's words, with the path. Reads the file over a
// read-only connection.
QString ExportHistoryCsv(const QString& historyPath, const QString& csvPath, const QString& student);
