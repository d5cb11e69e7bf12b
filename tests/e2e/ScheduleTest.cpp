// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The seeds' schedule seen from outside, under openbox with the windows read
// over AT-SPI: a history prepared with answers at chosen past times, "Pokrok"
// naming the due seeds, F6 playing exactly those, and afterwards none due and
// the next date said.
#include <vector>

#include <QDateTime>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "history/ScheduleOverview.h"
#include "tests/e2e/AccessibleDesktop.h"
#include "tests/e2e/QuizScreen.h"
#include "tests/e2e/XDesktop.h"
#include "tests/support/PreparedHistory.h"
#include "tests/support/TestPictureFolder.h"

namespace {

// Registering at namespace scope runs during static initialisation, so gtest holds the environment
// before any test starts and sets it up before the first one.
const auto* const Desktop = ::testing::AddGlobalTestEnvironment(new AccessibleDesktop);

QString Name(std::int32_t seed)
{
    // The cast needs a non-negative seed; the loop asserts seed >= 0 before each call.
    const std::string_view name = SeedNames[static_cast<std::size_t>(seed)];
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

class Schedule : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString historyPath;
    QProcess program;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The history lives under the temporary folder, so each test starts from its own file and
        // leaves nothing behind.
        historyPath = dir.filePath(QStringLiteral("data/history.sqlite"));
        MakeTestPictureFolder(dir.path().toStdString());
        BindSeedNameLetters();
    }

    void TearDown() override
    {
        // Killing and then waiting ensures the program is gone before the temporary folder is
        // removed.
        program.kill();
        program.waitForFinished();
    }

    void Launch()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // SORVITA_HISTORY points the program at the prepared history, the empty config folder
        // keeps the machine's settings out, and forcing accessibility on lets AT-SPI read the
        // buttons.
        environment.insert(QStringLiteral("SORVITA_HISTORY"), historyPath);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        program.setProcessEnvironment(environment);
        ASSERT_TRUE(StartQuizIn(program, dir.path()));
        // An ASSERT inside a void helper only returns from the helper, so callers wrap Launch in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(WaitUntil([] { return WindowVisible(QStringLiteral("Start page")); })) << "no start page";
    }

    static std::string Shot(const char* what) { return SaveScreen(FAILURE_SHOT_DIR, "schedule", what); }

    ScheduleOverview Expected() const
    {
        ScheduleOverview overview;
        QString detail;
        // Reads the schedule straight from the history file at the current time. EXPECT rather
        // than ASSERT records a failed read but still returns the overview, which is then empty.
        EXPECT_EQ(ReadScheduleOverview(historyPath, QDateTime::currentMSecsSinceEpoch(), QDate(), overview, detail),
                  HistoryProblem::None)
            << detail.toStdString();
        return overview;
    }

    // The key over the start page: keys go to the window under the pointer.
    void StartPageKey(const char* key)
    {
        // The point 150 px right and 8 px down from the client area's corner lies on the start
        // page, so the key that follows reaches it.
        Click(WindowClientArea(QStringLiteral("Start page")).topLeft() + QPoint(150, 8));
        Keys({key});
    }

    // "Pokrok"'s due button as a screen reader reads it: "push button<TAB>its text".
    bool PokrokSays(const QString& button)
    {
        StartPageKey("F4");
        if (!WaitUntil([] { return WindowVisible(QStringLiteral("Pokrok")); }))
            return false;
        // All accessible objects are joined into one text, and the button must appear as its role,
        // a tab and then its text.
        const bool found = WaitUntil([&] {
            return AccessibleObjects(QStringLiteral("sorvita"))
                .join('\n')
                .contains(QStringLiteral("push button\t") + button);
        });
        Shot("pokrok");
        // front() relies on the Pokrok window found by the wait above still being open.
        CloseWindow(WindowsTitled(QStringLiteral("Pokrok")).front().id);
        // Waiting for Pokrok to close keeps the next key from going to it.
        WaitUntil([] { return !WindowVisible(QStringLiteral("Pokrok")); });
        return found;
    }
};

TEST_F(Schedule, PokrokNamesTheDueSeedsF6PlaysExactlyThoseThenTheNextDateIsSaid)
{
    const QDateTime now = QDateTime::currentDateTime();
    ASSERT_EQ(WritePreparedHistory(historyPath, FiveDueSeedsHistory(now)), HistoryProblem::None);
    const ScheduleOverview before = Expected();
    // Seeds 30 to 34, three weeks after a first right answer (2.3 days of stability).
    ASSERT_EQ(before.due.size(), static_cast<std::size_t>(DueSeedCount));
    ASSERT_NO_FATAL_FAILURE(Launch());
    Click(WindowClientArea(QStringLiteral("Start page")).topLeft() + StartPageAdvancedAt); // the run typed
    EXPECT_TRUE(PokrokSays(QStringLiteral("Opakovat – 5 semínek"))) << Shot("no due button");

    StartPageKey("F6");
    ASSERT_TRUE(WaitUntil([] { return WindowVisible(QStringLiteral("Sorvita")); })) << Shot("no due run");
    const QPoint quiz = WindowClientArea(QStringLiteral("Sorvita")).topLeft();
    // The intro panel may not appear; after 2000 ms without it the run goes on, otherwise Return
    // dismisses it.
    if (WaitUntil([&] { return IntroPanelShown(quiz); }, 2000)) {
        Keys({"Return"});
        ASSERT_TRUE(WaitUntil([&] { return !IntroPanelShown(quiz); })) << Shot("intro stays");
    }
    Click(quiz + QuizAnswerAt);
    std::vector<std::int32_t> played;
    // Passing -1 as the previous seed makes any shown seed count as new.
    std::int32_t seed = WaitForNewSeed(quiz, -1);
    for (std::size_t k = 0; k < before.due.size(); ++k) {
        ASSERT_GE(seed, 0) << Shot("no seed");
        played.push_back(seed);
        Type(Name(seed));
        Keys({"Return"});
        // No seed follows the last answer: the run ends and the start page returns.
        if (k + 1 < before.due.size())
            seed = WaitForNewSeed(quiz, seed);
    }
    // The comparison includes order, so the run must play the due seeds in the order the overview
    // lists them.
    EXPECT_EQ(played, before.due);
    ASSERT_TRUE(WaitUntil([] { return WindowVisible(QStringLiteral("Start page")); })) << Shot("no score");

    // The history is polled because the program's writes may land after the start page is back.
    ASSERT_TRUE(WaitUntil([&] { return Expected().due.empty(); })) << "still due after the run";
    // The next date is two days after the moment the history was prepared, written as day, month
    // and year without leading zeros.
    const QDate next = now.addDays(2).date();
    EXPECT_TRUE(PokrokSays(QStringLiteral("Další opakování: %1").arg(next.toString(QStringLiteral("d. M. yyyy")))))
        << Shot("no next date");
}

} // namespace
