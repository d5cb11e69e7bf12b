// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/HistoryProgress.h"

#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>

#include "history/AccountExport.h"

HistoryProblem SummariseProgress(HistoryConnection& connection, ProgressSummary& summary)
{
    ProgressTally tally;
    const HistoryProblem problem = tally.Update(connection);
    summary = tally.Summary();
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
