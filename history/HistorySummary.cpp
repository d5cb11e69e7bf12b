// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/HistorySummary.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <tuple>

#include "core/AnswerDifference.h"
#include "core/SeedCatalogue.h"

std::vector<RunPoint> FinishedFullRuns(const std::vector<AnswerRow>& rows)
{
    std::map<std::string, RunPoint> runs;
    for (const AnswerRow& row : rows) {
        if (row.kind != KindFull)
            continue;
        RunPoint& run = runs[row.runId];
        if (run.started.empty() || row.runStarted < run.started)
            run.started = row.runStarted;
        run.mode = row.mode;
        ++run.answers;
        run.errors += row.correct ? 0 : 1;
    }
    std::vector<RunPoint> points;
    for (auto& [id, run] : runs) {
        if (run.answers == SeedCount)
            points.push_back(std::move(run));
    }
    std::sort(points.begin(), points.end(), [](const RunPoint& a, const RunPoint& b) { return a.started < b.started; });
    return points;
}

std::int32_t LetterDistance(std::string_view a, std::string_view b)
{
    const std::vector<std::string> x = SplitLetters(a);
    const std::vector<std::string> y = SplitLetters(b);
    std::vector<std::int32_t> previous(y.size() + 1);
    std::vector<std::int32_t> current(y.size() + 1);
    for (std::size_t j = 0; j <= y.size(); ++j)
        previous[j] = static_cast<std::int32_t>(j);
    for (std::size_t i = 1; i <= x.size(); ++i) {
        current[0] = static_cast<std::int32_t>(i);
        for (std::size_t j = 1; j <= y.size(); ++j) {
            const std::int32_t change = previous[j - 1] + (x[i - 1] == y[j - 1] ? 0 : 1);
            current[j] = std::min({change, previous[j] + 1, current[j - 1] + 1});
        }
        std::swap(previous, current);
    }
    return previous[y.size()];
}

namespace {

using Letters = std::vector<std::string>;

// The catalogue's names split into letters once: TakenForSeed runs for
// every distinct wrong answer the progress window shows.
const std::vector<Letters>& NameLetters()
{
    static const std::vector<Letters> letters = [] {
        std::vector<Letters> split;
        split.reserve(SeedNames.size());
        for (const std::string_view name : SeedNames)
            split.push_back(SplitLetters(name));
        return split;
    }();
    return letters;
}

// LetterDistance(a, b) <= 1, without filling its table.
bool WithinOneLetter(const Letters& a, const Letters& b)
{
    const Letters& longer = a.size() >= b.size() ? a : b;
    const Letters& shorter = a.size() >= b.size() ? b : a;
    if (longer.size() - shorter.size() > 1)
        return false;
    const auto [l, s] = std::mismatch(longer.begin(), longer.end(), shorter.begin(), shorter.end());
    if (l == longer.end())
        return true;
    // One letter changed (same length) or one more in the longer text.
    const auto rest = longer.size() == shorter.size() ? s + 1 : s;
    return std::equal(l + 1, longer.end(), rest, shorter.end());
}

} // namespace

std::int32_t TakenForSeed(std::int32_t seed, std::string_view answer)
{
    if (seed < 0 || seed >= SeedCount || answer.empty())
        return -1;
    // Only distances 0 and 1 count (LetterDistance below 2): the other name
    // itself wins over a name one letter away, the lower seed number over a
    // higher one, and one letter away counts only when the right name is
    // further than that.
    const Letters given = SplitLetters(answer);
    const std::vector<Letters>& names = NameLetters();
    if (given == names[static_cast<std::size_t>(seed)])
        return -1;
    for (std::int32_t other = 0; other < SeedCount; ++other) {
        if (other != seed && given == names[static_cast<std::size_t>(other)])
            return other;
    }
    if (WithinOneLetter(given, names[static_cast<std::size_t>(seed)]))
        return -1;
    for (std::int32_t other = 0; other < SeedCount; ++other) {
        if (other != seed && WithinOneLetter(given, names[static_cast<std::size_t>(other)]))
            return other;
    }
    return -1;
}

namespace {

bool Worse(const SeedRecord& a, const SeedRecord& b)
{
    const std::int32_t wrongA = a.shown - a.right;
    const std::int32_t wrongB = b.shown - b.right;
    if (wrongA != wrongB)
        return wrongA > wrongB;
    if ((a.shown == 0) != (b.shown == 0))
        return b.shown == 0;
    // The lower share right first: a.right / a.shown < b.right / b.shown.
    const std::int64_t left = static_cast<std::int64_t>(a.right) * b.shown;
    const std::int64_t right = static_cast<std::int64_t>(b.right) * a.shown;
    if (left != right)
        return left < right;
    return a.seed < b.seed;
}

} // namespace

std::vector<SeedRecord> OrderSeedRecords(std::vector<SeedRecord> records)
{
    for (SeedRecord& record : records) {
        std::sort(record.takenFor.begin(), record.takenFor.end(), [](const Confusion& a, const Confusion& b) {
            return a.count != b.count ? a.count > b.count : a.other < b.other;
        });
    }
    std::sort(records.begin(), records.end(), Worse);
    return records;
}

std::vector<SeedRecord> SeedRecords(const std::vector<AnswerRow>& rows, TakenForRule takenFor)
{
    if (takenFor == nullptr)
        takenFor = TakenForSeed;
    std::vector<SeedRecord> records(static_cast<std::size_t>(SeedCount));
    std::vector<std::map<std::int32_t, std::int32_t>> taken(static_cast<std::size_t>(SeedCount));
    for (std::int32_t seed = 0; seed < SeedCount; ++seed)
        records[static_cast<std::size_t>(seed)].seed = seed;
    for (const AnswerRow& row : rows) {
        if (row.seed < 0 || row.seed >= SeedCount)
            continue;
        SeedRecord& record = records[static_cast<std::size_t>(row.seed)];
        ++record.shown;
        record.right += row.correct ? 1 : 0;
        record.lastSeen = std::max(record.lastSeen, row.answeredAt);
        if (!row.correct) {
            if (const std::int32_t other = takenFor(row.seed, row.answer); other >= 0)
                ++taken[static_cast<std::size_t>(row.seed)][other];
        }
    }
    for (SeedRecord& record : records) {
        for (const auto& [other, count] : taken[static_cast<std::size_t>(record.seed)])
            record.takenFor.push_back({other, count});
    }
    return OrderSeedRecords(std::move(records));
}

namespace {

std::string CsvField(const std::string& field)
{
    // A spreadsheet runs a cell that starts like a formula: a typed answer
    // such as "=HYPERLINK(…)" is kept as text by a leading apostrophe.
    std::string text = !field.empty() && std::string_view("=+-@\t\r").find(field.front()) != std::string_view::npos
        ? "'" + field
        : field;
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + "\"";
}

} // namespace

std::string HistoryCsv(const std::vector<AnswerRow>& rows)
{
    std::string csv = "run_id,run_started,mode,kind,position,seed,seed_name,answer,correct,millis,picture_folder,"
                      "answered_at\r\n";
    for (const AnswerRow& r : rows) {
        const std::string name =
            r.seed >= 0 && r.seed < SeedCount ? std::string(SeedNames[static_cast<std::size_t>(r.seed)]) : "";
        const std::vector<std::string> fields{r.runId,
                                              r.runStarted,
                                              r.mode,
                                              r.kind,
                                              std::to_string(r.position),
                                              std::to_string(r.seed),
                                              name,
                                              r.answer,
                                              r.correct ? "1" : "0",
                                              std::to_string(r.millis),
                                              r.pictureFolder,
                                              r.answeredAt};
        for (std::size_t i = 0; i < fields.size(); ++i)
            csv += (i == 0 ? "" : ",") + CsvField(fields[i]);
        csv += "\r\n";
    }
    return csv;
}
