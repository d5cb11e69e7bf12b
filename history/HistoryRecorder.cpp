// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/HistoryRecorder.h"

#include <exception>
#include <utility>

#include <QDateTime>
#include <QUuid>

std::string HistoryTimeNow()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
}

HistoryRecorder::HistoryRecorder(QString path, const QString& pictureFolder, int busyMs)
    : writer_(std::move(path), busyMs), pictureFolder_(pictureFolder.toStdString())
{
    // Running from construction, the clock times an answer that comes before any SeedShown from
    // the recorder's creation.
    clock_.start();
}

void HistoryRecorder::SeedShown(std::int32_t, std::int32_t)
{
    // Position and seed are not kept here; the row takes them from the answer, and only the time
    // to answer starts anew.
    clock_.restart();
}

void HistoryRecorder::RestartAnswerClock()
{
    clock_.restart();
}

void HistoryRecorder::AnswerGiven(const GivenAnswer& given)
{
    try {
        const qint64 millis = clock_.elapsed();
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // The run gets its id at its first answer, not at its start. runStarted is set back by
        // that answer's time, so an answer at 10:00:05.000 after 5000 ms gives a run started at
        // 10:00:00.000.
        if (runId_.empty()) {
            runId_ = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
            runStarted_ = now.addMSecs(-millis).toString(Qt::ISODateWithMs).toStdString();
        }
        AnswerRow row;
        row.runId = runId_;
        row.runStarted = runStarted_;
        // Any nonzero advancedMode counts as advanced.
        row.mode = given.advancedMode == 0 ? ModeBeginner : ModeAdvanced;
        row.kind = given.subset ? KindPractise : KindFull;
        row.position = given.position;
        row.seed = given.seed;
        row.answer = given.answer;
        row.correct = given.right;
        row.millis = millis;
        row.pictureFolder = pictureFolder_;
        row.answeredAt = now.toString(Qt::ISODateWithMs).toStdString();
        writer_.Add(std::move(row));
    } catch (const std::exception&) {
        // The history is a helper of the quiz: an answer it cannot keep is dropped.
    }
}

void HistoryRecorder::RunEnded()
{
    // With the id cleared, the next answer opens a new run with a fresh id and start time.
    runId_.clear();
    runStarted_.clear();
}
