// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The seeds' schedule in the windows: "Opakování" from the start page's key
// and from "Pokrok", on a history prepared with answers at chosen past times.
#include <QDateEdit>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>

#include "gui/PairDrillWindow.h"
#include "gui/PictureControl.h"
#include "gui/ProgressWindow.h"
#include "gui/ScheduleView.h"
#include "history/HistoryRecorder.h"
#include "history/ScheduleOverview.h"
#include "tests/gui/WindowFixture.h"
#include "tests/support/PreparedHistory.h"

namespace {

// Each test gets its own temporary folder for the history file and an exam-day setting cleared
// before and after it, plus helpers to start the program on a prepared history, read the schedule
// from that file and play a run.
class Schedule : public ProgramFixture {
protected:
    // Owns the temporary folder for the history file; it is removed when the fixture is destroyed.
    QTemporaryDir data;
    // The history file inside data, set in SetUp and used both to start the program and to read
    // the schedule back.
    QString path;

    void SetUp() override
    {
        ProgramFixture::SetUp();
        // Enabled before the exam day is cleared on the next line, so that clearing and every
        // later read of the setting go to the test locations.
        QStandardPaths::setTestModeEnabled(true); // the exam date's settings apart from the user's
        // An empty exam day, so that Expected reads the schedule with the same setting the program
        // uses; TearDown clears it again so it does not carry into the next test.
        SetExamDaySetting({});
        // A fatal failure here ends SetUp before path is set, and gtest then skips the test body.
        ASSERT_TRUE(data.isValid());
        path = data.filePath(QStringLiteral("history.sqlite"));
    }

    void TearDown() override
    {
        SetExamDaySetting({});
        ProgramFixture::TearDown();
    }

    // An ASSERT here only returns from this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop the test.
    void StartOn(const std::vector<AnswerRow>& rows)
    {
        // The prepared answers must be in the file before the program starts, so that the program
        // reads them at startup.
        ASSERT_EQ(WritePreparedHistory(path, rows), HistoryProblem::None);
        MakeTestPictureFolder(dir.path().toStdString(), 64, 48);
        StartupOptions options;
        options.history = true;
        options.historyPath = path;
        StartProgram(options);
    }

    // What the schedule says of the file now.
    ScheduleOverview Expected()
    {
        // The writer is waited on so that answers just given are in the file before it is read;
        // with no program or no history there is nothing to wait for.
        if (program && program->History())
            program->History()->Writer().WaitIdle(10000);
        ScheduleOverview overview;
        QString detail;
        // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a
        // value. The schedule is computed for the current moment and the current exam-day setting.
        EXPECT_EQ(ReadScheduleOverview(path, QDateTime::currentMSecsSinceEpoch(), ExamDaySetting(), overview, detail),
                  HistoryProblem::None);
        return overview;
    }

    // Makes the start page active, presses F4 and returns what ShownProgress finds; callers check
    // the result with ASSERT_TRUE.
    ProgressWindow* PressF4()
    {
        UntilActive(&F2());
        QTest::keyClick(&F2(), Qt::Key_F4);
        return ShownProgress(F2());
    }

    // Answers every seed of the run right, in the order shown.
    std::vector<std::int32_t> PlayRight()
    {
        std::vector<std::int32_t> played;
        // When GroupBox1 is shown, Button1 is clicked first to get past it before any answer.
        if (Quiz().GroupBox1->isVisible())
            Quiz().Button1->click();
        // The seed is recorded before it is answered. The bound of SeedCount plus one answers ends
        // the loop if the quiz window never hides, and the list is then longer than any run.
        while (F1().isVisible() && played.size() <= static_cast<std::size_t>(SeedCount)) {
            played.push_back(State().CurrentSeed);
            AnswerRight();
        }
        return played;
    }
};

// Five seeds are due on the prepared history. F6 plays them in the schedule's order, and then F6
// opens "Pokrok" with the date of the next due seed.
TEST_F(Schedule, F6PlaysExactlyTheDueSeedsMostForgottenFirstThenNoneIsDue)
{
    ASSERT_NO_FATAL_FAILURE(StartOn(FiveDueSeedsHistory(QDateTime::currentDateTime())));
    const ScheduleOverview before = Expected();
    ASSERT_EQ(before.due.size(), static_cast<std::size_t>(DueSeedCount));
    EXPECT_EQ(before.due.front(), 31); // answered wrong: the most forgotten
    EXPECT_TRUE(Page().Label1->toolTip().contains(QStringLiteral("F6")));

    UntilActive(&F2());
    QTest::keyClick(&F2(), Qt::Key_F6);
    ASSERT_TRUE(QTest::qWaitFor([&] { return F1().isVisible(); }, 10000));
    EXPECT_FALSE(F2().isVisible());
    // The order played must equal the overview's due list, not merely contain the same seeds.
    EXPECT_EQ(PlayRight(), before.due);
    ASSERT_TRUE(F2().isVisible());
    // The run held only the five due seeds, so the caption's total is 5.
    EXPECT_EQ(Page().Label1->Caption(), QStringLiteral("Začátečník: Skore: 0 / 5"));

    const ScheduleOverview after = Expected();
    EXPECT_TRUE(after.due.empty());
    // The seeds answered yesterday, 2.3 days of stability, fall due three days after it.
    const QDate next = QDateTime::currentDateTime().addDays(2).date();
    // Yesterday plus three days is today plus two; only the date is compared, not the time of day.
    EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(after.next.at).date(), next);

    // With nothing due, F6 opens "Pokrok", which says when the next seed falls due.
    UntilActive(&F2());
    QTest::keyClick(&F2(), Qt::Key_F6);
    ProgressWindow* progress = ShownProgress(F2());
    ASSERT_TRUE(progress);
    QPushButton* button = nullptr;
    // The button may not exist yet when the window is shown, so the lambda assigns it and is
    // polled until findChild finds it.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (button = progress->findChild<QPushButton*>(QStringLiteral("DueRun"))); }));
    // With nothing due the button is disabled and its text gives the next due date in the format
    // d. M. yyyy.
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->text(), QStringLiteral("Další opakování: %1").arg(next.toString(QStringLiteral("d. M. yyyy"))));
    EXPECT_FALSE(F1().isVisible());
    progress->close();
}

TEST_F(Schedule, PokrokOffersTheDueRunWithTheForecastAndPlaysIt)
{
    ASSERT_NO_FATAL_FAILURE(StartOn(FiveDueSeedsHistory(QDateTime::currentDateTime())));
    const ScheduleOverview before = Expected();
    ProgressWindow* progress = PressF4();
    ASSERT_TRUE(progress);
    QPushButton* button = nullptr;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (button = progress->findChild<QPushButton*>(QStringLiteral("DueRun"))); }));
    EXPECT_TRUE(button->isEnabled());
    // Five takes the genitive plural "semínek", as DueRunCaption's own test checks.
    EXPECT_EQ(button->text(), QStringLiteral("Opakovat – 5 semínek"));
    EXPECT_TRUE(button->toolTip().contains(QStringLiteral("F6")));
    auto* forecast = progress->findChild<QLabel*>(QStringLiteral("Forecast"));
    ASSERT_TRUE(forecast);
    // The expected count is before.expected rounded to the nearest whole number; startsWith allows
    // further text, and on a failure the whole label is printed.
    EXPECT_TRUE(forecast->text().startsWith(
        QStringLiteral("Dnes si pravděpodobně vybavíte %1 z 39 semínek.").arg(std::lround(before.expected))))
        << forecast->text().toStdString();
    EXPECT_EQ(FocusableWithoutName(progress), "");

    button->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return F1().isVisible(); }, 10000));
    // Passes when no ProgressWindow child remains or when the one found is hidden.
    EXPECT_FALSE(F2().findChild<ProgressWindow*>() && F2().findChild<ProgressWindow*>()->isVisible());
    EXPECT_EQ(PlayRight(), before.due);
    EXPECT_EQ(Page().Label1->Caption(), QStringLiteral("Začátečník: Skore: 0 / 5"));
}

// Seed 10 answered as seed 11 twice: the pair is offered as a drill, whose
// trials show only those two, are kept as drills and move no seed's state.
TEST_F(Schedule, AConfusedPairIsDrilledApartFromTheQuizAnswers)
{
    // Taken once, so that every prepared row is timed from the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    std::vector<AnswerRow> rows = FiveDueSeedsHistory(now);
    const std::string eleven(SeedNames[11]);
    // Ten and then five minutes before now, both wrong, with seed 11's name given as the answer.
    rows.push_back(AnswerAt(10, false, now.addSecs(-600), "pair-run", 1, eleven));
    rows.push_back(AnswerAt(10, false, now.addSecs(-300), "pair-run", 2, eleven));
    ASSERT_NO_FATAL_FAILURE(StartOn(rows));
    const ScheduleOverview before = Expected();
    // Exactly one pair is expected, seeds 10 and 11, with 2 matching the two rows just added.
    ASSERT_EQ(before.pairs, (std::vector<SeedPair>{{10, 11, 2}}));

    ProgressWindow* progress = PressF4();
    ASSERT_TRUE(progress);
    QPushButton* offer = nullptr;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (offer = progress->findChild<QPushButton*>(QStringLiteral("Drill_10_11"))); }));
    offer->click();
    PairDrillWindow* drill = nullptr;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (drill = progress->findChild<PairDrillWindow*>()) && drill->isVisible(); }));
    EXPECT_EQ(drill->findChild<QLabel*>(QStringLiteral("FirstName"))->text(), QString::fromUtf8(SeedNames[10]));
    EXPECT_EQ(drill->findChild<QLabel*>(QStringLiteral("SecondName"))->text(), QString::fromUtf8(SeedNames[11]));
    EXPECT_EQ(FocusableWithoutName(drill), "");
    ASSERT_EQ(drill->Trials().size(), static_cast<std::size_t>(DrillTrialCount));
    drill->findChild<QPushButton*>(QStringLiteral("Begin"))->click();
    UntilActive(drill);
    int shownOfFirst = 0;
    for (int k = 0; k < DrillTrialCount; ++k) {
        // The drill shows its trials in order, one at a time.
        ASSERT_EQ(drill->TrialOnView(), k);
        const std::int32_t seed = drill->Trials()[static_cast<std::size_t>(k)].seed;
        ASSERT_TRUE(seed == 10 || seed == 11) << seed;
        shownOfFirst += seed == 10 ? 1 : 0;
        EXPECT_TRUE(drill->findChild<PictureControl*>(QStringLiteral("TrialPicture"))->isVisible());
        // The first trial wrong, the others right, by the keys 1 and 2.
        const bool first = (seed == 10) != (k == 0);
        QTest::keyClick(drill, first ? Qt::Key_1 : Qt::Key_2);
        // The answer beside the other seed.
        EXPECT_TRUE(drill->findChild<QLabel*>(QStringLiteral("FirstName"))->isVisible());
        drill->findChild<QPushButton*>(QStringLiteral("Next"))->click();
    }
    // Half of the trials show seed 10; with an odd DrillTrialCount this is the count rounded down.
    EXPECT_EQ(shownOfFirst, DrillTrialCount / 2);
    // The drill's record must be written before the file is read back.
    program->History()->Writer().WaitIdle(10000);
    ScheduleHistory kept;
    QString detail;
    ASSERT_EQ(ReadScheduleHistory(path, kept, detail), HistoryProblem::None);
    ASSERT_EQ(kept.drills.size(), 1U);
    EXPECT_EQ(kept.drills[0].first, 10);
    EXPECT_EQ(kept.drills[0].second, 11);
    EXPECT_EQ(kept.drills[0].trials, DrillTrialCount);
    // Only the trial at k = 0 was answered wrong.
    EXPECT_EQ(kept.drills[0].right, DrillTrialCount - 1);
    EXPECT_EQ(kept.answers.size(), rows.size()); // no trial among the quiz answers
    const ScheduleOverview after = Expected();
    // The drill changed neither any seed's state nor the due list.
    EXPECT_EQ(after.seeds, before.seeds);
    EXPECT_EQ(after.due, before.due);
    progress->close();
}

// Czech takes the singular for 1, "semínka" for 2 to 4 and "semínek" for 5 and more; 39 checks a
// count past the small numbers.
TEST(DueRunCaption, SaysHowManySeedsInCzechPluralOrWhenTheNextFallsDue)
{
    ScheduleOverview overview;
    for (const auto& [count, caption] : {std::pair{1, "Opakovat – 1 semínko"}, std::pair{2, "Opakovat – 2 semínka"},
                                         std::pair{4, "Opakovat – 4 semínka"}, std::pair{5, "Opakovat – 5 semínek"},
                                         std::pair{39, "Opakovat – 39 semínek"}}) {
        // Only the size of the due list changes from case to case; every entry is seed 0.
        overview.due.assign(static_cast<std::size_t>(count), 0);
        EXPECT_EQ(DueRunCaption(overview), QString::fromUtf8(caption));
    }
    overview.due.clear();
    // With nothing due the caption shows next.at's date; the time 9:30 does not appear.
    overview.next.at = QDateTime(QDate(2026, 12, 14), QTime(9, 30)).toMSecsSinceEpoch();
    EXPECT_EQ(DueRunCaption(overview), QStringLiteral("Další opakování: 14. 12. 2026"));
}

} // namespace
