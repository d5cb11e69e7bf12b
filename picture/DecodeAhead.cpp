// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/DecodeAhead.h"

#include <deque>
#include <utility>

#include "picture/PictureWorkers.h"

namespace {

// The jobs started and not yet begun, the oldest first.
struct QueuedJobs {
    std::mutex mutex;
    std::deque<std::weak_ptr<DecodeAhead>> jobs;
};

QueuedJobs& Queued()
{
    static QueuedJobs queued;
    return queued;
}

} // namespace

DecodeAhead::DecodeAhead(Work work, std::int64_t bytes) : work_(std::move(work)), bytes_(bytes) {}

void DecodeAhead::Start(const std::shared_ptr<DecodeAhead>& job)
{
    PictureWorkers* workers = PictureWorkers::Instance();
    if (!workers)
        return;
    QueuedJobs& queued = Queued();
    {
        const std::lock_guard lock(queued.mutex);
        // Jobs begun or dropped since are nobody's to run any more.
        while (!queued.jobs.empty()) {
            const auto oldest = queued.jobs.front().lock();
            if (oldest && oldest->Waiting())
                break;
            queued.jobs.pop_front();
        }
        queued.jobs.push_back(job);
    }
    workers->StartAhead([job, &budget = workers->Budget()] {
        // A job that does not fit in the budget now is decoded at its first draw.
        if (!budget.TryTake(job->bytes_))
            return;
        job->RunIfUnclaimed();
        budget.Give(job->bytes_);
    });
}

bool DecodeAhead::RunLastQueued()
{
    std::shared_ptr<DecodeAhead> job;
    {
        QueuedJobs& queued = Queued();
        const std::lock_guard lock(queued.mutex);
        while (!job && !queued.jobs.empty()) {
            job = queued.jobs.back().lock();
            queued.jobs.pop_back();
            if (job && !job->Waiting())
                job.reset();
        }
    }
    if (!job)
        return false;
    job->RunIfUnclaimed();
    return true;
}

bool DecodeAhead::Claim()
{
    const std::lock_guard lock(mutex_);
    if (phase_ != Phase::Queued)
        return false;
    phase_ = Phase::Running;
    return true;
}

void DecodeAhead::Run()
{
    DisplayImage result = work_(&cancelled_);
    work_ = nullptr; // what the work holds (the picture, a buffer) goes with it
    {
        const std::lock_guard lock(mutex_);
        result_ = std::move(result);
        phase_ = Phase::Finished;
    }
    finished_.notify_all();
}

bool DecodeAhead::Finished()
{
    const std::lock_guard lock(mutex_);
    return phase_ == Phase::Finished;
}

bool DecodeAhead::Waiting()
{
    if (cancelled_.load(std::memory_order_relaxed))
        return false;
    const std::lock_guard lock(mutex_);
    return phase_ == Phase::Queued;
}

void DecodeAhead::RunIfUnclaimed()
{
    if (!cancelled_.load(std::memory_order_relaxed) && Claim())
        Run();
}

DisplayImage DecodeAhead::Take()
{
    if (Claim()) {
        Run();
    } else {
        // A worker decodes this one: decode the pictures still queued
        // meanwhile, so that both cores work on this load.
        while (!Finished() && RunLastQueued()) {}
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [this] { return phase_ == Phase::Finished; });
    }
    const std::lock_guard lock(mutex_);
    return std::move(result_);
}
