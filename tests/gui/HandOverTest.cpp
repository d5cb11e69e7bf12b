// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>

#include "gui/PictureControl.h"
#include "picture/PictureFile.h"
#include "tests/gui/WindowFixture.h"

namespace {

using HandOver = ProgramFixture;

// Walks the first hand-over: the start page alone with its difficulty box and no result yet, then
// the quiz window under its intro panel, then the first question after Start.
TEST_F(HandOver, StartPageFirstThenIntroThenQuiz)
{
    Start();
    EXPECT_TRUE(F2().isVisible());
    EXPECT_FALSE(F1().isVisible());
    EXPECT_TRUE(Page().GroupBox1->isVisible());
    EXPECT_FALSE(Page().GroupBox2->isVisible());
    EXPECT_EQ(Page().Label1->text(), "");

    Page().Button1->click(); // OK, beginner
    EXPECT_TRUE(F1().isVisible());
    EXPECT_FALSE(F2().isVisible());
    EXPECT_TRUE(Quiz().GroupBox1->isVisible()); // the intro panel covers the window
    // isVisibleTo asks only whether the control would show with the window, so it tells which
    // input beginner mode chose while the intro panel still covers both.
    EXPECT_TRUE(Quiz().ComboBox1->isVisibleTo(&F1()));
    EXPECT_FALSE(Quiz().Edit1->isVisibleTo(&F1()));
    EXPECT_EQ(State().AdvancedMode, 0);

    Quiz().Button1->click(); // Start
    EXPECT_FALSE(Quiz().GroupBox1->isVisible());
    EXPECT_TRUE(Quiz().ComboBox1->isVisible());
    // The first seed asked is seed 0, and AskedCount already counts the seed on screen.
    EXPECT_EQ(State().CurrentSeed, 0);
    EXPECT_EQ(State().AskedCount, 1);
    EXPECT_EQ(Quiz().BitBtn1->text(), "OK");
    EXPECT_FALSE(Quiz().GroupBox3->isVisible());
    EXPECT_TRUE(reporter.messages.empty());
}

// After a wrong answer, the correction names the right seed, the mistake count reads 1 of the 1
// asked, and the disabled list still shows the pick.
TEST_F(HandOver, WrongAnswerShowsCorrectionAndNext)
{
    Start();
    EnterQuiz();
    AnswerWrong();
    EXPECT_EQ(Quiz().BitBtn1->text(), "NEXT");
    EXPECT_TRUE(Quiz().GroupBox3->isVisible());
    EXPECT_EQ(Quiz().Label3->text(), "Bob koňský");
    EXPECT_EQ(Quiz().Label7->text(), " Chyb: 1/1 ");
    EXPECT_FALSE(Quiz().ComboBox1->isEnabled());
    EXPECT_EQ(Quiz().ComboBox1->currentText(), "Lupina"); // the wrong answer stays in view

    Quiz().BitBtn1->click();
    EXPECT_EQ(Quiz().BitBtn1->text(), "OK");
    EXPECT_FALSE(Quiz().GroupBox3->isVisible());
    EXPECT_EQ(Quiz().Label7->text(), " Chyb: 1/1 "); // kept for the next correction to replace
    EXPECT_TRUE(Quiz().ComboBox1->isEnabled());
    // NEXT empties the pick and enables the list again with all 39 names; the ordinal label moves
    // to the second seed.
    EXPECT_EQ(Quiz().ComboBox1->currentIndex(), -1);
    EXPECT_EQ(Quiz().ComboBox1->count(), 39);
    EXPECT_EQ(Quiz().Label6->text(), "2. semínko");
}

// Two full runs, beginner then advanced, each with exactly one mistake; the score counts mistakes,
// so one wrong answer of 39 reads 1 / 39 in either mode.
TEST_F(HandOver, RunsAlternateWithResultsAndDifficultyChoice)
{
    Start();
    EnterQuiz();
    AnswerWrong();
    Quiz().BitBtn1->click();
    // The loop stops with the 39th seed on screen, so the answer after it is the run's last; a
    // right last answer in beginner mode goes straight to the results.
    while (State().AskedCount < SeedCount)
        AnswerRight();
    AnswerRight();

    EXPECT_TRUE(F2().isVisible());
    EXPECT_FALSE(F1().isVisible());
    EXPECT_FALSE(Page().GroupBox1->isVisible());
    EXPECT_TRUE(Page().GroupBox2->isVisible());
    EXPECT_EQ(Page().Label1->text(), "Začátečník: Skore: 1 / 39");
    // No control on the start page keeps the focus after the hand-over.
    EXPECT_EQ(F2().focusWidget() == nullptr || F2().focusWidget() == &F2(), true);
    // The next run is already prepared out of sight.
    EXPECT_EQ(State().AskedCount, 1);
    EXPECT_EQ(Quiz().Label6->text(), "1. semínko");

    Page().Button3->click(); // Znovu
    EXPECT_TRUE(Page().GroupBox1->isVisible());
    EXPECT_FALSE(Page().GroupBox2->isVisible());
    EXPECT_TRUE(Page().RadioButton1->isChecked()); // the last choice is kept

    // The advanced run skips the intro panel and swaps the pick list for the text input.
    Page().RadioButton2->click();
    Page().Button1->click();
    EXPECT_FALSE(Quiz().GroupBox1->isVisible()); // no intro the second time
    EXPECT_TRUE(Quiz().Edit1->isVisible());
    EXPECT_FALSE(Quiz().ComboBox1->isVisible());
    EXPECT_EQ(State().AdvancedMode, 1);

    while (State().AskedCount < SeedCount)
        AnswerRight();
    // A wrong last answer leaves the correction in view, so the button leads to the results
    // instead of moving on.
    AnswerWrong();
    EXPECT_EQ(Quiz().BitBtn1->text(), "Start page");
    Quiz().BitBtn1->click();
    EXPECT_EQ(Page().Label1->text(), "Pokročilý: Skore: 1 / 39");

    Page().Button3->click();
    Page().RadioButton1->click();
    Page().Button1->click();
    EXPECT_TRUE(Quiz().ComboBox1->isVisible());
    EXPECT_FALSE(Quiz().Edit1->isVisible());
    EXPECT_EQ(State().AdvancedMode, 0);
    EXPECT_TRUE(reporter.messages.empty());
}

// Both windows open centred on the available screen area, and each later hand-over puts a window
// back where the user moved it.
TEST_F(HandOver, WindowsOpenCentredThenWhereTheUserLeftThem)
{
    Start();
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE((F2().geometry().center() - centre).manhattanLength(), 3); // rounding of odd sizes
    F2().move(10, 20);
    EnterQuiz();
    EXPECT_LE((F1().geometry().center() - centre).manhattanLength(), 3);
    F1().move(30, 40);
    // ShowResults hands over to the start page without playing a run.
    F1().ShowResults("x");
    EXPECT_EQ(F2().pos(), QPoint(10, 20));
    Page().Button3->click();
    Page().Button1->click();
    EXPECT_EQ(F1().pos(), QPoint(30, 40));
}

// Activation from anywhere but the start page's OK leaves the difficulty alone.
TEST_F(HandOver, ReactivationDoesNotReadTheDifficulty)
{
    Start();
    EnterQuiz();
    // The radio button is set directly, with no click on OK, while the quiz is showing.
    Page().RadioButton2->setChecked(true); // changed while the start page is hidden
    // Both a synthetic activation event and a real activation request are tried, and processEvents
    // delivers them before the checks.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&F1(), &activate);
    F1().activateWindow();
    QApplication::processEvents();
    EXPECT_TRUE(Quiz().ComboBox1->isVisible());
    EXPECT_FALSE(Quiz().Edit1->isVisible());
    EXPECT_EQ(State().AdvancedMode, 0);
}

// Without the picture folder, start-up reports the first view of seed 0 once, before the start
// page appears, yet still fills the list with all 39 names and asks no seed.
TEST_F(HandOver, MissingPictureFolderIsReportedOnceBeforeTheStartPage)
{
    Start(/*withPictures=*/false);
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0], "Cannot open file obr/0/0.jpg");
    EXPECT_FALSE(reporter.startPageVisible[0]);
    EXPECT_TRUE(F2().isVisible());
    EXPECT_EQ(Quiz().ComboBox1->count(), 39);
    EXPECT_EQ(State().AskedCount, 0);
    EXPECT_EQ(Quiz().Label6->text(), "");
    EXPECT_FALSE(Quiz().Image1->HasPicture());

    // Every press that reaches the pictures reports again; the run goes on.
    EnterQuiz();
    AnswerWrong();
    Quiz().BitBtn1->click();
    // Two reports in all: the one at start-up and one more by the time NEXT has been pressed.
    EXPECT_EQ(reporter.messages.size(), 2u);
    EXPECT_EQ(State().AskedCount, 1);
}

// Removing view 2 from every seed but seed 0 makes sure the seed asked next lacks it, whichever
// seed that is.
TEST_F(HandOver, MissingViewKeepsThePreviousSeedInTheLaterSlots)
{
    Start();
    EnterQuiz();
    // Take away the view 2 picture of every seed but seed 0, placeholder included.
    for (std::int32_t seed = 1; seed < SeedCount; ++seed)
        QFile::remove(QString::fromStdString(SeedPicturePaths(seed)[2]));
    // The third and fourth slots' pictures before the answer, to compare with what they show after
    // it.
    const auto before3 = Quiz().Image3->CurrentPicture();
    const auto before4 = Quiz().Image4->CurrentPicture();
    AnswerRight();
    const std::int32_t seed = State().CurrentSeed;
    const PicturePaths paths = SeedPicturePaths(seed);
    // Only the missing view is reported, once; views 0 and 1 load from the new seed while slots 3
    // and 4 keep the old seed's pictures.
    ASSERT_EQ(reporter.messages, std::vector<std::string>{"Cannot open file " + paths[2]});
    EXPECT_EQ(Quiz().Image1->CurrentPicture()->Source(), paths[0]);
    EXPECT_EQ(Quiz().Image2->CurrentPicture()->Source(), paths[1]);
    EXPECT_EQ(Quiz().Image3->CurrentPicture(), before3);
    EXPECT_EQ(Quiz().Image4->CurrentPicture(), before4);
    EXPECT_EQ(Quiz().Label6->text(), "2. semínko");
}

// The quit paths end the event loop; a watchdog fails the test instead of hanging.
struct QuitCase {
    const char* label;
    void (*trigger)(QuizWindow&, StartPage&);
};

class Quitting : public ProgramFixture, public ::testing::WithParamInterface<QuitCase> {};

// The test passes only if the trigger's path ends the event loop with exit code 0 within 5 seconds
// and reports nothing; otherwise the watchdog ends the loop with code 1.
TEST_P(Quitting, EndsTheProgram)
{
    Start();
    bool watchdogFired = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        watchdogFired = true;
        QCoreApplication::exit(1);
    });
    watchdog.start(5000);
    // A zero-delay timer runs the trigger only once exec has started; QCoreApplication::exit
    // called before the loop runs has no effect.
    QTimer::singleShot(0, [this] { GetParam().trigger(F1(), F2()); });
    const int code = QCoreApplication::exec();
    EXPECT_FALSE(watchdogFired);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(reporter.messages.empty());
}

// Four ways out: Konec on the results page, closing the start page on its difficulty box or on the
// results, and closing the quiz window in the middle of a run.
INSTANTIATE_TEST_SUITE_P(Paths, Quitting,
                         ::testing::Values(QuitCase{"Konec",
                                                    [](QuizWindow& f1, StartPage& f2) {
                                                        StartPageControls(f2).Button1->click();
                                                        QuizWindowControls(f1).Button1->click();
                                                        // Reaches the results page directly, with a run's
                                                        // result text, rather than answering all 39 seeds.
                                                        f1.ShowResults("Začátečník: Skore: 0 / 39");
                                                        StartPageControls(f2).Button2->click();
                                                    }},
                                           QuitCase{"CloseStartPage", [](QuizWindow&, StartPage& f2) { f2.close(); }},
                                           QuitCase{"CloseStartPageOnResults",
                                                    [](QuizWindow& f1, StartPage& f2) {
                                                        f1.ShowResults("x");
                                                        f2.close();
                                                    }},
                                           QuitCase{"CloseQuizWindowMidRun",
                                                    [](QuizWindow& f1, StartPage& f2) {
                                                        StartPageControls(f2).Button1->click();
                                                        QuizWindowControls(f1).Button1->click();
                                                        f1.close();
                                                    }}),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
