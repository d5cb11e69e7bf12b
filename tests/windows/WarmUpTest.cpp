// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Warming the seeds still to come: only once the window has been shown, for
// the seeds not shown yet, and never in the way of the user's input.

#include "windows/SeedWarmUp.h"

#include <array>
#include <atomic>
#include <chrono>
#include <set>
#include <string>
#include <thread>

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "core/QuizRun.h"
#include "picture/SeedSlots.h"
#include "tests/support/TestPictureFolder.h"
#include "windows/PictureControl.h"

namespace {

// A window with the four seed slots and an input, over a picture folder of
// photographs large enough to take a while each.
class WarmUpWindow : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        MakeTestPictureFolder(dir_.path().toStdString(), 640, 480);
        QDir::setCurrent(dir_.path());
        for (std::size_t view = 0; view < slots_.size(); ++view) {
            const PictureBox& box = SeedSlots[view];
            slots_[view] = new PictureControl(&window_);
            slots_[view]->setGeometry(box.left, box.top, box.width, box.height);
            slots_[view]->SetProportional(box.proportional);
            slots_[view]->SetCenter(box.center);
        }
        input_ = new QLineEdit(&window_);
        input_->setGeometry(576, 32, 169, 25);
        window_.resize(766, 579);
        state_.AskedCount = 1;
        state_.AskedSeeds[0] = 7;
        warmUp_ = new SeedWarmUp(&window_, slots_, state_);
    }

    void TearDown() override
    {
        release = true;
        QDir::setCurrent(previous_);
    }

    QString previous_ = QDir::currentPath();
    QTemporaryDir dir_;
    // Shared with the warming threads: they outlive the window, which ends them.
    std::atomic<bool> inside{false};
    std::atomic<bool> sawStop{false};
    std::atomic<bool> release{false};
    std::atomic<int> hooked{0};
    QWidget window_;
    std::array<PictureControl*, ViewCount> slots_{};
    QLineEdit* input_ = nullptr;
    QuizState state_;
    SeedWarmUp* warmUp_ = nullptr;
};

TEST(SeedWarmUpRequests, EverySeedNotShownYetOnceForItsSlot)
{
    QuizState state;
    state.AskedCount = 2;
    state.AskedSeeds[0] = 0;
    state.AskedSeeds[1] = 38;
    std::array<DisplayBox, ViewCount> boxes;
    for (std::size_t view = 0; view < boxes.size(); ++view)
        boxes[view] = SeedSlots[view].WithPixelRatio(2.0);
    const std::vector<WarmPixels::Request> requests = SeedWarmUp::Requests(state, boxes);

    std::set<std::string> paths;
    for (const WarmPixels::Request& request : requests) {
        if (request.path.find("neni") != std::string::npos)
            continue;
        EXPECT_TRUE(paths.insert(request.path).second) << request.path << " asked twice";
        EXPECT_EQ(request.box, boxes[static_cast<std::size_t>(request.path[4] - '0')]) << request.path;
    }
    for (std::int32_t seed = 0; seed < SeedCount; ++seed) {
        for (const std::string& path : SeedPicturePaths(seed)) {
            const bool placeholder = path.find("neni") != std::string::npos;
            const bool shown = seed == 0 || seed == 38;
            if (!placeholder) {
                EXPECT_EQ(paths.count(path), shown ? 0u : 1u) << path;
            }
        }
    }
}

TEST_F(WarmUpWindow, NothingBeforeTheFirstShowing)
{
    EXPECT_EQ(warmUp_->Pixels(), nullptr);
    window_.show();
    ASSERT_NE(warmUp_->Pixels(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return warmUp_->Pixels()->DecodedCount() > 0; }, 20000));
    window_.hide();
    EXPECT_TRUE(warmUp_->Pixels()->Paused());
}

// A key pressed while the warming thread is in the middle of a decode is
// handled at once: the decode is still under way when the input has been
// handled, and it is told to stop. Warming goes on once input is quiet.
TEST_F(WarmUpWindow, InputIsHandledWithoutWaitingForTheWarmingThread)
{
    window_.show();
    // The first decode is held in the middle until the test lets it go.
    warmUp_->Pixels()->SetDecodeHook([this](const std::atomic<bool>& stop) {
        if (hooked.fetch_add(1) > 0)
            return;
        inside = true;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!release.load() && std::chrono::steady_clock::now() < deadline) {
            sawStop = sawStop.load() || stop.load();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        inside = false;
    });
    input_->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return inside.load(); }, 20000));

    bool insideWhenHandled = false;
    QObject::connect(input_, &QLineEdit::textEdited, [&] { insideWhenHandled = inside.load(); });
    QTest::keyClick(input_, Qt::Key_A);
    EXPECT_EQ(input_->text(), "a");
    EXPECT_TRUE(insideWhenHandled) << "the key waited for the warming thread";
    EXPECT_TRUE(warmUp_->Pixels()->Paused());
    EXPECT_TRUE(QTest::qWaitFor([&] { return sawStop.load(); }, 20000)) << "the decode was not told to stop";
    release = true;

    // Resumed after the quiet time; the stopped decode is done again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !warmUp_->Pixels()->Paused(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return warmUp_->Pixels()->DecodedCount() > 0; }, 20000));
}

} // namespace
