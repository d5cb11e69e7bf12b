// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program under a real window manager (openbox, started here on the test's
// X server): where the windows first appear, frame and title bar included, and
// where the keyboard focus of the quiz window goes over whole runs played by
// keyboard, between runs, after a change of difficulty and after a return
// from another program. What the focus does is read from the results: typed
// letters and picks that land where they should give right answers, and the
// score at the end of each run counts every error.

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include "core/SeedCatalogue.h"
#include "tests/e2e/OpenboxSession.h"
#include "tests/e2e/QuizScreen.h"
#include "tests/e2e/XDesktop.h"
#include "tests/support/TestPictureFolder.h"

namespace {

const auto* const Openbox = ::testing::AddGlobalTestEnvironment(new OpenboxSession);

// The client area on the screen, as the X server places it.
QRect ClientArea(const QString& id)
{
    QRect area;
    for (const QString& line : RunTool("xwininfo", {"-id", id}).split('\n')) {
        const QString value = line.section(':', 1).trimmed();
        if (line.contains("Absolute upper-left X"))
            area.moveLeft(value.toInt());
        else if (line.contains("Absolute upper-left Y"))
            area.moveTop(value.toInt());
        else if (line.contains("Width"))
            area.setWidth(value.toInt());
        else if (line.contains("Height"))
            area.setHeight(value.toInt());
    }
    return area;
}

// The frame the window manager draws around it: left, right, top, bottom.
QList<int> FrameExtents(const QString& id)
{
    QList<int> extents;
    for (const QString& n : RunTool("xprop", {"-id", id, "_NET_FRAME_EXTENTS"}).section('=', 1).split(','))
        extents << n.trimmed().toInt();
    return extents;
}

QString ActiveWindow()
{
    return Xdo({"getactivewindow"});
}

// The window's id, by its exact title, once it is on view.
QString WindowId(const QString& title)
{
    QString id;
    WaitUntil([&] {
        id = Xdo({"search", "--onlyvisible", "--name", "^" + title + "$"}).section('\n', 0, 0);
        return !id.isEmpty();
    });
    return id;
}

// The start page's id once it is on view and takes the keys.
QString ActiveStartPage()
{
    QString id;
    WaitUntil([&] {
        id = WindowId("Start page");
        return !id.isEmpty() && ActiveWindow() == id;
    });
    return ActiveWindow() == id ? id : QString();
}

QString Name(std::int32_t seed)
{
    const std::string_view name = SeedNames[static_cast<std::size_t>(seed)];
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

class WindowManager : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QProcess program;
    QProcess otherProgram;
    QString quizId;
    QPoint quiz; // the quiz window's client origin on the screen

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(StartQuizOnTestPictures(program, dir.path()));
    }

    void TearDown() override
    {
        for (QProcess* p : {&program, &otherProgram})
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished();
            }
    }

    // Keeps the screen for a failure message.
    static std::string Snapshot(const char* what) { return SaveScreen(FAILURE_SHOT_DIR, "wm", what); }

    QRgb QuizPixel(int x, int y) { return GrabScreen().pixel(quiz + QPoint(x, y)); }
    std::int32_t ShownSeed() { return ::ShownSeed(quiz); }
    bool FeedbackBoxShown() { return ::FeedbackBoxShown(quiz); }

    // The start page's OK has been pressed: the quiz window is on view and
    // active, showing seed 0.
    void WaitForQuizWindow()
    {
        quizId = WindowId("Sorvita");
        ASSERT_FALSE(quizId.isEmpty()) << "no quiz window";
        ASSERT_TRUE(WaitUntil([&] { return ActiveWindow() == quizId; })) << "quiz window not active";
        quiz = ClientArea(quizId).topLeft();
    }

    // Past the intro panel: Enter presses Start, and the focus is on the window.
    void PassIntro()
    {
        ASSERT_TRUE(WaitUntil([&] { return QuizPixel(100, 300) == qRgb(255, 255, 255); })) << "no intro panel";
        Keys({"Return"});
        ASSERT_TRUE(WaitUntil([&] { return ShownSeed() == 0; })) << "intro panel stays";
    }

    // Another program takes the focus, the user stays there a moment, then
    // the quiz window is activated again.
    void SwitchAwayAndBack()
    {
        otherProgram.start(QStringLiteral("xmessage"), {"-geometry", "+0+0", "another program"});
        ASSERT_TRUE(otherProgram.waitForStarted());
        ASSERT_TRUE(WaitUntil([&] {
            const QString active = ActiveWindow();
            return !active.isEmpty() && active != quizId;
        })) << "the other program did not take the focus";
        // Qt takes a window as left only once the focus has been away 400 ms;
        // a shorter visit elsewhere is no activation at all.
        QThread::msleep(1500);
        RunTool("wmctrl", {"-i", "-a", quizId});
        ASSERT_TRUE(WaitUntil([&] { return ActiveWindow() == quizId; })) << "quiz window not active again";
    }

    // The answer was taken as right: the next seed comes, with no correction.
    void ExpectAccepted(const char* where)
    {
        EXPECT_TRUE(WaitUntil([&] {
            const std::int32_t seed = ShownSeed();
            return seed > 0;
        })) << where
            << ": the answer for seed 0 was not taken, screen in " << Snapshot(where);
        EXPECT_FALSE(FeedbackBoxShown()) << where << ": an error was counted";
    }

    // Plays the rest of the run from its second seed by Enter alone: every
    // answer empty, so wrong, and each correction passed by the next Enter.
    void FinishRunByEnter(const QString& expectedScore)
    {
        Keys(QStringList(qsizetype{2} * (SeedCount - 1), QStringLiteral("Return")));
        ASSERT_TRUE(WaitUntil([] { return WindowVisible("Start page"); })) << "no results";
        const QRect start = ClientArea(WindowId("Start page"));
        const QPoint scoreAt = start.topLeft() + QPoint(24 + 24, 24 + 32);
        QImage shot;
        EXPECT_TRUE(WaitUntil([&] {
            shot = GrabScreen();
            return ScoreMismatch(shot, scoreAt, expectedScore) < 40;
        })) << "expected the score "
            << expectedScore.toStdString() << ", mismatch " << ScoreMismatch(shot, scoreAt, expectedScore);
    }

    // "Znovu" and "OK" by Enter on the start page.
    void AgainByEnter()
    {
        ASSERT_FALSE(ActiveStartPage().isEmpty());
        Keys({"Return", "Return"});
        WaitForQuizWindow();
    }

    // "Znovu" by Enter, the other difficulty by the mouse, "OK" by Enter.
    void AgainWithDifficulty(int radioTop)
    {
        const QString startId = ActiveStartPage();
        ASSERT_FALSE(startId.isEmpty());
        Keys({"Return"});
        Click(ClientArea(startId).topLeft() + QPoint(24 + 16 + 100, 24 + radioTop + 8));
        Keys({"Return"});
        WaitForQuizWindow();
    }

    // Picks seed 0's name in the closed list by the arrow keys and answers.
    static void PickSeedZeroAndAnswer()
    {
        const auto at = std::find(PickList.begin(), PickList.end(), SeedNames[0]) - PickList.begin();
        Keys(QStringList(static_cast<int>(at) + 1, QStringLiteral("Down")) << "Return");
    }

    // Dark pixels inside the typing field: typed letters have landed there.
    bool TypedTextShows()
    {
        const QImage shot = GrabScreen();
        for (int y = 36; y < 53; ++y)
            for (int x = 580; x < 740; ++x)
                if (qGray(shot.pixel(quiz + QPoint(x, y))) < 100)
                    return true;
        return false;
    }

    static void TypeSeedZeroAndAnswer()
    {
        Type(Name(0));
        Keys({"Return"});
    }
};

// Each window's frame, title bar included, centred on the screen within a pixel.
TEST_F(WindowManager, FirstShowingsAreCentredFrameIncluded)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    for (const char* title : {"Start page", "Sorvita"}) {
        SCOPED_TRACE(title);
        const QString id = WindowId(title);
        ASSERT_FALSE(id.isEmpty());
        QList<int> extents;
        ASSERT_TRUE(WaitUntil([&] { return (extents = FrameExtents(id)).size() == 4; }));
        // A window manager that answers the frame request late (a loaded
        // machine) has the window placed again once its answer arrives: wait
        // for that placement before judging it.
        QRect frame;
        WaitUntil([&] {
            extents = FrameExtents(id);
            if (extents.size() != 4)
                return false;
            frame = ClientArea(id).adjusted(-extents[0], -extents[2], extents[1], extents[3]);
            return std::abs(2 * frame.left() + frame.width() - screen.width()) <= 2
                && std::abs(2 * frame.top() + frame.height() - screen.height()) <= 2;
        });
        ASSERT_EQ(extents.size(), 4);
        EXPECT_GT(extents[2], 0) << "no title bar";
        // Twice the centre, so that half pixels count.
        EXPECT_LE(std::abs(2 * frame.left() + frame.width() - screen.width()), 2)
            << "frame from x " << frame.left() << ", " << frame.width() << " wide";
        EXPECT_LE(std::abs(2 * frame.top() + frame.height() - screen.height()), 2)
            << "frame from y " << frame.top() << ", " << frame.height() << " high";
        if (QString(title) == "Start page") {
            ASSERT_FALSE(ActiveStartPage().isEmpty());
            Keys({"Return"});
        }
    }
}

// Typing needs no mouse from run to run: the typing field that had the focus
// has it again in the next run, and a return from another program while the
// window itself had the focus gives it to the typing field.
TEST_F(WindowManager, TypedRunsKeepTheTypingFieldFocused)
{
    const QString startId = ActiveStartPage();
    ASSERT_FALSE(startId.isEmpty());
    Click(ClientArea(startId).topLeft() + QPoint(24 + 16 + 100, 24 + 72 + 8)); // "Pokročilý", right of its text
    Keys({"Return"});
    WaitForQuizWindow();
    PassIntro();

    SwitchAwayAndBack();
    TypeSeedZeroAndAnswer();
    ExpectAccepted("after a return from another program");
    FinishRunByEnter("Pokročilý: Skore: 38 / 39");

    AgainByEnter();
    TypeSeedZeroAndAnswer();
    ExpectAccepted("second run");
    FinishRunByEnter("Pokročilý: Skore: 38 / 39");

    AgainByEnter();
    TypeSeedZeroAndAnswer();
    ExpectAccepted("third run");
    FinishRunByEnter("Pokročilý: Skore: 38 / 39");
}

// The pick list keeps the focus from run to run; a change of difficulty
// leaves the focus on the window itself, where Space presses nothing, and a
// return from another program gives it to the typing field.
TEST_F(WindowManager, PickedRunsKeepTheListFocusedAndAChangeOfDifficultyFocusesTheWindow)
{
    ASSERT_FALSE(ActiveStartPage().isEmpty());
    Keys({"Return"});
    WaitForQuizWindow();
    PassIntro();
    Keys({"Tab"}); // from the window to the first control that can take the focus: the list
    PickSeedZeroAndAnswer();
    ExpectAccepted("first run");
    FinishRunByEnter("Začátečník: Skore: 38 / 39");

    AgainByEnter();
    PickSeedZeroAndAnswer();
    ExpectAccepted("second run");
    FinishRunByEnter("Začátečník: Skore: 38 / 39");

    AgainWithDifficulty(72);
    Keys({"space"}); // the window has the focus: nothing is pressed
    Keys({"Tab"});   // the first control that can take the focus: the typing field
    TypeSeedZeroAndAnswer();
    ExpectAccepted("after the change of difficulty");
    FinishRunByEnter("Pokročilý: Skore: 38 / 39");
}

// An error report dismissed while the window itself had the focus: the typing
// field takes it, and typed letters land there.
TEST_F(WindowManager, ErrorReportDismissedGivesTheFocusToTheTypingField)
{
    const QString startId = ActiveStartPage();
    ASSERT_FALSE(startId.isEmpty());
    Click(ClientArea(startId).topLeft() + QPoint(24 + 16 + 8, 24 + 72 + 8)); // "Pokročilý"
    Keys({"Return"});
    WaitForQuizWindow();
    PassIntro();
    // Every later seed's first picture is gone: the next seed cannot be shown.
    const std::string first = SeedPicturePaths(0)[0];
    for (std::int32_t seed = 1; seed < SeedCount; ++seed)
        if (const std::string path = SeedPicturePaths(seed)[0]; path != first)
            QFile::remove(dir.filePath(QString::fromStdString(path)));

    Keys({"Return", "Return"}); // an empty answer, wrong; then NEXT
    ASSERT_TRUE(WaitUntil([&] {
        const QString active = ActiveWindow();
        return !active.isEmpty() && active != quizId;
    })) << "no error report";
    Keys({"Return"});
    ASSERT_TRUE(WaitUntil([&] { return ActiveWindow() == quizId; })) << "quiz window not active again";
    Type(QStringLiteral("Bob"));
    EXPECT_TRUE(WaitUntil([&] { return TypedTextShows(); })) << "the letters did not reach the typing field";
}

} // namespace
