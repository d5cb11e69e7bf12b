// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/PictureWorkers.h"

#include <algorithm>
#include <thread>
#include <utility>

#include <QRunnable>
#include <QThread>

#if defined(__SANITIZE_THREAD__)
#define SORVITA_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define SORVITA_TSAN 1
#endif
#endif
#ifdef SORVITA_TSAN
#include <sanitizer/tsan_interface.h>
#endif

namespace {

std::atomic<PictureWorkers*> instance{nullptr};

int Cores()
{
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// Qt's pool hands a task to its thread under Qt's own mutex, which the thread
// sanitizer cannot see in a Qt not built with it: the task says so itself,
// that what was written before start() is seen by run().
class PoolTask : public QRunnable {
public:
    explicit PoolTask(std::function<void()> work) : work_(std::move(work))
    {
#ifdef SORVITA_TSAN
        __tsan_release(this);
#endif
    }

    void run() override
    {
#ifdef SORVITA_TSAN
        __tsan_acquire(this);
#endif
        work_();
    }

private:
    std::function<void()> work_;
};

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

void PictureWorkers::Start(QThreadPool& pool, std::function<void()> work)
{
    pool.start(new PoolTask(std::move(work)));
}

void PictureWorkers::StartAhead(std::function<void()> work)
{
    Start(ahead_, std::move(work));
}

void PictureWorkers::StartWarming(std::function<void()> work)
{
    Start(warming_, std::move(work));
}
