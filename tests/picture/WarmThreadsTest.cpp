// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The threads that warm the seeds to come: they take only what nothing else
// wants, on every system.

#include <atomic>
#include <string>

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

} // namespace
