// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include <QString>

#include "history/HistoryRows.h"
#include "history/HistoryStore.h"

// Writes answers to the history file on a thread of its own, so that neither
// opening the file nor waiting for another program's lock ever holds up the
// GUI thread. Each answer is committed as soon as the thread gets to it.
// While the file is locked the answers wait in memory and are tried again
// with the next one; any other problem stops the writing for good, and the
// file is left as it is (a file a newer copy of the program migrated while
// this one ran keeps this run's answers in memory, unwritten).
class HistoryWriter {
public:
    // busyMs: how long one attempt waits for another program's lock.
    explicit HistoryWriter(QString path, int busyMs = 1000);
    // Makes one last attempt at what is still waiting, then stops.
    ~HistoryWriter();
    HistoryWriter(const HistoryWriter&) = delete;
    HistoryWriter& operator=(const HistoryWriter&) = delete;

    // Never blocks on the file.
    void Add(AnswerRow row);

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
    void Run();
    // One attempt at everything waiting; called on the writer's thread.
    void Attempt(class HistoryConnection& connection, bool& opened);

    const QString path_;
    const int busyMs_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<AnswerRow> waiting_;
    bool stopping_ = false;
    bool busy_ = false;
    bool dead_ = false;
    bool tried_ = false; ///< the answers waiting have been tried since the last Add
    int written_ = 0;
    HistoryProblem problem_ = HistoryProblem::None;
    QString detail_;
    std::thread thread_;
};
