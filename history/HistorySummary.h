// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "history/HistoryRows.h"

// What the progress window shows, worked out from the answers alone.

// One full run: when it started, its mode, and its errors over its answers.
struct RunPoint {
    std::string started;
    std::string mode;
    std::int32_t answers = 0;
    std::int32_t errors = 0;
};

// The full runs answered to their end (39 answers), oldest first. Practise
// runs and runs cut short are left out: their error counts are not comparable.
std::vector<RunPoint> FinishedFullRuns(const std::vector<AnswerRow>& rows);

struct Confusion {
    std::int32_t other = 0; ///< the seed whose name was given
    std::int32_t count = 0;

    bool operator==(const Confusion&) const = default;
};

struct SeedRecord {
    std::int32_t seed = 0;
    std::int32_t shown = 0; ///< answers given for it
    std::int32_t right = 0;
    std::string lastSeen;            ///< the latest answer's time; empty when never shown
    std::vector<Confusion> takenFor; ///< most often first, then by seed number
};

// How two shares right compare, right / shown of each, without division.
inline auto CompareShares(std::int32_t rightA, std::int32_t shownA, std::int32_t rightB, std::int32_t shownB)
{
    return static_cast<std::int64_t>(rightA) * shownB <=> static_cast<std::int64_t>(rightB) * shownA;
}

// The other seed a wrong answer names, or -1 (TakenForSeed below).
using TakenForRule = std::int32_t (*)(std::int32_t seed, std::string_view answer);

// Every seed of the catalogue, worst first: most wrong answers, then the
// lower share right, then never shown last, then by seed number. `takenFor`
// judges each wrong answer; the benchmarks give an earlier rule.
std::vector<SeedRecord> SeedRecords(const std::vector<AnswerRow>& rows, TakenForRule takenFor = nullptr);

// Seed records once counted, in that order, each one's confusions most often
// first, then by seed number.
std::vector<SeedRecord> OrderSeedRecords(std::vector<SeedRecord> records);

// The other seed a wrong answer names, or -1: a name equal to another seed's
// name, or one letter away from it (changed, extra or missing) and nearer to
// it than to the right name. A typo of the right name is not a confusion.
std::int32_t TakenForSeed(std::int32_t seed, std::string_view answer);

// Letters (as SplitLetters counts them) to change, add or remove to make one
// text the other.
std::int32_t LetterDistance(std::string_view a, std::string_view b);

// The columns of an export, in their order. "student" came with the name in
// every row; older exports begin at "run_id" and are comma-separated.
inline constexpr const char* HistoryCsvColumns[] = {
    "student",   "run_id", "run_started", "mode",   "kind",           "position",    "seed",
    "seed_name", "answer", "correct",     "millis", "picture_folder", "answered_at",
};

// What opens an export: a byte order mark, so that spreadsheets read UTF-8
// (Excel takes a file without one as the system's code page), and the
// separator a Czech Excel splits columns at (its list separator is ";", as
// "," is the decimal comma). LibreOffice Calc splits at either.
inline constexpr std::string_view HistoryCsvMark = "\xEF\xBB\xBF";
inline constexpr char HistoryCsvSeparator = ';';

// The picture folder as an export shows it: inside `home` (or inside any
// user's home folder, when `home` is empty or another's) as "~/…", else the
// folder's own name, so that a login name never leaves the computer.
std::string ExportedPictureFolder(std::string_view folder, std::string_view home);

// The whole history as CSV, `student`'s name in every row: the mark, a header
// line, then one line per answer, fields quoted where they hold a separator
// of either kind, a quote or a line break (RFC 4180), lines ending in CRLF. A
// field that starts like a spreadsheet formula (= + - @, a tab or a carriage
// return) or with an apostrophe gets a leading apostrophe, so that opening the
// file runs nothing a student typed and a reader can take the apostrophe off
// again. Picture folders as ExportedPictureFolder shows them.
std::string HistoryCsv(const std::vector<AnswerRow>& rows, std::string_view student, std::string_view home);

// The same, a line at a time: the mark and the header, then each answer's line.
std::string HistoryCsvHeader();
void AppendHistoryCsvLine(std::string& csv, const AnswerRow& row, std::string_view student, std::string_view home);
