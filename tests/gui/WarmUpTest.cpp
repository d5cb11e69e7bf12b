// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Warming the seeds still to come: only once the window has been shown, for
// the seeds not shown yet, and never in the way of the user's input.

#include "gui/SeedWarmUp.h"

#include <array>
#include <atomic>
#include <chrono>
#include <map>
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
#include "gui/PictureControl.h"
#include "picture/PictureWorkers.h"
#include "picture/SeedSlots.h"
#include "tests/gui/WindowFixture.h"
#include "tests/support/HostileFolder.h"
#include "tests/support/TestPictureFolder.h"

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
    PictureWorkers workers_; ///< ended after the window, which stops its warming
    // Shared with the warming threads: they outlive the window, which ends them.
    std::atomic<bool> inside{false};
    std::atomic<const std::atomic<bool>*> stopFlag{nullptr}; ///< the flag the held decode polls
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
        stopFlag = &stop;
        inside = true;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!release.load() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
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
    // Read here, not by the held thread: it runs at the lowest priority and
    // may not be scheduled before the quiet time resumes warming.
    EXPECT_TRUE(stopFlag.load()->load()) << "the decode was not told to stop";
    release = true;

    // Resumed after the quiet time; the stopped decode is done again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !warmUp_->Pixels()->Paused(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return warmUp_->Pixels()->DecodedCount() > 0; }, 20000));
}

// A whole run on the damaged folder, played with every seed still to come
// warmed before each answer, and played with nothing warmed: each seed's
// reports are the same, in the same order, at the same step.
class WarmRun : public ProgramFixture {
protected:
    // Each seed's reports at its first showing: those of its loads, then
    // those of its first draw.
    std::map<std::int32_t, std::vector<std::string>> PlayOneRun(bool warm)
    {
        // A program and a folder of its own for each run.
        program.reset();
        QApplication::processEvents();
        reporter.Clear();
        warmDraws = 0;
        const QString folder = dir.filePath(warm ? QStringLiteral("warm") : QStringLiteral("cold"));
        EXPECT_TRUE(QDir().mkpath(folder));
        QDir::setCurrent(folder);
        MakeDamagedPictureFolder(folder.toStdString());
        Start(/*withPictures=*/false);
        F1().WarmUp()->SetEnabled(warm);
        EnterQuiz();
        std::map<std::int32_t, std::vector<std::string>> reports;
        std::size_t seen = 0;
        const auto take = [&] {
            F1().grab();
            QApplication::processEvents(); // the reports of decoding, deferred past the paint
            const std::vector<std::string> all = reporter.messages;
            if (!reports.count(State().CurrentSeed))
                reports[State().CurrentSeed] = {all.begin() + static_cast<std::ptrdiff_t>(seen), all.end()};
            seen = all.size();
        };
        take();
        for (int k = 0; k < SeedCount && F1().isVisible(); ++k) {
            if (warm) {
                const auto& pixels = F1().WarmUp()->Pixels();
                EXPECT_TRUE(QTest::qWaitFor([&] { return !pixels->Paused() && pixels->Idle(); }, 20000));
            }
            AnswerRight();
            if (F1().isVisible())
                take();
        }
        for (PictureControl* slot : {Quiz().Image1, Quiz().Image2, Quiz().Image3, Quiz().Image4})
            warmDraws += slot->WarmCount();
        return reports;
    }

    int warmDraws = 0;
};

TEST_F(WarmRun, EachSeedReportsAsWhenNothingIsWarm)
{
    const std::map<std::int32_t, std::vector<std::string>> warm = PlayOneRun(true);
    EXPECT_GT(warmDraws, 3 * 30) << "most slots should have found their pixels warm";
    const std::map<std::int32_t, std::vector<std::string>> cold = PlayOneRun(false);
    EXPECT_EQ(warmDraws, 0);
    for (const auto& [seed, reported] : warm) {
        SCOPED_TRACE(seed);
        if (cold.count(seed)) {
            EXPECT_EQ(reported, cold.at(seed));
        }
    }
    EXPECT_GE(warm.size(), 30u);
    EXPECT_GE(cold.size(), 30u);
}

} // namespace
