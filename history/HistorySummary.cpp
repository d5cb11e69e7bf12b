// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/HistorySummary.h"

#include <algorithm>
#include <compare>
#include <iterator>
#include <map>
#include <optional>
#include <string_view>
#include <tuple>

#include "core/AnswerDifference.h"
#include "core/SeedCatalogue.h"

// Groups the full-kind rows by runId in a map, then keeps only the runs that have exactly
// SeedCount answers. A run with 38 rows is dropped, and so is one with 40. Errors count the rows
// whose correct is false.
std::vector<RunPoint> FinishedFullRuns(const std::vector<AnswerRow>& rows)
{
    std::map<std::string, RunPoint> runs;
    for (const AnswerRow& row : rows) {
        if (row.kind != KindFull)
            continue;
        // The first row of a run default-constructs its RunPoint with an empty started, which the
        // next check treats as not yet set.
        RunPoint& run = runs[row.runId];
        if (run.started.empty() || row.runStarted < run.started)
            run.started = row.runStarted;
        // Each row overwrites the mode, so the last row of the run in input order decides it.
        run.mode = row.mode;
        ++run.answers;
        run.errors += row.correct ? 0 : 1;
    }
    std::vector<RunPoint> points;
    for (auto& [id, run] : runs) {
        if (run.answers == SeedCount)
            points.push_back(std::move(run));
    }
    // The started values are compared as text, so the order is chronological only as far as their
    // format sorts that way.
    std::sort(points.begin(), points.end(), [](const RunPoint& a, const RunPoint& b) { return a.started < b.started; });
    return points;
}

// Edit distance over whole letters from SplitLetters, not bytes, keeping only two rows of the
// table. For example, "kot" against "kit" gives 1.
std::int32_t LetterDistance(std::string_view a, std::string_view b)
{
    const std::vector<std::string> x = SplitLetters(a);
    const std::vector<std::string> y = SplitLetters(b);
    std::vector<std::int32_t> previous(y.size() + 1);
    std::vector<std::int32_t> current(y.size() + 1);
    // The row for an empty prefix of a: reaching y's first j letters takes j additions.
    for (std::size_t j = 0; j <= y.size(); ++j)
        previous[j] = static_cast<std::int32_t>(j);
    for (std::size_t i = 1; i <= x.size(); ++i) {
        current[0] = static_cast<std::int32_t>(i);
        for (std::size_t j = 1; j <= y.size(); ++j) {
            // Diagonal step: keep the letter when both match, else change it at a cost of 1.
            const std::int32_t change = previous[j - 1] + (x[i - 1] == y[j - 1] ? 0 : 1);
            current[j] = std::min({change, previous[j] + 1, current[j - 1] + 1});
        }
        // After the swap, previous holds row i. When a is empty the loop never runs and the result
        // is y.size().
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
    // A function-local static, so the names are split only on the first call.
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
    // On equal sizes a is taken as the longer, and the tail check below then compares letter for
    // letter past one change.
    const Letters& longer = a.size() >= b.size() ? a : b;
    const Letters& shorter = a.size() >= b.size() ? b : a;
    if (longer.size() - shorter.size() > 1)
        return false;
    // l and s point at the first letters that differ. The four-iterator form stops at the end of
    // the shorter text.
    const auto [l, s] = std::mismatch(longer.begin(), longer.end(), shorter.begin(), shorter.end());
    // The longer text ran out without a difference, so both have the same size and are equal.
    if (l == longer.end())
        return true;
    // One letter changed (same length) or one more in the longer text.
    const auto rest = longer.size() == shorter.size() ? s + 1 : s;
    // Example: "kot" and "kit" differ at the second letter, and the tails "t" and "t" match, so
    // true. For "kot" and "ko", s is at the end and l at "t", so both tails are empty and the
    // result is true.
    return std::equal(l + 1, longer.end(), rest, shorter.end());
}

} // namespace

// Tried in order, the first match decides: exactly the right name gives -1. Then exactly another
// name gives the lowest such seed. Then one letter from the right name gives -1, and finally one
// letter from another name gives the lowest such seed.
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

// Example with equal wrong counts: 2 of 4 right against 3 of 5 right gives 10 against 12, so the
// first is worse.
bool Worse(const SeedRecord& a, const SeedRecord& b)
{
    const std::int32_t wrongA = a.shown - a.right;
    const std::int32_t wrongB = b.shown - b.right;
    if (wrongA != wrongB)
        return wrongA > wrongB;
    // A never-shown seed has no wrong answers, so it only meets records with zero wrong here. This
    // check puts it after them instead of letting its 0/0 share tie with theirs.
    if ((a.shown == 0) != (b.shown == 0))
        return b.shown == 0;
    // The lower share right first.
    if (const auto share = CompareShares(a.right, a.shown, b.right, b.shown); std::is_neq(share))
        return std::is_lt(share);
    return a.seed < b.seed;
}

} // namespace

std::vector<SeedRecord> OrderSeedRecords(std::vector<SeedRecord> records)
{
    for (SeedRecord& record : records) {
        // Most frequent confusion first, with ties going to the lower seed number.
        std::sort(record.takenFor.begin(), record.takenFor.end(), [](const Confusion& a, const Confusion& b) {
            return a.count != b.count ? a.count > b.count : a.other < b.other;
        });
    }
    std::sort(records.begin(), records.end(), Worse);
    return records;
}

// Records are indexed by seed number, and rows with a seed outside the catalogue are skipped.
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
        // Text comparison: the record starts with an empty lastSeen, which any non-empty time
        // beats.
        record.lastSeen = std::max(record.lastSeen, row.answeredAt);
        if (!row.correct) {
            // Only wrong answers are judged, and a rule result below 0 is not counted.
            if (const std::int32_t other = takenFor(row.seed, row.answer); other >= 0)
                ++taken[static_cast<std::size_t>(row.seed)][other];
        }
    }
    for (SeedRecord& record : records) {
        // The per-seed map yields confusions by ascending seed; OrderSeedRecords then puts the
        // most frequent first.
        for (const auto& [other, count] : taken[static_cast<std::size_t>(record.seed)])
            record.takenFor.push_back({other, count});
    }
    return OrderSeedRecords(std::move(records));
}

namespace {

// A drive letter followed by a colon, as in "C:/…".
bool IsDrivePath(std::string_view path)
{
    return path.size() >= 2 && path[1] == ':'
        && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Case is folded for ASCII letters only; any other byte must match exactly.
bool SameText(std::string_view a, std::string_view b, bool ignoreCase)
{
    if (!ignoreCase)
        return a == b;
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

// What follows `folder` in `path` when the path lies inside it ("" for the
// folder itself). Both with forward slashes.
std::optional<std::string_view> Inside(std::string_view path, std::string_view folder, bool ignoreCase)
{
    // Trailing slashes are stripped, but a lone "/" is kept.
    while (folder.size() > 1 && folder.back() == '/')
        folder.remove_suffix(1);
    if (path.size() < folder.size() || !SameText(path.substr(0, folder.size()), folder, ignoreCase))
        return std::nullopt;
    if (path.size() == folder.size())
        return std::string_view();
    // Only a folder of "/" still ends in a slash here: "/a" inside "/" gives "a".
    if (folder.back() == '/')
        return path.substr(folder.size());
    // This rejects a path that merely shares a prefix, such as "/home/ann" against the folder
    // "/home/an".
    if (path[folder.size()] != '/')
        return std::nullopt;
    return path.substr(folder.size() + 1);
}

// Inside some user's home folder, as Linux, macOS and Windows place them.
std::optional<std::string_view> InsideAnyHome(std::string_view path)
{
    // Drive paths drop their "C:" and compare case-insensitively. Example: "C:/Users/ann/Pics"
    // leaves "ann/Pics" below "/Users", and cutting off the user's folder gives "Pics".
    const bool drive = IsDrivePath(path);
    const std::string_view homes = drive ? path.substr(2) : path;
    for (const std::string_view root : {std::string_view("/home/"), std::string_view("/Users/")}) {
        if (const auto below = Inside(homes, root, drive)) {
            const std::size_t slash = below->find('/');
            return slash == std::string_view::npos ? std::string_view() : below->substr(slash + 1);
        }
    }
    // "/root" is checked only for paths without a drive letter.
    if (!drive)
        return Inside(path, "/root", false);
    return std::nullopt;
}

std::string CsvField(const std::string& field)
{
    // A spreadsheet runs a cell that starts like a formula: a typed answer
    // such as "=HYPERLINK(…)" is kept as text by a leading apostrophe. One
    // that starts with an apostrophe gets another, so that taking the first
    // off gives back what was typed.
    std::string text = !field.empty() && std::string_view("=+-@\t\r'").find(field.front()) != std::string_view::npos
        ? "'" + field
        : field;
    // Calc splits at commas, semicolons and tabs alike unless told otherwise.
    if (text.find_first_of(",;\t\"\r\n") == std::string::npos)
        return text;
    // A quote inside the field is doubled: ab"c becomes "ab""c".
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + "\"";
}

} // namespace

// Backslashes become slashes in both arguments first, so Windows paths compare like the others. An
// empty folder, or one already starting with "~", is returned as it is.
std::string ExportedPictureFolder(std::string_view folder, std::string_view home)
{
    std::string path(folder);
    std::replace(path.begin(), path.end(), '\\', '/');
    std::string own(home);
    std::replace(own.begin(), own.end(), '\\', '/');
    if (path.empty() || path.front() == '~')
        return path;
    std::optional<std::string_view> rest;
    if (!own.empty())
        rest = Inside(path, own, IsDrivePath(path));
    if (!rest)
        rest = InsideAnyHome(path);
    if (rest)
        return rest->empty() ? std::string("~") : "~/" + std::string(*rest);
    // Outside any home, only the last name is kept: "/mnt/data/seeds/" gives "seeds" once the
    // trailing slash is removed.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string HistoryCsvHeader()
{
    std::string header(HistoryCsvMark);
    for (const char* column : HistoryCsvColumns) {
        // The header grows past the mark only after the first column, so the separator goes only
        // between column names.
        if (header.size() > HistoryCsvMark.size())
            header += HistoryCsvSeparator;
        header += column;
    }
    return header + "\r\n";
}

void AppendHistoryCsvLine(std::string& csv, const AnswerRow& r, std::string_view student, std::string_view home)
{
    // A seed outside the catalogue gets an empty name, while its number is still written.
    const std::string name =
        r.seed >= 0 && r.seed < SeedCount ? std::string(SeedNames[static_cast<std::size_t>(r.seed)]) : "";
    const std::string fields[] = {std::string(student),
                                  r.runId,
                                  r.runStarted,
                                  r.mode,
                                  r.kind,
                                  std::to_string(r.position),
                                  std::to_string(r.seed),
                                  name,
                                  r.answer,
                                  r.correct ? "1" : "0",
                                  std::to_string(r.millis),
                                  ExportedPictureFolder(r.pictureFolder, home),
                                  r.answeredAt};
    // This keeps the field list and the column names the same length at compile time.
    static_assert(std::size(fields) == std::size(HistoryCsvColumns));
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        if (i > 0)
            csv += HistoryCsvSeparator;
        csv += CsvField(fields[i]);
    }
    csv += "\r\n";
}

std::string HistoryCsv(const std::vector<AnswerRow>& rows, std::string_view student, std::string_view home)
{
    // The same output as writing the header and then appending each row's line.
    std::string csv = HistoryCsvHeader();
    for (const AnswerRow& row : rows)
        AppendHistoryCsvLine(csv, row, student, home);
    return csv;
}
