// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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

// The whole history as CSV: a header line, then one line per answer, fields
// quoted where they hold a comma, a quote or a line break (RFC 4180), lines
// ending in CRLF. UTF-8, without a byte order mark. A field that starts like
// a spreadsheet formula (= + - @, a tab or a carriage return) gets a leading
// apostrophe, so that opening the file runs nothing a student typed.
std::string HistoryCsv(const std::vector<AnswerRow>& rows);
