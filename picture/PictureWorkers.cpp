// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/PictureWorkers.h"

#include <algorithm>
#include <thread>

#include <QThread>

namespace {

std::atomic<PictureWorkers*> instance{nullptr};

int Cores()
{
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

} // namespace

DecodeBudget::DecodeBudget(std::int64_t bytes, std::int64_t keptForLoads) : bytes_(bytes), keptForLoads_(keptForLoads)
{
}

void DecodeBudget::TakeLocked(std::int64_t bytes)
{
    held_ += bytes;
    peak_ = std::max(peak_, held_);
}

bool DecodeBudget::TryTake(std::int64_t bytes)
{
    const std::lock_guard lock(mutex_);
    if (held_ + bytes > bytes_)
        return false;
    TakeLocked(bytes);
    return true;
}

bool DecodeBudget::TakeWhenFree(std::int64_t bytes, const std::atomic<bool>& stop)
{
    if (bytes > ForWarming())
        return false;
    std::unique_lock lock(mutex_);
    freed_.wait(lock, [&] { return stop.load() || held_ + bytes <= ForWarming(); });
    if (stop.load())
        return false;
    TakeLocked(bytes);
    return true;
}

void DecodeBudget::Give(std::int64_t bytes)
{
    {
        const std::lock_guard lock(mutex_);
        held_ -= bytes;
    }
    freed_.notify_all();
}

void DecodeBudget::Wake()
{
    // Taken and let go, so that a taker between its look at the flag and its
    // wait cannot miss this.
    {
        const std::lock_guard lock(mutex_);
    }
    freed_.notify_all();
}

std::int64_t DecodeBudget::Held() const
{
    const std::lock_guard lock(mutex_);
    return held_;
}

std::int64_t DecodeBudget::Peak() const
{
    const std::lock_guard lock(mutex_);
    return peak_;
}

PictureWorkers::PictureWorkers(std::int64_t budgetBytes, std::int64_t keptForLoads)
    : budget_(budgetBytes, keptForLoads), previous_(instance.exchange(this))
{
    // Threads are kept for the program's life, as they are wanted again at
    // every seed.
    ahead_.setMaxThreadCount(std::max(1, Cores() - 1));
    ahead_.setExpiryTimeout(-1);
    warming_.setMaxThreadCount(Cores());
    warming_.setExpiryTimeout(-1);
    // SCHED_IDLE on Linux, THREAD_PRIORITY_IDLE on Windows.
    warming_.setThreadPriority(QThread::IdlePriority);
}

PictureWorkers::~PictureWorkers()
{
    instance.store(previous_);
    ahead_.waitForDone();
    warming_.waitForDone();
}

PictureWorkers* PictureWorkers::Instance()
{
    return instance.load();
}
