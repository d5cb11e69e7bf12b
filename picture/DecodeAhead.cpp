// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/DecodeAhead.h"

#include <algorithm>
#include <deque>
#include <thread>
#include <utility>
#include <vector>

namespace {

// The workers and their queue, for the life of the program.
class DecodeWorkers {
public:
    DecodeWorkers()
    {
        const unsigned cores = std::thread::hardware_concurrency();
        const unsigned count = std::max(1u, cores > 1 ? cores - 1 : 1u);
        for (unsigned i = 0; i < count; ++i)
            threads_.emplace_back([this] { Serve(); });
    }

    ~DecodeWorkers()
    {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
            for (const auto& job : queue_)
                job->Cancel();
        }
        wake_.notify_all();
        for (std::thread& thread : threads_)
            thread.join();
    }

    DecodeWorkers(const DecodeWorkers&) = delete;
    DecodeWorkers& operator=(const DecodeWorkers&) = delete;

    void Push(std::shared_ptr<DecodeAhead> job)
    {
        {
            const std::lock_guard lock(mutex_);
            queue_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

    // Runs the job queued last, for a thread that would otherwise wait: the
    // workers take jobs from the front, so the two ends meet. False when
    // nothing is queued.
    bool RunLastQueued()
    {
        std::shared_ptr<DecodeAhead> job;
        {
            const std::lock_guard lock(mutex_);
            if (queue_.empty())
                return false;
            job = std::move(queue_.back());
            queue_.pop_back();
        }
        job->RunIfUnclaimed();
        return true;
    }

private:
    void Serve()
    {
        for (;;) {
            std::shared_ptr<DecodeAhead> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                if (stopping_)
                    return;
                job = std::move(queue_.front());
                queue_.pop_front();
            }
            job->RunIfUnclaimed();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<DecodeAhead>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

DecodeWorkers& Workers()
{
    static DecodeWorkers workers;
    return workers;
}

} // namespace

DecodeAhead::DecodeAhead(Work work) : work_(std::move(work)) {}

void DecodeAhead::Start(const std::shared_ptr<DecodeAhead>& job)
{
    Workers().Push(job);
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
        while (!Finished() && Workers().RunLastQueued()) {}
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [this] { return phase_ == Phase::Finished; });
    }
    const std::lock_guard lock(mutex_);
    return std::move(result_);
}
