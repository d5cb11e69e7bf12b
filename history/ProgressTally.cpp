// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/ProgressTally.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <QSqlQuery>
#include <QThread>
#include <QVariant>

#include "text/Utf8Text.h"

namespace {

// Every text column, the answer time included, is kept as UTF-8 std::string, so rows read here
// compare directly with the AnswerRow fields that Add counts.
std::string Std(const QVariant& value)
{
    return ToUtf8(value.toString());
}

// A file of the first version has no kinds, places or answer times: its runs
// are all full, and a run's start stands for each answer's time.
QString AnsweredAt(int version)
{
    // Version 0 never reaches a query: ReadWhole returns before reading a version-0 file, and
    // ReadNewer runs only for a non-zero version.
    return version >= 2 ? QStringLiteral("answered_at") : QStringLiteral("run_started");
}

} // namespace

HistoryProblem ProgressTally::Update(HistoryConnection& connection)
{
    // The newer answers alone are read only when the file has the same non-zero version as last
    // counted; version_ is -1 before the first reading and after a failed whole reading, so those
    // cases always read the whole file.
    const int version = connection.Missing() ? 0 : connection.FileVersion();
    if (version > 0 && version == version_) {
        bool same = false;
        const HistoryProblem problem = ReadNewer(connection, same);
        // ReadNewer changes no count before all its checks pass, so on a problem the old counts
        // stay and version_ is kept, and the next update tries the short way again; a changed file
        // falls through to the whole reading.
        if (problem != HistoryProblem::None || same)
            return problem;
    }
    const HistoryProblem problem = ReadWhole(connection);
    if (problem != HistoryProblem::None)
        version_ = -1; // half counted: read whole next time
    return problem;
}

HistoryProblem ProgressTally::ReadWhole(HistoryConnection& connection)
{
    // Resetting *this would zero the count of whole readings too, so it is carried over, e.g. 2
    // readings before becomes 3.
    const int readings = wholeReadings_ + 1;
    *this = ProgressTally();
    wholeReadings_ = readings;
    version_ = connection.Missing() ? 0 : connection.FileVersion();
    // A missing file, or one of version 0, counts as empty: every count zero and no problem.
    if (version_ == 0)
        return HistoryProblem::None;
    // The runs take about as long as the seeds and the confusions together:
    // they are counted meanwhile on a connection and a thread of their own.
    // Each side reads the file at one moment; should another program have
    // added answers between the two moments, the runs are counted again here.
    std::map<std::string, RunCounts> asideRuns;
    Newest asideNewest;
    HistoryProblem asideProblem = HistoryProblem::Other;
    const std::unique_ptr<QThread> aside(QThread::create([&] {
        HistoryConnection second = connection.Another();
        asideProblem = second.OpenForReading();
        // The second connection must see the version these counts are kept for, or its runs are
        // not used.
        if (asideProblem == HistoryProblem::None && second.FileVersion() != version_)
            asideProblem = HistoryProblem::Other;
        if (asideProblem == HistoryProblem::None)
            asideProblem = second.InOneReading([&] {
                const HistoryProblem problem = ReadNewest(second, asideNewest);
                return problem != HistoryProblem::None ? problem : ReadRuns(second, asideRuns);
            });
    }));
    aside->start();
    const HistoryProblem problem = connection.InOneReading([&] {
        HistoryProblem p = ReadNewest(connection, newest_);
        if (p == HistoryProblem::None)
            p = ReadSeeds(connection);
        // Joined before p is looked at, so that asideProblem, asideNewest and asideRuns are
        // settled before anything reads them.
        aside->wait();
        if (p != HistoryProblem::None)
            return p;
        // The other side's runs stand only if it read without a problem and saw the same newest
        // answer (id, run id and time). Otherwise the runs are counted again inside this same
        // reading, so runs_ matches newest_ and the seeds.
        if (asideProblem == HistoryProblem::None && asideNewest == newest_) {
            runs_ = std::move(asideRuns);
            return p;
        }
        return ReadRuns(connection, runs_);
    });
    // Waits again in case InOneReading returned without running its function; the thread captures
    // locals by reference and must end before they go. Waiting on a finished thread returns at
    // once.
    aside->wait();
    return problem;
}

HistoryProblem ProgressTally::ReadNewest(HistoryConnection& connection, Newest& newest) const
{
    // An empty table leaves newest at its defaults; ReadNewer then finds no row with id 0, and the
    // defaults compare equal, so an empty file still counts as the one counted.
    newest = {};
    return connection.Select(
        QStringLiteral("SELECT id, run_id, %1 FROM answers ORDER BY id DESC LIMIT 1").arg(AnsweredAt(version_)),
        [&newest](const QSqlQuery& row) {
            newest = {row.value(0).toLongLong(), Std(row.value(1)), Std(row.value(2))};
        });
}

// Answers and right answers per seed, read from an index alone; then the
// latest answer of each (seed, right or wrong) from the end of its range;
// then each distinct wrong (seed, answer) once with its count.
HistoryProblem ProgressTally::ReadSeeds(HistoryConnection& connection)
{
    // Each (seed, correct) pair met, for one max() query apiece below; only seeds in range get
    // one.
    std::vector<std::pair<std::int32_t, int>> groups;
    HistoryProblem problem =
        connection.Select(QStringLiteral("SELECT seed, correct, count(*) FROM answers GROUP BY seed, correct"),
                          [&](const QSqlQuery& row) {
                              const std::int32_t seed = row.value(0).toInt();
                              const int count = row.value(2).toInt();
                              // answers_ counts every row, even one whose seed is outside 0 to
                              // SeedCount - 1; such rows are kept out of the per-seed counts, as
                              // Add does.
                              answers_ += count;
                              if (seed < 0 || seed >= SeedCount)
                                  return;
                              SeedCounts& counts = seeds_[static_cast<std::size_t>(seed)];
                              counts.shown += count;
                              counts.right += row.value(1).toInt() != 0 ? count : 0;
                              groups.emplace_back(seed, row.value(1).toInt());
                          });
    for (const auto& [seed, correct] : groups) {
        // Checked before each query, so a failure of the grouped query or of any max() query ends
        // the reading with that problem.
        if (problem != HistoryProblem::None)
            return problem;
        problem = connection.Select(QStringLiteral("SELECT max(%1) FROM answers WHERE seed = %2 AND correct = %3")
                                        .arg(AnsweredAt(version_))
                                        .arg(seed)
                                        .arg(correct),
                                    [this, seed = seed](const QSqlQuery& row) {
                                        std::string& last = seeds_[static_cast<std::size_t>(seed)].lastSeen;
                                        // The right and the wrong group of a seed each give their
                                        // latest time; the greater text of the two is kept.
                                        last = std::max(last, Std(row.value(0)));
                                    });
    }
    if (problem != HistoryProblem::None)
        return problem;
    return connection.Select(
        QStringLiteral("SELECT seed, answer, count(*) FROM answers WHERE correct = 0 GROUP BY seed, answer"),
        [this](const QSqlQuery& row) { CountWrong(row.value(0).toInt(), Std(row.value(1)), row.value(2).toInt()); });
}

// Every full run's answers and errors from a narrow index, then its start
// and mode from its first answer (place 1, or 0 for the answers of the first
// version); a run whose first answer is missing takes them from any other.
HistoryProblem ProgressTally::ReadRuns(HistoryConnection& connection, std::map<std::string, RunCounts>& runs) const
{
    // The map may hold an earlier count, so it is emptied before it is filled.
    runs.clear();
    // Before version 2 every answer is of a full run, so one grouped query gives counts, start and
    // mode together, and each run is marked dated.
    if (version_ < 2) {
        return connection.Select(
            QStringLiteral("SELECT run_id, run_started, mode, count(*), sum(correct = 0) FROM answers GROUP BY run_id"),
            [&runs](const QSqlQuery& row) {
                runs[Std(row.value(0))] = {row.value(3).toInt(), row.value(4).toInt(), Std(row.value(1)),
                                           Std(row.value(2)), true};
            });
    }
    HistoryProblem problem = connection.Select(
        QStringLiteral("SELECT run_id, count(*), sum(correct = 0) FROM answers WHERE kind = 'full' GROUP BY run_id"),
        [&runs](const QSqlQuery& row) {
            // Start and mode stay empty until the date lambda fills them below.
            runs[Std(row.value(0))] = {row.value(1).toInt(), row.value(2).toInt(), {}, {}, false};
        });
    std::size_t dated = 0;
    // A first answer (first true) dates a run that is not dated yet, overriding a start taken from
    // another row. Any other row (first false) fills only a run with no start. dated counts the
    // runs dated by their first answer: with 3 runs and 2 first answers found it ends at 2, and
    // the second query fills the third.
    const auto date = [&runs, &dated](const QSqlQuery& row, bool first) {
        const auto run = runs.find(Std(row.value(0)));
        // A run with first answers at both place 0 and place 1 keeps the first of them met.
        if (run == runs.end() || run->second.dated || (!first && !run->second.started.empty()))
            return;
        run->second.started = Std(row.value(1));
        run->second.mode = Std(row.value(2));
        run->second.dated = first;
        dated += first ? 1 : 0;
    };
    if (problem == HistoryProblem::None)
        problem = connection.Select(
            QStringLiteral("SELECT run_id, run_started, mode FROM answers WHERE kind = 'full' AND position <= 1"),
            [&date](const QSqlQuery& row) { date(row, true); });
    // In this grouped query, SQLite takes run_started and mode from one row of each run.
    if (problem == HistoryProblem::None && dated < runs.size())
        problem = connection.Select(
            QStringLiteral("SELECT run_id, run_started, mode FROM answers WHERE kind = 'full' GROUP BY run_id"),
            [&date](const QSqlQuery& row) { date(row, false); });
    return problem;
}

// The file is still the one counted when the newest answer counted is there
// unchanged and the answers number those counted and those after it.
HistoryProblem ProgressTally::ReadNewer(HistoryConnection& connection, bool& same)
{
    // Stays false until every check below passes, so any early return asks for a whole reading.
    same = false;
    const QString answeredAt = AnsweredAt(version_);
    std::vector<std::pair<std::int64_t, AnswerRow>> newer;
    std::int64_t total = -1;
    Newest counted;
    const HistoryProblem problem = connection.InOneReading([&] {
        HistoryProblem p = connection.Select(
            QStringLiteral("SELECT id, run_id, %1 FROM answers WHERE id = %2").arg(answeredAt).arg(newest_.id),
            [&counted](const QSqlQuery& row) {
                counted = {row.value(0).toLongLong(), Std(row.value(1)), Std(row.value(2))};
            });
        // The counted newest answer is gone or altered, so the file is not the one counted: same
        // stays false.
        if (p != HistoryProblem::None || !(counted == newest_))
            return p;
        p = connection.Select(QStringLiteral("SELECT count(*) FROM answers"),
                              [&total](const QSqlQuery& row) { total = row.value(0).toLongLong(); });
        if (p != HistoryProblem::None)
            return p;
        // Files before version 2 have no kind or position columns. The literals make each answer
        // count toward a full run as a first answer, matching ReadRuns for such files.
        const QString columns = version_ >= 2 ? QStringLiteral("kind, position") : QStringLiteral("'full', 0");
        return connection.Select(QStringLiteral("SELECT id, run_id, run_started, mode, %1, seed, answer, correct, %2 "
                                                "FROM answers WHERE id > %3 ORDER BY id")
                                     .arg(columns, answeredAt)
                                     .arg(newest_.id),
                                 [&newer](const QSqlQuery& row) {
                                     AnswerRow answer;
                                     answer.runId = Std(row.value(1));
                                     answer.runStarted = Std(row.value(2));
                                     answer.mode = Std(row.value(3));
                                     answer.kind = Std(row.value(4));
                                     answer.position = row.value(5).toInt();
                                     answer.seed = row.value(6).toInt();
                                     answer.answer = Std(row.value(7));
                                     answer.correct = row.value(8).toInt() != 0;
                                     answer.answeredAt = Std(row.value(9));
                                     newer.emplace_back(row.value(0).toLongLong(), std::move(answer));
                                 });
    });
    // Answers deleted, or added below the newest id, show up here: with 120 counted and 5 newer,
    // count(*) must be 125, or the whole file is read again.
    if (problem != HistoryProblem::None || !(counted == newest_)
        || total != answers_ + static_cast<std::int64_t>(newer.size()))
        return problem;
    // The ids come in ascending order, so newest_ ends on the last answer read.
    for (const auto& [id, row] : newer)
        Add(row, id);
    same = true;
    return HistoryProblem::None;
}

void ProgressTally::CountWrong(std::int32_t seed, const std::string& answer, std::int32_t count)
{
    if (seed < 0 || seed >= SeedCount)
        return;
    const auto [wrong, added] = wrong_.try_emplace({seed, answer});
    // takenFor is judged only when the (seed, answer) pair is first met; later counts only add to
    // it.
    if (added)
        wrong->second.takenFor = TakenForSeed(seed, answer);
    wrong->second.count += count;
}

// One answer more, counted as the sums over the file count it.
void ProgressTally::Add(const AnswerRow& row, std::int64_t id)
{
    newest_ = {id, row.runId, row.answeredAt};
    ++answers_;
    if (row.seed >= 0 && row.seed < SeedCount) {
        SeedCounts& counts = seeds_[static_cast<std::size_t>(row.seed)];
        ++counts.shown;
        counts.right += row.correct ? 1 : 0;
        counts.lastSeen = std::max(counts.lastSeen, row.answeredAt);
        if (!row.correct)
            CountWrong(row.seed, row.answer, 1);
    }
    // Only answers of full runs count toward runs_.
    if (row.kind != KindFull)
        return;
    RunCounts& run = runs_[row.runId];
    ++run.answers;
    run.errors += row.correct ? 0 : 1;
    const bool first = row.position <= 1;
    // The same rule as the date lambda in ReadRuns, so counting answer by answer gives what a
    // whole reading would.
    if (!run.dated && (first || run.started.empty())) {
        run.started = row.runStarted;
        run.mode = row.mode;
        run.dated = first;
    }
}

ProgressSummary ProgressTally::Summary() const
{
    ProgressSummary summary;
    summary.answers = answers_;
    // For each seed, the total count of wrong answers by the seed each answer was taken for;
    // answers with takenFor -1 are left out.
    std::vector<std::map<std::int32_t, std::int32_t>> taken(static_cast<std::size_t>(SeedCount));
    for (const auto& [key, wrong] : wrong_) {
        if (wrong.takenFor >= 0)
            taken[static_cast<std::size_t>(key.first)][wrong.takenFor] += wrong.count;
    }
    summary.seeds.resize(static_cast<std::size_t>(SeedCount));
    for (std::int32_t seed = 0; seed < SeedCount; ++seed) {
        const SeedCounts& counts = seeds_[static_cast<std::size_t>(seed)];
        SeedRecord& record = summary.seeds[static_cast<std::size_t>(seed)];
        record.seed = seed;
        record.shown = counts.shown;
        record.right = counts.right;
        record.lastSeen = counts.lastSeen;
        for (const auto& [other, count] : taken[static_cast<std::size_t>(seed)])
            record.takenFor.push_back({other, count});
    }
    summary.seeds = OrderSeedRecords(std::move(summary.seeds));
    for (const auto& [id, run] : runs_) {
        // Only runs with exactly SeedCount answers count as finished; shorter runs, and any longer
        // ones, are left out.
        if (run.answers == SeedCount)
            summary.runs.push_back({run.started, run.mode, run.answers, run.errors});
    }
    // A stable sort keeps runs with the same start text in run id order, as the map holds them.
    std::stable_sort(summary.runs.begin(), summary.runs.end(),
                     [](const RunPoint& a, const RunPoint& b) { return a.started < b.started; });
    return summary;
}
