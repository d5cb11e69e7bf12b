// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include <QElapsedTimer>
#include <QString>

#include "core/AnswerLog.h"
#include "history/HistoryWriter.h"

// The quiz's answers into the history file, as they are given: each answer
// becomes a row with its run, mode and time to answer, handed to a writer
// thread. Nothing here waits for the file or lets a failure out.
class HistoryRecorder : public AnswerLog {
public:
    // pictureFolder: the absolute path of the folder the pictures are read from.
    HistoryRecorder(QString path, const QString& pictureFolder, int busyMs = 1000);

    void SeedShown(std::int32_t position, std::int32_t seed) override;
    void AnswerGiven(const GivenAnswer& answer) override;
    void RunEnded() override;

    // The current seed has come on view only now (the quiz window was shown):
    // the time to answer counts from here.
    void RestartAnswerClock();

    HistoryWriter& Writer() { return writer_; }
    // The absolute path of the folder the pictures are read from.
    const std::string& PictureFolder() const { return pictureFolder_; }
    const HistoryWriter& Writer() const { return writer_; }

private:
    HistoryWriter writer_;
    std::string pictureFolder_;
    QElapsedTimer clock_;
    std::string runId_; ///< empty until the run's first answer
    std::string runStarted_;
};

// Now, UTC, ISO 8601 with milliseconds.
std::string HistoryTimeNow();
