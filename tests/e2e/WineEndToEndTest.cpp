// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows build (scripts/windows.sh) played under Wine on a real X server
// with openbox, as a user would, from a class folder whose name has Czech
// letters: the start page, the intro, seed 0 in its four slots, a right and a
// wrong answer, the run to its end and "Konec"; then a photograph that cannot
// be opened and its error report.

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/SeedCatalogue.h"
#include "picture/SeedSlots.h"
#include "tests/e2e/QuizScreen.h"
#include "tests/e2e/XDesktop.h"
#include "tests/support/TestPictureFolder.h"

namespace {

// Wine starts a program in seconds, a cold prefix in tens of them.
constexpr int WineWaitMs = 90000;

class OpenboxSession : public ::testing::Environment {
public:
    void SetUp() override { ASSERT_TRUE(StartOpenbox(openbox_)) << "openbox does not frame windows"; }

    void TearDown() override
    {
        openbox_.terminate();
        if (!openbox_.waitForFinished(WaitMs))
            openbox_.kill();
    }

private:
    QProcess openbox_;
};

const auto* const Openbox = ::testing::AddGlobalTestEnvironment(new OpenboxSession);

class UnderWine : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString folder; // the class folder, holding obr
    QProcess program;
    QPoint quiz;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.filePath(QStringLiteral("Jiří"));
        ASSERT_TRUE(QDir().mkpath(folder));
        MakeTestPictureFolder(folder.toStdString());
    }

    void TearDown() override
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
        // Wine's own processes (the server, the desktop, the services)
        // outlive the program: ended here, the next test starts Wine afresh.
        QProcess server;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("WINEPREFIX"), QStringLiteral(SORVITA_WINE_PREFIX));
        server.setProcessEnvironment(environment);
        server.start(QStringLiteral("wineserver"), {QStringLiteral("-k")});
        server.waitForFinished(WaitMs);
        server.start(QStringLiteral("wineserver"), {QStringLiteral("-w")});
        server.waitForFinished(WineWaitMs);
    }

    static std::string Snapshot(const char* what) { return SaveScreen(FAILURE_SHOT_DIR, "wine", what); }

    void Launch()
    {
        program.setWorkingDirectory(folder);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QStringLiteral(SORVITA_WINE_RUN), {QStringLiteral(SORVITA_WINDOWS_BINARY)});
        ASSERT_TRUE(program.waitForStarted());
    }

    void Start()
    {
        ASSERT_NO_FATAL_FAILURE(Launch());
        ASSERT_TRUE(WaitUntil([] { return WindowVisible("Start page"); }, WineWaitMs))
            << "no start page: " << Snapshot("start");
    }

    // Enter on the start page, the intro panel, Enter again: seed 0.
    void EnterTheQuiz()
    {
        // Wine maps the start page before it takes the keyboard: the page
        // is activated, and Enter pressed again while no quiz window comes.
        const bool entered = WaitUntil(
            [] {
                Xdo({"search", "--onlyvisible", "--name", "^Start page$", "windowactivate"});
                Keys({"Return"});
                return WaitUntil([] { return !WindowsTitled(QStringLiteral("Sorvita")).empty(); }, WaitMs);
            },
            WineWaitMs);
        ASSERT_TRUE(entered) << "no quiz window: " << Snapshot("quiz");
        quiz = WindowOrigin("Sorvita");
        ASSERT_GE(quiz.x(), 0);
        ASSERT_TRUE(WaitUntil([&] { return IntroPanelShown(quiz); })) << "no intro panel: " << Snapshot("intro");
        Keys({"Return"});
    }

    // Picks a name on the closed list with the keyboard: Home and Down move
    // its choice, Enter then presses the action button. The opened list is a
    // popup window of its own, which Wine neither gives the keys to nor
    // closes dependably, so the list is never opened.
    static void AnswerWithName(std::string_view name)
    {
        QStringList keys{"Home"};
        const auto position = std::find(PickList.begin(), PickList.end(), name) - PickList.begin();
        for (int i = 0; i < position; ++i)
            keys << "Down";
        keys << "Return";
        Keys(keys);
    }
};

// Seed 0's pictures where the slot table puts them: each test picture is a
// flat colour for its seed and view (grey for the "no photograph" ones).
void ExpectSeedZeroInItsSlots(QPoint quiz, const QImage& shot)
{
    const auto paths = SeedPicturePaths(0);
    for (std::size_t view = 0; view < SeedSlots.size(); ++view) {
        const PictureBox& box = SeedSlots[view];
        // The test pictures (64 x 48) are smaller than every slot: centred
        // where the slot centres, else at its top left.
        const QPoint at = box.center ? QPoint(box.left + box.width / 2, box.top + box.height / 2)
                                     : QPoint(box.left + 32, box.top + 24);
        const QRgb p = shot.pixel(quiz + at);
        if (paths[view].find("neni") != std::string::npos) {
            EXPECT_LE(std::abs(qRed(p) - qBlue(p)), 8) << box.name << " is not the grey placeholder";
            continue;
        }
        const SeedColour expected = ColourOf(0, static_cast<int>(view));
        EXPECT_LE(std::abs(qRed(p) - expected.red), 6) << box.name;
        EXPECT_LE(std::abs(qGreen(p) - expected.green), 6) << box.name;
        EXPECT_LE(std::abs(qBlue(p) - expected.blue), 6) << box.name;
    }
}

TEST_F(UnderWine, PlaysARunAndQuitsWithKonec)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(EnterTheQuiz());
    std::int32_t seed = WaitForNewSeed(quiz, -1);
    ASSERT_EQ(seed, 0) << Snapshot("seed0");
    ExpectSeedZeroInItsSlots(quiz, GrabScreen());
    SaveScreen(FAILURE_SHOT_DIR, "wine", "seed 0");

    // Right: the next seed comes without a correction.
    // Nothing has the focus under Wine once the intro panel is gone: Tab
    // gives it to the list, where it stays for the rest of the run.
    Keys({"Tab"});
    AnswerWithName(SeedNames[0]);
    seed = WaitForNewSeed(quiz, 0);
    ASSERT_GE(seed, 0) << "the right answer was not taken: " << Snapshot("right");
    EXPECT_FALSE(FeedbackBoxShown(quiz));

    // Wrong: the correction shows; every later answer is left empty.
    AnswerWithName(seed == 16 ? "Sezam" : "Lupina"); // seed 16 is Lupina
    ASSERT_TRUE(WaitUntil([&] { return FeedbackBoxShown(quiz); })) << "no correction: " << Snapshot("wrong");
    Keys({"Return"});
    for (int k = 3; k <= SeedCount; ++k) {
        seed = WaitForNewSeed(quiz, seed);
        ASSERT_GE(seed, 0) << "no seed at " << k << ": " << Snapshot("run");
        Keys({"Return"});
        ASSERT_TRUE(WaitUntil([&] { return FeedbackBoxShown(quiz); })) << "no correction at " << k;
        Keys({"Return"});
    }

    // The score counts the errors: all but the first answer. The label is
    // drawn by Windows' font machinery here, so it is judged against the
    // rendering of a score one off rather than by a fixed count of pixels.
    ASSERT_TRUE(WaitUntil([] { return WindowVisible("Start page"); })) << "no results";
    const QPoint start = WindowOrigin("Start page");
    const QPoint scoreAt = start + QPoint(24 + 24, 24 + 32);
    QImage shot;
    ASSERT_TRUE(WaitUntil([&] {
        shot = GrabScreen();
        return ScoreMismatch(shot, scoreAt, "Začátečník: Skore: 38 / 39")
            < ScoreMismatch(shot, scoreAt, "Začátečník: Skore: 39 / 39");
    })) << "score mismatch: "
        << Snapshot("score");
    EXPECT_LT(ScoreMismatch(shot, scoreAt, "Začátečník: Skore: 38 / 39"),
              ScoreMismatch(shot, scoreAt, "Začátečník: Skore: 37 / 39"));
    SaveScreen(FAILURE_SHOT_DIR, "wine", "results");
    Click(start + StartPageKonecAt);
    ASSERT_TRUE(program.waitForFinished(WineWaitMs));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

TEST_F(UnderWine, MissingPhotographGivesTheErrorReport)
{
    ASSERT_TRUE(QFile::remove(QDir(folder).filePath(QString::fromStdString(SeedPicturePaths(0)[3]))));
    ASSERT_NO_FATAL_FAILURE(Launch());
    // The quiz loads seed 0 as it starts, so the report (a window titled like
    // the program file, "sorvita") comes before the start page.
    const auto reports = [] { return WindowsTitled(QStringList{"sorvita", "Sorvita"}); };
    ASSERT_TRUE(WaitUntil([&] { return !reports().empty(); }, WineWaitMs)) << "no error report: " << Snapshot("report");
    SaveScreen(FAILURE_SHOT_DIR, "wine", "error report");
    Keys({"Return"});
    EXPECT_TRUE(WaitUntil([&] { return reports().empty(); })) << "the report stays: " << Snapshot("report-stays");
    EXPECT_TRUE(WaitUntil([] { return WindowVisible("Start page"); }, WineWaitMs))
        << "no start page after the report: " << Snapshot("after-report");
}

} // namespace
