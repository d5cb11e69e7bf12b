// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/HistoryWriter.h"

#include <chrono>
#include <utility>
#include <vector>

#include <QSqlDatabase>

HistoryWriter::HistoryWriter(QString path, int busyMs) : path_(std::move(path)), busyMs_(busyMs)
{
#ifdef Q_OS_WIN
    // On Windows Qt finds its SQL drivers the first time one is asked for by
    // matching file names with a regular expression, which leaves per-thread
    // matching state behind; that state's clean-up at a thread's end can crash
    // the program as it quits (MinGW). So the search is made here, on the
    // thread that makes the writer, and never on the writer's own. Elsewhere
    // the search uses no regular expression and stays off the start-up path.
    QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"));
#endif
    thread_ = std::thread([this] { Run(); });
}

HistoryWriter::~HistoryWriter()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void HistoryWriter::Add(AnswerRow row)
{
    {
        const std::lock_guard lock(mutex_);
        if (dead_ && problem_ != HistoryProblem::Newer)
            return;
        waiting_.push_back(std::move(row));
        tried_ = false;
    }
    wake_.notify_all();
}

HistoryProblem HistoryWriter::Problem() const
{
    const std::lock_guard lock(mutex_);
    return problem_;
}

QString HistoryWriter::ProblemText() const
{
    const std::lock_guard lock(mutex_);
    return HistoryProblemText(problem_, path_, detail_);
}

int HistoryWriter::Written() const
{
    const std::lock_guard lock(mutex_);
    return written_;
}

bool HistoryWriter::WaitIdle(int timeoutMs)
{
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] {
        return !busy_ && (waiting_.empty() || tried_ || dead_);
    }) && waiting_.empty();
}

void HistoryWriter::Attempt(HistoryConnection& connection, bool& opened)
{
    std::vector<AnswerRow> batch;
    {
        const std::lock_guard lock(mutex_);
        batch.assign(waiting_.begin(), waiting_.end());
    }
    HistoryProblem problem = HistoryProblem::None;
    if (!opened) {
        problem = connection.OpenForWriting();
        opened = problem == HistoryProblem::None;
    }
    if (opened)
        problem = connection.Insert(batch);
    const std::lock_guard lock(mutex_);
    problem_ = problem;
    detail_ = problem == HistoryProblem::None ? QString() : connection.Detail();
    if (problem == HistoryProblem::None) {
        waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(batch.size()));
        written_ += static_cast<int>(batch.size());
    } else if (problem != HistoryProblem::Locked) {
        // The file is unfit: it is left alone for the rest of the run. A newer
        // copy of the program migrated it meanwhile: the answers stay in memory
        // for this run, as while the file is locked.
        dead_ = true;
        if (problem != HistoryProblem::Newer)
            waiting_.clear();
    }
}

void HistoryWriter::Run()
{
    HistoryConnection connection(path_, busyMs_);
    bool opened = false;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || (!waiting_.empty() && !tried_ && !dead_); });
        const bool last = stopping_;
        if (!waiting_.empty() && !dead_ && (!tried_ || last)) {
            busy_ = true;
            tried_ = true;
            lock.unlock();
            Attempt(connection, opened);
            lock.lock();
            busy_ = false;
        }
        idle_.notify_all();
        if (last)
            return;
    }
}
