// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "classroom/ClassSummary.h"

#include <algorithm>
#include <compare>
#include <map>
#include <tuple>
#include <utility>

#include <QCollator>
#include <QLocale>
#include <QString>

#include "core/SeedCatalogue.h"
#include "history/HistorySummary.h"
#include "text/Utf8Text.h"

namespace {

// Per run, how many of its answers the filter takes and how many of those are wrong; CountRuns
// uses these to decide which runs count as full.
struct RunTally {
    std::int32_t answers = 0;
    std::int32_t errors = 0;
};

// What one pass over the answers counts.
struct Tally {
    // Both vectors are sized from the data, so indexing by run, and by student times SeedCount
    // plus seed, stays in range.
    explicit Tally(const ClassData& data)
        : runs(data.runs.size()), wrong(data.students.size() * static_cast<std::size_t>(SeedCount))
    {
    }
    std::vector<RunTally> runs;
    std::vector<std::int32_t> wrong; ///< per student and seed
};

bool Worse(const SeedResult& a, const SeedResult& b)
{
    // An unshown seed is never worse than a shown one, so seeds without answers sort to the end.
    if ((a.shown == 0) != (b.shown == 0))
        return b.shown == 0;
    // A lower share of right answers, as CompareShares orders them, sorts first; equal shares fall
    // through to more wrong answers, more students who missed it, then the seed's number, so no
    // two seeds tie.
    if (const auto share = CompareShares(a.right, a.shown, b.right, b.shown); std::is_neq(share))
        return std::is_lt(share);
    if (a.shown - a.right != b.shown - b.right)
        return a.shown - a.right > b.shown - b.right;
    if (a.studentsMissed != b.studentsMissed)
        return a.studentsMissed > b.studentsMissed;
    return a.seed < b.seed;
}

void Count(const ClassData& data, const ClassFilter& filter, ClassSummary& summary, Tally& tally)
{
    // One pass over all answers; an answer the filter does not take changes no count at all.
    for (const ClassAnswer& answer : data.answers) {
        const ClassRun& run = data.runs[static_cast<std::size_t>(answer.run)];
        if (!filter.Takes(run, answer))
            continue;
        SeedResult& seed = summary.seeds[static_cast<std::size_t>(answer.seed)];
        StudentResult& student = summary.students[static_cast<std::size_t>(run.student)];
        RunTally& runTally = tally.runs[static_cast<std::size_t>(answer.run)];
        ++seed.shown;
        ++student.answers;
        ++runTally.answers;
        student.lastActive = std::max(student.lastActive, answer.at);
        // The first counted answer sets summary.first outright, since its default of 0 would
        // otherwise win every std::min.
        summary.first = summary.answers == 0 ? answer.at : std::min(summary.first, answer.at);
        summary.last = std::max(summary.last, answer.at);
        ++summary.answers;
        if (answer.correct) {
            ++seed.right;
            ++student.right;
            continue;
        }
        ++runTally.errors;
        ++tally.wrong[static_cast<std::size_t>(run.student) * SeedCount + static_cast<std::size_t>(answer.seed)];
        // A negative takenFor counts as wrong but fills no cell; otherwise seed 3 answered as seed
        // 5 adds one at 3 * SeedCount + 5.
        if (answer.takenFor >= 0)
            ++summary.matrix[static_cast<std::size_t>(answer.seed) * SeedCount
                             + static_cast<std::size_t>(answer.takenFor)];
    }
}

void CountRuns(const ClassData& data, const Tally& tally, ClassSummary& summary)
{
    for (std::size_t r = 0; r < data.runs.size(); ++r) {
        const RunTally& runTally = tally.runs[r];
        // A run with no answer in the filter is not counted for the class or for its student.
        if (runTally.answers == 0)
            continue;
        const ClassRun& run = data.runs[r];
        StudentResult& student = summary.students[static_cast<std::size_t>(run.student)];
        ++summary.runs;
        ++student.runs;
        // A run counts as full only when all SeedCount of its answers fall inside the filter, so a
        // full run cut by the date range is counted among runs but gives no errors entry.
        if (run.full && runTally.answers == SeedCount) {
            ++student.fullRuns;
            student.errors.push_back({run.started, runTally.errors, run.advanced});
        }
    }
}

void CountMisses(const Tally& tally, ClassSummary& summary)
{
    for (StudentResult& student : summary.students) {
        // wrong holds SeedCount counts per student, starting at the student's index times
        // SeedCount.
        const std::int32_t* wrong = tally.wrong.data() + static_cast<std::size_t>(student.student) * SeedCount;
        for (std::int32_t seed = 0; seed < SeedCount; ++seed) {
            if (wrong[seed] == 0)
                continue;
            ++summary.seeds[static_cast<std::size_t>(seed)].studentsMissed;
            student.missedMost.push_back({seed, wrong[seed]});
        }
        // The stable sort keeps seed order among equal counts: seeds 2, 7, 9 and 11 missed 4, 4, 1
        // and 6 times keep seeds 11, 2 and 7.
        std::stable_sort(student.missedMost.begin(), student.missedMost.end(),
                         [](const SeedMisses& a, const SeedMisses& b) { return a.wrong > b.wrong; });
        if (student.missedMost.size() > 3)
            student.missedMost.resize(3);
        std::sort(student.errors.begin(), student.errors.end(),
                  [](const RunErrors& a, const RunErrors& b) { return a.started < b.started; });
    }
}

void SortStudents(const ClassData& data, ClassSummary& summary)
{
    // Names compare by Czech collation; the stable sort keeps students with equal names in index
    // order, and names stays indexed by student index, which a.student still gives after moves.
    QCollator collator{QLocale(QLocale::Czech, QLocale::Czechia)};
    std::vector<QString> names;
    names.reserve(data.students.size());
    for (const std::string& name : data.students)
        names.push_back(FromUtf8(name));
    std::stable_sort(summary.students.begin(), summary.students.end(),
                     [&](const StudentResult& a, const StudentResult& b) {
                         return collator.compare(names[static_cast<std::size_t>(a.student)],
                                                 names[static_cast<std::size_t>(b.student)])
                             < 0;
                     });
}

} // namespace

std::int32_t ClassSummary::Cell(std::int32_t shown, std::int32_t given) const
{
    return matrix[static_cast<std::size_t>(shown) * SeedCount + static_cast<std::size_t>(given)];
}

std::int32_t ClassSummary::MostErrors() const
{
    std::int32_t most = 0;
    for (const StudentResult& student : students) {
        for (const RunErrors& run : student.errors)
            most = std::max(most, run.errors);
    }
    return most;
}

ClassSummary SummariseClass(const ClassData& data, const ClassFilter& filter)
{
    ClassSummary summary;
    summary.seeds.resize(static_cast<std::size_t>(SeedCount));
    for (std::int32_t seed = 0; seed < SeedCount; ++seed)
        summary.seeds[static_cast<std::size_t>(seed)].seed = seed;
    summary.matrix.assign(static_cast<std::size_t>(SeedCount) * SeedCount, 0);
    summary.students.resize(data.students.size());
    for (std::size_t s = 0; s < data.students.size(); ++s)
        summary.students[s].student = static_cast<std::int32_t>(s);
    Tally tally(data);
    Count(data, filter, summary, tally);
    CountRuns(data, tally, summary);
    CountMisses(tally, summary);
    // Cells are collected row by row, so the stable sort by count below keeps shown-then-given
    // order among equal counts.
    for (std::int32_t shown = 0; shown < SeedCount; ++shown) {
        for (std::int32_t given = 0; given < SeedCount; ++given) {
            if (const std::int32_t count = summary.Cell(shown, given); count > 0)
                summary.cells.push_back({shown, given, count});
        }
    }
    std::stable_sort(summary.cells.begin(), summary.cells.end(),
                     [](const ConfusionCell& a, const ConfusionCell& b) { return a.count > b.count; });
    // Seeds are sorted only now because CountMisses indexed summary.seeds by seed number, and
    // Worse reads the studentsMissed it filled.
    std::sort(summary.seeds.begin(), summary.seeds.end(), Worse);
    SortStudents(data, summary);
    return summary;
}

std::vector<CellAnswer> AnswersBehindCell(const ClassData& data, const ClassFilter& filter, std::int32_t shown,
                                          std::int32_t given)
{
    // Keyed by student and text index, so each distinct answer of each student is one line; map
    // order, student then text index, is kept among equal counts by the stable sort.
    std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> counts;
    for (const ClassAnswer& answer : data.answers) {
        if (answer.correct || answer.seed != shown || answer.takenFor != given)
            continue;
        const ClassRun& run = data.runs[static_cast<std::size_t>(answer.run)];
        // The filter is asked only for wrong answers already matching the cell.
        if (filter.Takes(run, answer))
            ++counts[{run.student, answer.text}];
    }
    std::vector<CellAnswer> answers;
    answers.reserve(counts.size());
    for (const auto& [key, count] : counts)
        answers.push_back({key.first, data.texts[static_cast<std::size_t>(key.second)], count});
    std::stable_sort(answers.begin(), answers.end(),
                     [](const CellAnswer& a, const CellAnswer& b) { return a.count > b.count; });
    return answers;
}

TimeSpan AnswerTimeSpan(const ClassData& data)
{
    // Spans all answers regardless of any filter; a class without answers gives 0 and 0.
    TimeSpan span;
    for (std::size_t i = 0; i < data.answers.size(); ++i) {
        const std::int64_t at = data.answers[i].at;
        span.first = i == 0 ? at : std::min(span.first, at);
        span.last = std::max(span.last, at);
    }
    return span;
}
