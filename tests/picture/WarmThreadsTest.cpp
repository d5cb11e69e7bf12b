// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The threads that warm the seeds to come: they take only what nothing else
// wants, on every system, and hold together no more memory than the one
// budget of decoding off the GUI thread.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ostream>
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

struct BudgetCase {
    const char* name;
    int filesThatFit; ///< in the budget's part for warming
};

void PrintTo(const BudgetCase& c, std::ostream* out)
{
    *out << c.name;
}

class WarmBudget : public testing::TestWithParam<BudgetCase> {};

// Files warmed on several threads at once: each holds its file and its pixels
// from before it reads the file until its pixels are cached, and those that
// do not fit in the budget beside the others wait. Each decode is held until
// as many have begun as the budget lets in, then a moment longer for more.
TEST_P(WarmBudget, ThreadsTogetherKeepWithinIt)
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
    const std::int64_t forWarming = GetParam().filesThatFit * eachAtMost + eachAtMost / 2;
    const std::int64_t keptForLoads = std::int64_t{1} << 20;
    PictureWorkers workers(forWarming + keptForLoads, keptForLoads);
    WarmPixels warm(workers, std::int64_t{64} << 20, 3);
    const int expected = std::min(GetParam().filesThatFit, std::min(3, workers.Warming().maxThreadCount()));

    std::atomic<int> inside{0};
    std::atomic<int> most{0};
    const auto waitFor = [&inside](auto enough, std::chrono::milliseconds atMost) {
        const auto deadline = std::chrono::steady_clock::now() + atMost;
        while (!enough(inside.load()) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
    };
    warm.SetDecodeHook([&](const std::atomic<bool>&) {
        const int now = inside.fetch_add(1) + 1;
        most = std::max(most.load(), now);
        waitFor([expected](int in) { return in >= expected; }, std::chrono::seconds(20));
        waitFor([expected](int in) { return in > expected; }, std::chrono::milliseconds(100));
        most = std::max(most.load(), inside.load());
        inside.fetch_sub(1);
    });
    warm.Warm(requests);
    warm.Resume();
    ASSERT_TRUE(QTest::qWaitFor([&] { return warm.Idle(); }, 20000));
    EXPECT_EQ(warm.DecodedCount(), 3);
    EXPECT_EQ(most.load(), expected);
    EXPECT_LE(workers.Budget().Peak(), forWarming);
    EXPECT_EQ(workers.Budget().Held(), 0);
}

INSTANTIATE_TEST_SUITE_P(Budgets, WarmBudget,
                         testing::Values(BudgetCase{"OneFileAtATime", 1}, BudgetCase{"TwoFilesAtATime", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
