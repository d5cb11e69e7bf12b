// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <string>
#include <vector>

#include <QByteArray>
#include <QString>

#include "history/HistoryRows.h"

// Students' answers as the quiz keeps and hands them in, for the class tests,
// the window's tests, the end-to-end test and the benchmark.

// A run as a student played it: seeds 0..answered-1 in order, an answer for
// each; `mistakes` gives the wrong answers by seed, the others are right.
// Times count from `started` (ISO), one answer every 3 s.
struct PlayedRun {
    std::string id{};
    std::string started{};
    bool advanced = false;
    std::map<int, std::string> mistakes{};
    bool full = true;
    int answered = 39;
};
std::vector<AnswerRow> RowsOf(const PlayedRun& run);
std::vector<AnswerRow> RowsOf(const std::vector<PlayedRun>& runs);

// An export as the quiz writes it (the current format), and as it wrote it
// before the name column (comma-separated, no mark).
std::string CurrentExport(const std::vector<AnswerRow>& rows, const std::string& student);
std::string OldExport(const std::vector<AnswerRow>& rows);

void WriteBytes(const QString& path, const QByteArray& bytes);
void WriteText(const QString& path, const std::string& text);
// A history file as the quiz writes it (WAL, current schema).
void WriteHistory(const QString& path, const std::vector<AnswerRow>& rows);

// A run whose first answers hold what a spreadsheet or a CSV reader could
// take for something else: formulas, separators, quotes, a line break, a
// tab, an apostrophe of the student's own. Each of them is wrong.
std::vector<AnswerRow> AwkwardRows(const PlayedRun& run);

// A class folder as a teacher collects it: Anna Nováková's export (two
// beginner runs), Bedřich Šťastný's export of the older format (one advanced
// run), Cyril Černý's history file in a folder of his own (three beginner
// runs, one a practise run) and a damaged file, "poškozený.csv". The class
// misses "Oves pluchatý" most and takes it for "Oves nahý" most often (5
// times: Anna twice, Bedřich once, Cyril twice).
void WriteClassFolder(const QString& folder);

// The text of a PDF file as pdftotext (poppler-utils) reads it, the layout kept.
QString PdfText(const QString& path);

// Every file under a folder with its size, time and (for small files) bytes:
// equal snapshots before and after mean nothing was written there.
std::map<QString, QByteArray> FolderSnapshot(const QString& folder);
