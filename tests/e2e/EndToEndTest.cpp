// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Plays the real program on a real X server, as a user would: mouse clicks
// and key presses through xdotool, the screen read back to see which seed is
// shown. Each seed's test pictures are a flat colour that names the seed.

#include <algorithm>
#include <cstdlib>
#include <string>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/SeedCatalogue.h"
#include "tests/e2e/QuizScreen.h"
#include "tests/e2e/XDesktop.h"
#include "tests/support/TestPictureFolder.h"

namespace {

class EndToEnd : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QProcess program;
    QPoint quiz;  // the quiz window's client origin on the screen
    QPoint start; // the start page's

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(StartQuizOnTestPictures(program, dir.path()));
    }

    void TearDown() override
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
    }

    // Keeps the screen for a failure message.
    static std::string Snapshot(const char* what) { return SaveScreen(FAILURE_SHOT_DIR, "e2e", what); }

    QRgb QuizPixel(int x, int y) { return GrabScreen().pixel(quiz + QPoint(x, y)); }
    std::int32_t WaitForNewSeed(std::int32_t previous) { return ::WaitForNewSeed(quiz, previous); }
    bool FeedbackBoxShown() { return ::FeedbackBoxShown(quiz); }

    int PickListPosition(std::string_view name)
    {
        return static_cast<int>(std::find(PickList.begin(), PickList.end(), name) - PickList.begin());
    }

    // Whether the pick list is open: its rows, navy text, cover the plain
    // yellow of the right panel just below the closed list, left of "OK".
    bool PickListOpen()
    {
        const QImage shot = GrabScreen();
        for (int y = 62; y < 72; ++y) {
            for (int x = 580; x < 666; ++x) {
                const QRgb p = shot.pixel(quiz + QPoint(x, y));
                if (qRed(p) < 128 && qGreen(p) < 128)
                    return true;
            }
        }
        return false;
    }

    // Opens the list with the mouse and picks a name with the keyboard. The
    // keys wait for the list to be open: on the closed list, Enter would
    // press the action button instead of closing the list.
    void PickName(std::string_view name)
    {
        Click(quiz + QPoint(576 + 84, 32 + 13));
        ASSERT_TRUE(WaitUntil([&] { return PickListOpen(); })) << "the pick list does not open";
        QStringList keys{"Home"};
        for (int i = 0; i < PickListPosition(name); ++i)
            keys << "Down";
        keys << "Return"; // closes the list, nothing more
        Keys(keys);
        ASSERT_TRUE(WaitUntil([&] { return !PickListOpen(); })) << "the pick list stays open";
    }

    void PressAction(bool withMouse)
    {
        if (withMouse)
            Click(quiz + QPoint(672 + 37, 72 + 12));
        else
            Keys({"Return"});
    }
};

TEST_F(EndToEnd, PlaysTwoRunsAndQuits)
{
    // The start page comes first; OK with the mouse.
    start = WindowOrigin("Start page");
    ASSERT_GE(start.x(), 0) << "no start page";
    EXPECT_FALSE(WindowVisible("Sorvita"));
    Click(start + QPoint(24 + 248 + 37, 24 + 72 + 12));

    // The intro panel: Enter presses Start.
    quiz = WindowOrigin("Sorvita");
    ASSERT_GE(quiz.x(), 0) << "no quiz window";
    ASSERT_TRUE(WaitUntil([&] { return QuizPixel(100, 300) == qRgb(255, 255, 255); })) << "no intro panel";
    Keys({"Return"});
    ASSERT_TRUE(WaitUntil([&] { return QuizPixel(100, 300) != qRgb(255, 255, 255); })) << "intro panel stays";

    // A beginner's run: two wrong answers, the 5th seed and the last.
    std::int32_t seed = WaitForNewSeed(-1);
    ASSERT_EQ(seed, 0);
    std::vector<std::int32_t> seen;
    for (int k = 1; k <= SeedCount; ++k) {
        ASSERT_GE(seed, 0) << "no seed shown at " << k;
        seen.push_back(seed);
        const bool wrong = k == 5 || k == SeedCount;
        const std::string_view right = SeedNames[static_cast<std::size_t>(seed)];
        ASSERT_NO_FATAL_FAILURE(PickName(wrong ? (seed == 16 ? "Sezam" : "Lupina") : right)); // seed 16 is Lupina
        PressAction(k % 2 == 1);
        if (wrong) {
            ASSERT_TRUE(WaitUntil([&] { return FeedbackBoxShown(); })) << "no correction at " << k;
            Click(quiz + QPoint(672 + 37, 72 + 12)); // NEXT, or Start page
        }
        if (k < SeedCount)
            seed = WaitForNewSeed(seed);
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end());

    ASSERT_TRUE(WaitUntil([] { return WindowVisible("Start page"); })) << "no results";
    EXPECT_TRUE(WaitUntil([] { return !WindowVisible("Sorvita"); }));
    start = WindowOrigin("Start page");
    const QPoint scoreAt = start + QPoint(24 + 24, 24 + 32);
    QImage shot;
    ASSERT_TRUE(WaitUntil([&] {
        shot = GrabScreen();
        return ScoreMismatch(shot, scoreAt, "Začátečník: Skore: 2 / 39") < 40;
    })) << "score mismatch "
        << ScoreMismatch(shot, scoreAt, "Začátečník: Skore: 2 / 39");
    EXPECT_GT(ScoreMismatch(shot, scoreAt, "Začátečník: Skore: 1 / 39"), 40);

    // Znovu by Enter, the advanced mode with the mouse, OK by Enter on the radio button.
    Keys({"Return"});
    Click(start + QPoint(24 + 16 + 8, 24 + 72 + 8));
    Keys({"Return"});
    quiz = WindowOrigin("Sorvita");
    ASSERT_TRUE(WaitUntil([&] { return QuizPixel(576 + 100, 32 + 12) == qRgb(255, 255, 255); })) << "no typing field";

    // An advanced run, every name typed right.
    seed = WaitForNewSeed(-1);
    ASSERT_EQ(seed, 0);
    Click(quiz + QPoint(576 + 80, 32 + 12));
    for (int k = 1; k <= SeedCount; ++k) {
        ASSERT_GE(seed, 0) << "no seed shown at " << k;
        const std::string_view name = SeedNames[static_cast<std::size_t>(seed)];
        Type(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
        Keys({"Return"});
        if (k < SeedCount) {
            const std::int32_t typedFor = seed;
            seed = WaitForNewSeed(seed);
            ASSERT_NE(seed, typedFor) << "typed answer not taken at " << k << ": " << Snapshot("typed");
        }
    }
    ASSERT_TRUE(WaitUntil([] { return WindowVisible("Start page"); })) << "no results after the typed run";
    start = WindowOrigin("Start page");
    ASSERT_TRUE(WaitUntil([&] {
        shot = GrabScreen();
        return ScoreMismatch(shot, start + QPoint(48, 56), "Pokročilý: Skore: 0 / 39") < 40;
    }));

    // Konec ends the program with exit code 0.
    Click(start + QPoint(24 + 248 + 37, 24 + 72 + 12));
    ASSERT_TRUE(program.waitForFinished(WaitMs));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

} // namespace
