// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The threads that warm the seeds to come: they take only what nothing else
// wants, on every system, and hold together no more memory than the one
// budget of decoding off the GUI thread.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <sched.h>
#endif

#include <QTest>

#include <gtest/gtest.h>

#include "picture/PictureWorkers.h"
#include "picture/SeedSlots.h"
#include "picture/WarmPixels.h"
#include "tests/picture/JpegFixtures.h"
#include "tests/picture/PictureFolder.h"

namespace {

// The scheduling of the calling thread, and the lowest there is.
#ifdef _WIN32
int ThisThreadsScheduling()
{
    return GetThreadPriority(GetCurrentThread());
}
constexpr int LowestScheduling = THREAD_PRIORITY_IDLE;
#else
int ThisThreadsScheduling()
{
    return sched_getscheduler(0);
}
constexpr int LowestScheduling = SCHED_IDLE;
#endif

TEST(WarmThreads, RunAtTheLowestPriority)
{
    class PictureFolder folder; // not core's PictureFolder, the folder's name
    ASSERT_TRUE(folder.IsValid());
    folder.Write("obr/2/0.jpg", FlatGreyJpeg(320, 240, 90));
    PictureWorkers workers;
    WarmPixels warm(workers, std::int64_t{8} << 20, 1);
    std::atomic<int> scheduling{-1};
    warm.SetDecodeHook([&scheduling](const std::atomic<bool>&) { scheduling = ThisThreadsScheduling(); });
    warm.Warm({{"obr/2/0.jpg", SeedSlots[2]}});
    warm.Resume();
    ASSERT_TRUE(QTest::qWaitFor([&] { return warm.Idle(); }, 20000));
    EXPECT_EQ(warm.DecodedCount(), 1);
    EXPECT_EQ(scheduling.load(), LowestScheduling);
}

// Files warmed on several threads at once: each holds its file and its pixels
// from before it reads the file until its pixels are cached, and one that does
// not fit in the budget beside the others waits. The budget here takes one
// file at a time; each decode is held a moment for another to come in.
TEST(WarmThreads, HoldTogetherNoMoreThanTheBudget)
{
    class PictureFolder folder; // not core's PictureFolder, the folder's name
    ASSERT_TRUE(folder.IsValid());
    std::vector<WarmPixels::Request> requests;
    std::int64_t mostFileBytes = 0;
    for (int seed = 0; seed < 3; ++seed) {
        const std::string path = "obr/2/" + std::to_string(seed) + ".jpg";
        const Bytes jpeg = QuadrantJpeg(640, 480 + 8 * seed);
        mostFileBytes = std::max(mostFileBytes, static_cast<std::int64_t>(jpeg.size()));
        folder.Write(path, jpeg);
        requests.push_back({path, SeedSlots[2]});
    }
    const std::int64_t eachAtMost = mostFileBytes + MostWindowBytes(SeedSlots[2]);
    const std::int64_t forWarming = eachAtMost + eachAtMost / 2;
    const std::int64_t keptForLoads = std::int64_t{1} << 20;
    PictureWorkers workers(forWarming + keptForLoads, keptForLoads);
    WarmPixels warm(workers, std::int64_t{64} << 20, 3);

    std::atomic<int> inside{0};
    std::atomic<int> most{0};
    warm.SetDecodeHook([&](const std::atomic<bool>&) {
        most = std::max(most.load(), inside.fetch_add(1) + 1);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
        while (inside.load() == 1 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        most = std::max(most.load(), inside.load());
        inside.fetch_sub(1);
    });
    warm.Warm(requests);
    warm.Resume();
    ASSERT_TRUE(QTest::qWaitFor([&] { return warm.Idle(); }, 20000));
    EXPECT_EQ(warm.DecodedCount(), 3);
    EXPECT_EQ(most.load(), 1);
    EXPECT_LE(workers.Budget().Peak(), forWarming);
    EXPECT_EQ(workers.Budget().Held(), 0);
}

// The budget itself: a load's decoding ahead takes what fits now or nothing;
// warming waits for its share beside the part kept for loads, until it fits
// or is stopped.
TEST(DecodeBudget, LoadsNeverWaitWarmingWaitsForItsShare)
{
    DecodeBudget budget(100, 20);
    std::atomic<bool> stop{false};
    EXPECT_FALSE(budget.TakeWhenFree(81, stop)) << "above the warming part: never fits";
    ASSERT_TRUE(budget.TakeWhenFree(50, stop));
    EXPECT_TRUE(budget.TryTake(40)) << "a load takes from the part kept for it";
    EXPECT_FALSE(budget.TryTake(11)) << "above the whole budget: left to its draw";
    EXPECT_EQ(budget.Held(), 90);

    bool taken = true;
    std::thread stopped([&] { taken = budget.TakeWhenFree(10, stop); });
    stop = true;
    budget.Wake();
    stopped.join();
    EXPECT_FALSE(taken) << "stopped while it waited: takes nothing";
    EXPECT_EQ(budget.Held(), 90);

    stop = false;
    std::thread waiting([&] { taken = budget.TakeWhenFree(30, stop); });
    budget.Give(40); // the load's pixels are made: 50 + 30 fits the warming part
    waiting.join();
    EXPECT_TRUE(taken);
    EXPECT_EQ(budget.Held(), 80);
    EXPECT_EQ(budget.Peak(), 90);
}

} // namespace
