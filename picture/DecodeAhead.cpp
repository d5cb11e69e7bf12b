// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/DecodeAhead.h"

#include <utility>

#include "picture/PictureWorkers.h"

DecodeAhead::DecodeAhead(Work work, std::int64_t bytes) : work_(std::move(work)), bytes_(bytes) {}

void DecodeAhead::Start(const std::shared_ptr<DecodeAhead>& job)
{
    if (PictureWorkers* workers = PictureWorkers::Instance())
        workers->StartAhead(job);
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
        PictureWorkers* workers = PictureWorkers::Instance();
        while (workers && !Finished() && workers->RunLastQueued()) {}
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [this] { return phase_ == Phase::Finished; });
    }
    const std::lock_guard lock(mutex_);
    return std::move(result_);
}
