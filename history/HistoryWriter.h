// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <mutex>

#include <QString>
#include <QThread>

#include "history/HistoryRows.h"
#include "history/HistoryStore.h"

class HistoryWriterWorker;

// Writes answers to the history file on a thread of its own, so that neither
// opening the file nor waiting for another program's lock ever holds up the
// GUI thread. Each answer is committed as soon as the thread gets to it.
// While the file is locked the answers wait in memory and are tried again
// with the next one; any other problem stops the writing for good, and the
// file is left as it is (a file a newer copy of the program migrated while
// this one ran keeps this run's answers in memory, unwritten).
//
// The thread is a QThread whose worker object alone holds the file's
// connection (SQLite's connections belong to one thread); answers reach it by
// queued calls, in order. What it has done is read back here from any thread,
// with a bounded wait (WaitIdle), never by running an event loop.
class HistoryWriter {
public:
    // busyMs: how long one attempt waits for another program's lock.
    explicit HistoryWriter(QString path, int busyMs = 1000);
    // Makes one last attempt at what is still waiting, then ends the thread.
    ~HistoryWriter();
    HistoryWriter(const HistoryWriter&) = delete;
    HistoryWriter& operator=(const HistoryWriter&) = delete;

    // Never blocks on the file.
    void Add(AnswerRow row);
    // A pair drill's trial, the same way, in its own table.
    void AddDrillTrial(DrillTrialRow row);

    const QString& Path() const { return path_; }
    // The latest problem; None while everything is written.
    HistoryProblem Problem() const;
    QString ProblemText() const;
    // Answers committed to the file so far.
    int Written() const;
    // Waits until every answer added so far is written or given up, at most
    // timeoutMs; true when nothing is left waiting.
    bool WaitIdle(int timeoutMs);

private:
    friend class HistoryWriterWorker;

    const QString path_;
    // What the thread has done, for any thread to read.
    mutable std::mutex mutex_;
    std::condition_variable settled_;
    int added_ = 0;     ///< answers handed to the thread
    int taken_ = 0;     ///< of them, those the thread has taken in
    bool busy_ = false; ///< an attempt is under way
    bool dead_ = false; ///< the file is unfit: nothing more is written
    int waiting_ = 0;   ///< answers taken in and not written, after the last attempt
    int written_ = 0;
    HistoryProblem problem_ = HistoryProblem::None;
    QString detail_;

    QThread thread_;
    HistoryWriterWorker* worker_; ///< lives on thread_; deleted as it ends
};
