// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "classroom/HistoryFile.h"

#include <atomic>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "history/HistoryStore.h"

namespace {

// The detail is shown only for problems other than Corrupt and Newer.
QString ProblemText(HistoryProblem problem, const QString& detail)
{
    switch (problem) {
    case HistoryProblem::Corrupt:
        return ClassFiles::tr("soubor historie je poškozený, nebo to není historie Sorvity");
    case HistoryProblem::Newer:
        return ClassFiles::tr("historii zapsala novější verze Sorvity");
    default:
        return ClassFiles::tr("historii nelze přečíst (%1)").arg(detail);
    }
}

// NewOnly makes open fail when the path already exists, so a leftover file is never overwritten or
// read; a short write or a failed flush also counts as failure.
bool WriteCopy(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && file.write(bytes) == bytes.size() && file.flush();
}

// Rows are numbered from 1 in the order read, so a problem names the row's place in the history;
// the student stays empty, leaving the name to the file's name.
void TakeRows(const std::vector<AnswerRow>& rows, FileAnswers& into)
{
    FileAnswersBuilder builder(into);
    std::int64_t number = 0;
    for (const AnswerRow& row : rows) {
        ++number;
        RowValues values;
        values.runId = row.runId;
        values.runStarted = row.runStarted;
        values.mode = row.mode;
        values.kind = row.kind;
        values.answer = row.answer;
        values.folder = row.pictureFolder;
        values.answeredAt = row.answeredAt;
        values.position = row.position;
        values.seed = row.seed;
        values.millis = row.millis;
        values.correct = row.correct;
        if (const QString problem = builder.Add(values); !problem.isEmpty())
            builder.Problem(number, problem);
    }
}

} // namespace

void ReadHistoryFile(const QByteArray& bytes, const QByteArray* wal, const QString& scratch, FileAnswers& into)
{
    // The counter is atomic and shared by every call, so reads at the same time get distinct names
    // such as history-1.sqlite and history-2.sqlite.
    static std::atomic<int> copies{0};
    const QString path = QDir(scratch).filePath(QStringLiteral("history-%1.sqlite").arg(++copies));
    std::vector<AnswerRow> rows;
    HistoryProblem problem = HistoryProblem::None;
    QString detail;
    // The -wal copy sits beside the main copy under the name SQLite looks for, path plus -wal, so
    // its changes are read with the database.
    if (!WriteCopy(path, bytes) || (wal && !WriteCopy(path + QStringLiteral("-wal"), *wal))) {
        problem = HistoryProblem::Other;
        detail = ClassFiles::tr("kopii v dočasné složce nelze zapsat");
    } else {
        HistoryConnection connection(path, 0);
        problem = connection.OpenForReading();
        if (problem == HistoryProblem::None)
            problem = connection.ReadAll(rows);
        // The detail is taken whatever the outcome; it is used only when a problem was found.
        detail = connection.Detail();
    }
    // Removes the copy and whatever SQLite may have written beside it, on success and failure
    // alike; a file that is not there is simply not removed.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
    if (problem != HistoryProblem::None) {
        FileAnswersBuilder(into).Problem(0, ProblemText(problem, detail));
        return;
    }
    TakeRows(rows, into);
}
