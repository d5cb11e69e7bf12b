// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

#include <QThreadPool>

// What decoding off the GUI thread holds at once, all its threads together:
// the files it has read and the pixels it is making. Warming waits for its
// share, and leaves a part to the loads' decoding ahead, which never waits: a
// job that does not fit is left to its first draw.
class DecodeBudget {
public:
    DecodeBudget(std::int64_t bytes, std::int64_t keptForLoads);

    // For a load's decoding ahead: takes `bytes` when they fit now.
    bool TryTake(std::int64_t bytes);
    // For warming: takes `bytes` once they fit beside the part kept for the
    // loads, waiting meanwhile. False, having taken nothing, when `stop` is
    // set first (see Wake) or when they can never fit (above ForWarming).
    bool TakeWhenFree(std::int64_t bytes, const std::atomic<bool>& stop);
    void Give(std::int64_t bytes);
    // A stop flag was set: the warming threads waiting here look at theirs.
    void Wake();

    std::int64_t ForWarming() const { return bytes_ - keptForLoads_; }
    // For tests: what is taken now, and the most ever taken at once.
    std::int64_t Held() const;
    std::int64_t Peak() const;

private:
    void TakeLocked(std::int64_t bytes);

    const std::int64_t bytes_;
    const std::int64_t keptForLoads_;
    mutable std::mutex mutex_;
    std::condition_variable freed_;
    std::int64_t held_ = 0;
    std::int64_t peak_ = 0;
};

// The threads that make pixels off the GUI thread, Qt's own pools: one for
// the loads' decoding ahead (DecodeAhead.h; a core each but one, at the
// program's priority) and one for warming the seeds to come (WarmPixels.h; a
// core each, at the lowest priority there is, so that they take only what
// nothing else wants), with one byte budget for the two. Made once by the
// program after its application object and before its windows, ended before
// the application object: the end waits for the work under way and queued,
// which its owners, the windows, stopped or dropped as they went.
// While it exists it is the program's (Instance); a second one stands in for
// the first until it ends.
class PictureWorkers {
public:
    // Two of the largest files warmed (MaxWarmFileBytes) with their pixels,
    // and beside them the four slots of a load at a high pixel ratio.
    static constexpr std::int64_t BudgetBytes = std::int64_t{48} << 20;
    static constexpr std::int64_t KeptForLoadsBytes = std::int64_t{8} << 20;

    explicit PictureWorkers(std::int64_t budgetBytes = BudgetBytes, std::int64_t keptForLoads = KeptForLoadsBytes);
    ~PictureWorkers();
    PictureWorkers(const PictureWorkers&) = delete;
    PictureWorkers& operator=(const PictureWorkers&) = delete;

    // The program's workers; nullptr when none exist (the tools): nothing is
    // then decoded ahead or warmed.
    static PictureWorkers* Instance();

    // Runs `work` on a thread of the loads' pool, or of the warming pool.
    void StartAhead(std::function<void()> work);
    void StartWarming(std::function<void()> work);
    int WarmingThreads() const { return warming_.maxThreadCount(); }

    DecodeBudget& Budget() { return budget_; }

private:
    static void Start(QThreadPool& pool, std::function<void()> work);

    DecodeBudget budget_;
    QThreadPool ahead_;
    QThreadPool warming_;
    PictureWorkers* previous_;
};
