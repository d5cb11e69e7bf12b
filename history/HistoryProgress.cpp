// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/HistoryProgress.h"

#include <algorithm>
#include <map>
#include <string>

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <QSqlQuery>
#include <QVariant>

#include "core/SeedCatalogue.h"
#include "history/AccountExport.h"
#include "text/Utf8Text.h"

namespace {

std::string Std(const QVariant& value)
{
    return ToUtf8(value.toString());
}

// A file of the first version has no kinds and no answer times: its runs
// are all full, and a run's start stands for each answer's time.
struct Columns {
    QString answeredAt;
    QString fullRuns;
};

Columns ColumnsOf(int version)
{
    if (version >= 2)
        return {QStringLiteral("answered_at"), QStringLiteral("WHERE kind = 'full'")};
    return {QStringLiteral("run_started"), QString()};
}

// Answers and right answers per seed, read from an index alone; then the
// latest answer of each (seed, right or wrong) from the end of its range.
HistoryProblem CountSeeds(HistoryConnection& connection, const Columns& columns, ProgressSummary& summary)
{
    summary.seeds.assign(static_cast<std::size_t>(SeedCount), SeedRecord{});
    for (std::int32_t seed = 0; seed < SeedCount; ++seed)
        summary.seeds[static_cast<std::size_t>(seed)].seed = seed;
    std::vector<std::pair<std::int32_t, int>> groups;
    HistoryProblem problem =
        connection.Select(QStringLiteral("SELECT seed, correct, count(*) FROM answers GROUP BY seed, correct"),
                          [&](const QSqlQuery& row) {
                              const std::int32_t seed = row.value(0).toInt();
                              const int count = row.value(2).toInt();
                              summary.answers += count;
                              if (seed < 0 || seed >= SeedCount)
                                  return;
                              SeedRecord& record = summary.seeds[static_cast<std::size_t>(seed)];
                              record.shown += count;
                              record.right += row.value(1).toInt() != 0 ? count : 0;
                              groups.emplace_back(seed, row.value(1).toInt());
                          });
    for (const auto& [seed, correct] : groups) {
        if (problem != HistoryProblem::None)
            break;
        problem = connection.Select(QStringLiteral("SELECT max(%1) FROM answers WHERE seed = %2 AND correct = %3")
                                        .arg(columns.answeredAt)
                                        .arg(seed)
                                        .arg(correct),
                                    [&summary, seed = seed](const QSqlQuery& row) {
                                        std::string& last = summary.seeds[static_cast<std::size_t>(seed)].lastSeen;
                                        last = std::max(last, Std(row.value(0)));
                                    });
    }
    return problem;
}

HistoryProblem CountConfusions(HistoryConnection& connection, ProgressSummary& summary)
{
    std::vector<std::map<std::int32_t, std::int32_t>> taken(static_cast<std::size_t>(SeedCount));
    const HistoryProblem problem = connection.Select(
        QStringLiteral("SELECT seed, answer, count(*) FROM answers WHERE correct = 0 GROUP BY seed, answer"),
        [&taken](const QSqlQuery& row) {
            const std::int32_t seed = row.value(0).toInt();
            if (const std::int32_t other = TakenForSeed(seed, Std(row.value(1))); other >= 0)
                taken[static_cast<std::size_t>(seed)][other] += row.value(2).toInt();
        });
    for (SeedRecord& record : summary.seeds) {
        for (const auto& [other, count] : taken[static_cast<std::size_t>(record.seed)])
            record.takenFor.push_back({other, count});
    }
    return problem;
}

// The finished full runs, each run's rows grouped together: any of them
// gives its start and mode, which are the same in all of them.
HistoryProblem RunsGrouped(HistoryConnection& connection, const Columns& columns, std::vector<RunPoint>& runs)
{
    runs.clear();
    return connection.Select(
        QStringLiteral("SELECT run_started, mode, count(*), sum(correct = 0) FROM answers %1 "
                       "GROUP BY run_id HAVING count(*) = %2")
            .arg(columns.fullRuns)
            .arg(SeedCount),
        [&runs](const QSqlQuery& row) {
            runs.push_back({Std(row.value(0)), Std(row.value(1)), row.value(2).toInt(), row.value(3).toInt()});
        });
}

// The same from two narrow indexes: the answers and errors per run, then
// each run's start and mode from its first answer (place 1, or 0 for the
// answers of the first version). Grouping a year of rows with their starts
// and modes took a third longer.
HistoryProblem CountRuns(HistoryConnection& connection, const Columns& columns, ProgressSummary& summary)
{
    if (connection.FileVersion() < 2)
        return RunsGrouped(connection, columns, summary.runs);
    std::map<std::string, RunPoint> finished;
    HistoryProblem problem = connection.Select(
        QStringLiteral("SELECT run_id, count(*), sum(correct = 0) FROM answers WHERE kind = 'full' GROUP BY run_id "
                       "HAVING count(*) = %1")
            .arg(SeedCount),
        [&finished](const QSqlQuery& row) {
            finished[Std(row.value(0))] = {{}, {}, row.value(1).toInt(), row.value(2).toInt()};
        });
    std::size_t dated = 0;
    if (problem == HistoryProblem::None)
        problem = connection.Select(
            QStringLiteral("SELECT run_id, run_started, mode FROM answers WHERE kind = 'full' AND position <= 1"),
            [&finished, &dated](const QSqlQuery& row) {
                const auto run = finished.find(Std(row.value(0)));
                if (run != finished.end() && run->second.started.empty()) {
                    run->second.started = Std(row.value(1));
                    run->second.mode = Std(row.value(2));
                    ++dated;
                }
            });
    // A run whose first answer is missing: the slower way, which needs none.
    if (problem == HistoryProblem::None && dated < finished.size())
        problem = RunsGrouped(connection, columns, summary.runs);
    else
        for (auto& [id, run] : finished)
            summary.runs.push_back(std::move(run));
    std::stable_sort(summary.runs.begin(), summary.runs.end(),
                     [](const RunPoint& a, const RunPoint& b) { return a.started < b.started; });
    return problem;
}

} // namespace

HistoryProblem SummariseProgress(HistoryConnection& connection, ProgressSummary& summary)
{
    summary = {};
    if (connection.Missing() || connection.FileVersion() == 0) {
        summary.seeds = SeedRecords({});
        return HistoryProblem::None;
    }
    const Columns columns = ColumnsOf(connection.FileVersion());
    HistoryProblem problem = CountSeeds(connection, columns, summary);
    if (problem == HistoryProblem::None)
        problem = CountConfusions(connection, summary);
    if (problem == HistoryProblem::None)
        problem = CountRuns(connection, columns, summary);
    summary.seeds = OrderSeedRecords(std::move(summary.seeds));
    return problem;
}

QString ExportHistoryCsv(const QString& historyPath, const QString& csvPath, const QString& student)
{
    const QString shown = QDir::toNativeSeparators(csvPath);
    std::vector<AnswerRow> rows;
    HistoryConnection connection(historyPath, 1000);
    HistoryProblem problem = connection.OpenForReading();
    if (problem == HistoryProblem::None)
        problem = connection.ReadAll(rows);
    if (problem != HistoryProblem::None)
        return QCoreApplication::translate("HistoryProgress",
                                           "Historii %1 se nepodařilo přečíst (%2); soubor %3 se nezapsal.")
            .arg(QDir::toNativeSeparators(historyPath), connection.Detail(), shown);
    const std::string csv = AccountHistoryCsv(rows, student);
    // Written beside its place and renamed over it only once complete and on
    // the disk. The buffer is flushed here: Qt 6.4's commit() flushes it too,
    // but renames the file even when that flush fails (a full disk), leaving
    // a cut file in place of the earlier one.
    QSaveFile file(csvPath);
    if (!file.open(QIODevice::WriteOnly))
        return QCoreApplication::translate("HistoryProgress", "Soubor %1 nelze vytvořit: %2.")
            .arg(shown, file.errorString());
    const auto size = static_cast<qint64>(csv.size());
    if (file.write(csv.data(), size) == size && file.flush() && file.commit())
        return {};
    const bool full = file.error() == QFileDevice::ResourceError;
    const QString why = file.errorString();
    file.cancelWriting();
    if (full)
        return QCoreApplication::translate(
                   "HistoryProgress", "Soubor %1 se nevešel na disk. Dřívější soubor na tom místě zůstal, jak byl.")
            .arg(shown);
    return QCoreApplication::translate("HistoryProgress",
                                       "Soubor %1 nelze zapsat: %2. Dřívější soubor na tom místě zůstal, jak byl.")
        .arg(shown, why);
}
