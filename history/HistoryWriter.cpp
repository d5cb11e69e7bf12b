// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/HistoryWriter.h"

#include <chrono>
#include <memory>
#include <utility>
#include <vector>

#include <QObject>
#include <QSqlDatabase>

// The writer's thread: the connection, and the answers not written yet.
class HistoryWriterWorker : public QObject {
public:
    HistoryWriterWorker(HistoryWriter& writer, int busyMs) : writer_(writer), busyMs_(busyMs) {}

    void Take(AnswerRow row);
    void TakeDrillTrial(DrillTrialRow row);
    // One last attempt, then the connection is closed and the thread ends.
    void Finish();

private:
    // One row more taken in: written with the last of those on their way.
    void Settle();
    void Attempt();
    bool Waiting() const { return !waiting_.empty() || !waitingTrials_.empty(); }

    HistoryWriter& writer_;
    const int busyMs_;
    std::unique_ptr<HistoryConnection> connection_;
    bool opened_ = false;
    bool dead_ = false;
    bool keepInMemory_ = false; ///< dead, the answers kept for the run all the same
    std::vector<AnswerRow> waiting_;
    std::vector<DrillTrialRow> waitingTrials_;
};

void HistoryWriterWorker::Take(AnswerRow row)
{
    if (!dead_ || keepInMemory_)
        waiting_.push_back(std::move(row));
    Settle();
}

void HistoryWriterWorker::TakeDrillTrial(DrillTrialRow row)
{
    if (!dead_ || keepInMemory_)
        waitingTrials_.push_back(std::move(row));
    Settle();
}

void HistoryWriterWorker::Settle()
{
    {
        const std::lock_guard lock(writer_.mutex_);
        ++writer_.taken_;
        // Answers added meanwhile are on their way: they go with the last of them.
        if (writer_.taken_ < writer_.added_)
            return;
        writer_.busy_ = true;
    }
    Attempt();
}

void HistoryWriterWorker::Finish()
{
    if (Waiting() && !dead_)
        Attempt();
    connection_.reset();
    QThread::currentThread()->quit();
}

void HistoryWriterWorker::Attempt()
{
    HistoryProblem problem = HistoryProblem::None;
    const int batch = static_cast<int>(waiting_.size());
    int written = 0;
    const bool attempted = Waiting() && !dead_;
    if (attempted) {
        if (!connection_)
            connection_ = std::make_unique<HistoryConnection>(writer_.path_, busyMs_);
        if (!opened_) {
            problem = connection_->OpenForWriting();
            opened_ = problem == HistoryProblem::None;
        }
        if (opened_ && !waiting_.empty()) {
            problem = connection_->Insert(waiting_);
            // Written: never again, whatever becomes of the trials.
            if (problem == HistoryProblem::None) {
                written = batch;
                waiting_.clear();
            }
        }
        if (opened_ && problem == HistoryProblem::None && !waitingTrials_.empty())
            problem = connection_->InsertDrillTrials(waitingTrials_);
        if (problem == HistoryProblem::None) {
            waitingTrials_.clear();
        } else if (problem != HistoryProblem::Locked) {
            // The file is unfit: it is left alone for the rest of the run. A
            // newer copy of the program migrated it meanwhile: the answers
            // stay in memory for this run, as while the file is locked.
            dead_ = true;
            keepInMemory_ = problem == HistoryProblem::Newer;
            if (!keepInMemory_) {
                waiting_.clear();
                waitingTrials_.clear();
            }
        }
    }
    {
        const std::lock_guard lock(writer_.mutex_);
        if (attempted) {
            writer_.problem_ = problem;
            writer_.detail_ = problem == HistoryProblem::None ? QString() : connection_->Detail();
            writer_.written_ += written;
        }
        writer_.waiting_ = static_cast<int>(waiting_.size() + waitingTrials_.size());
        writer_.dead_ = dead_;
        writer_.busy_ = false;
    }
    writer_.settled_.notify_all();
}

HistoryWriter::HistoryWriter(QString path, int busyMs) : path_(std::move(path))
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
    worker_ = new HistoryWriterWorker(*this, busyMs);
    worker_->moveToThread(&thread_);
    QObject::connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    thread_.setObjectName(QStringLiteral("history writer"));
    thread_.start();
}

HistoryWriter::~HistoryWriter()
{
    // Queued behind every answer added: they are all taken in first.
    QMetaObject::invokeMethod(
        worker_, [worker = worker_] { worker->Finish(); }, Qt::QueuedConnection);
    thread_.wait();
}

void HistoryWriter::Add(AnswerRow row)
{
    {
        const std::lock_guard lock(mutex_);
        if (dead_ && problem_ != HistoryProblem::Newer)
            return;
        ++added_;
    }
    QMetaObject::invokeMethod(
        worker_, [worker = worker_, row = std::move(row)]() mutable { worker->Take(std::move(row)); },
        Qt::QueuedConnection);
}

void HistoryWriter::AddDrillTrial(DrillTrialRow row)
{
    {
        const std::lock_guard lock(mutex_);
        if (dead_ && problem_ != HistoryProblem::Newer)
            return;
        ++added_;
    }
    QMetaObject::invokeMethod(
        worker_, [worker = worker_, row = std::move(row)]() mutable { worker->TakeDrillTrial(std::move(row)); },
        Qt::QueuedConnection);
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
    return settled_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return !busy_ && taken_ == added_; })
        && waiting_ == 0;
}
