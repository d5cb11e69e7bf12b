// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "classroom/FileAnswers.h"

#include <optional>

#include <QCoreApplication>

#include "classroom/IsoTime.h"
#include "core/SeedCatalogue.h"
#include "history/HistoryRows.h"
#include "text/Utf8Text.h"

namespace {

// Longer than any run id the quiz makes (a UUID is 36 characters).
constexpr std::size_t MaxRunIdBytes = 100;

} // namespace

// Returns the stored index when the text was seen before, so equal answers or folders share one
// table entry; a new text is appended and its index is its place in the table.
std::int32_t Intern(TextIndex& index, std::vector<std::string>& table, std::string_view text)
{
    if (const auto found = index.find(text); found != index.end())
        return found->second;
    const auto at = static_cast<std::int32_t>(table.size());
    table.emplace_back(text);
    // The index keeps its own std::string key copied from the table's entry, so later growth of
    // `table` leaves the map's keys intact.
    index.emplace(table.back(), at);
    return at;
}

void FileAnswersBuilder::Problem(std::int64_t line, const QString& text)
{
    std::vector<FileProblem>& problems = into_.file.problems;
    // A whole-file problem goes first and is always listed, even past ListedProblems; line
    // problems are listed up to ListedProblems, then only counted, e.g. with 20 listed, a 21st bad
    // line raises unlisted to 1.
    if (line == 0)
        problems.insert(problems.begin(), {0, text});
    else if (problems.size() < ListedProblems)
        problems.push_back({line, text});
    else
        ++into_.file.unlisted;
}

std::int32_t FileAnswersBuilder::RunOf(const RowValues& row, QString& problem)
{
    // The rows of a run follow one another: most rows need no lookup.
    if (lastRun_ >= 0 && into_.runs[static_cast<std::size_t>(lastRun_)].id == row.runId)
        return lastRun_;
    // Falls back to every run this builder has created; a hit also becomes the cached run for the
    // rows after it.
    if (const auto found = runs_.find(row.runId); found != runs_.end())
        return lastRun_ = found->second;
    // Only a new run id reaches these checks, so a run's start, mode and kind come from its first
    // row; later rows with that id are not compared against them.
    if (row.runId.empty() || row.runId.size() > MaxRunIdBytes) {
        problem = ClassFiles::tr("chybí označení běhu");
        return -1;
    }
    const std::optional<std::int64_t> started = ParseIsoTime(row.runStarted);
    if (!started) {
        problem = ClassFiles::tr("nečitelný začátek běhu");
        return -1;
    }
    const bool beginner = row.mode == ModeBeginner;
    const bool full = row.kind == KindFull;
    // Mode and kind must each be one of two known values; advanced is stored as not beginner, full
    // as KindFull.
    if ((!beginner && row.mode != ModeAdvanced) || (!full && row.kind != KindPractise)) {
        problem = ClassFiles::tr("neznámý režim nebo druh běhu");
        return -1;
    }
    // The run's index is its place in into_.runs, which answer.run refers to.
    const auto at = static_cast<std::int32_t>(into_.runs.size());
    into_.runs.push_back({std::string(row.runId), std::string(row.student), *started, !beginner, full});
    runs_.emplace(into_.runs.back().id, at);
    return lastRun_ = at;
}

QString FileAnswersBuilder::Add(const RowValues& row)
{
    // The seed runs from 0 to SeedCount - 1, while the position may also equal SeedCount.
    if (row.seed < 0 || row.seed >= SeedCount)
        return ClassFiles::tr("neznámé číslo semínka");
    if (row.position < 0 || row.position > SeedCount)
        return ClassFiles::tr("neplatné pořadí v běhu");
    const std::optional<std::int64_t> at = ParseIsoTime(row.answeredAt);
    if (!at)
        return ClassFiles::tr("nečitelný čas odpovědi");
    QString problem;
    // The row's own values are checked before RunOf, so a rejected row never creates a run.
    const std::int32_t run = RunOf(row, problem);
    if (run < 0)
        return problem;
    ClassAnswer answer{};
    answer.at = *at;
    // A negative duration is kept as 0.
    answer.millis = row.millis < 0 ? 0 : row.millis;
    answer.run = run;
    answer.text = Intern(texts_, into_.texts, row.answer);
    answer.folder = Intern(folders_, into_.folders, row.folder);
    answer.seed = static_cast<std::uint8_t>(row.seed);
    // Starts as -1; this builder never sets it.
    answer.takenFor = -1;
    answer.position = static_cast<std::uint8_t>(row.position);
    answer.correct = row.correct;
    into_.answers.push_back(answer);
    return {};
}
