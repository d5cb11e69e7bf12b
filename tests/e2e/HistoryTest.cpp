// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The answers' history, seen from outside on a bare X server: three runs with
// chosen mistakes, the program closed and started again, "Pokrok" with three
// points of the mode played; "Procvičit chyby" playing exactly the missed
// seeds; a program killed mid-run keeping the answers given; a damaged
// history file left byte for byte as it was while the quiz plays.
#include <csignal>
#include <set>
#include <string>
#include <vector>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/SeedCatalogue.h"
#include "history/HistoryStore.h"
#include "tests/classroom/ClassFixtures.h"
#include "tests/e2e/QuizScreen.h"
#include "tests/e2e/XDesktop.h"
#include "tests/support/TestPictureFolder.h"

namespace {

// The advanced mode's colour in the progress chart (gui/ProgressWindow.cpp).
const QRgb AdvancedPoint = qRgb(200, 0, 0);
const QRgb BeginnerPoint = qRgb(0, 0, 160);
// The seed every run takes for another: "Oves pluchatý", typed one letter from "Oves nahý".
constexpr std::int32_t ConfusedSeed = 17;
const QString ConfusedAnswer = QStringLiteral("Oves nahy");

QString Name(std::int32_t seed)
{
    const std::string_view name = SeedNames[static_cast<std::size_t>(seed)];
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// The chart's points of one colour: spots where a 5 x 5 square is all that
// colour (the 2-pixel lines between them never are), counted as clusters.
int PointsOfColour(const QImage& shot, QRect area, QRgb colour)
{
    std::vector<QPoint> cores;
    for (int y = area.top() + 2; y < area.bottom() - 2; ++y) {
        for (int x = area.left() + 2; x < area.right() - 2; ++x) {
            bool all = true;
            for (int dy = -2; dy <= 2 && all; ++dy)
                for (int dx = -2; dx <= 2 && all; ++dx)
                    all = (shot.pixel(x + dx, y + dy) & 0xffffff) == (colour & 0xffffff);
            if (all)
                cores.emplace_back(x, y);
        }
    }
    std::vector<QPoint> clusters;
    for (const QPoint& p : cores) {
        bool near = false;
        for (const QPoint& c : clusters)
            near = near || (p - c).manhattanLength() < 12;
        if (!near)
            clusters.push_back(p);
    }
    return static_cast<int>(clusters.size());
}

class History : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString historyPath;
    QString home; ///< the program's HOME, when not the test's own
    std::unique_ptr<QProcess> program;
    QPoint quiz;
    QPoint start;
    bool introSeen = false;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        historyPath = dir.filePath(QStringLiteral("data/sorvita/history.sqlite"));
        MakeTestPictureFolder(dir.path().toStdString());
        BindSeedNameLetters();
    }

    void TearDown() override { Stop(); }

    void Stop()
    {
        if (program && program->state() != QProcess::NotRunning) {
            program->kill();
            program->waitForFinished();
        }
    }

    void Launch()
    {
        program = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("SORVITA_HISTORY"), historyPath);
        if (!home.isEmpty()) {
            environment.insert(QStringLiteral("HOME"), home);
            environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        }
        program->setProcessEnvironment(environment);
        ASSERT_TRUE(StartQuizIn(*program, dir.path()));
        ASSERT_TRUE(WaitUntil([] { return WindowVisible(QStringLiteral("Start page")); })) << "no start page";
        start = WindowOrigin(QStringLiteral("Start page"));
        introSeen = false;
    }

    static std::string Shot(const char* what) { return SaveScreen(FAILURE_SHOT_DIR, "history", what); }

    // From the difficulty group: advanced, OK, the intro panel away, the typing field clicked.
    void EnterAdvanced()
    {
        start = WindowOrigin(QStringLiteral("Start page"));
        Click(start + StartPageAdvancedAt);
        Click(start + StartPageOkAt);
        ASSERT_TRUE(WaitUntil([] { return WindowVisible(QStringLiteral("Sorvita")); })) << "no quiz window";
        quiz = WindowOrigin(QStringLiteral("Sorvita"));
        if (!introSeen) {
            ASSERT_TRUE(WaitUntil([&] { return IntroPanelShown(quiz); })) << Shot("intro");
            Keys({"Return"});
            ASSERT_TRUE(WaitUntil([&] { return !IntroPanelShown(quiz); })) << Shot("intro stays");
            introSeen = true;
        }
        Click(quiz + QuizAnswerAt);
    }

    // Answers `count` seeds: wrong at the places in `wrongAt` and whenever the
    // confused seed shows. Gives the seeds answered wrong.
    std::set<std::int32_t> Answer(int count, const std::set<int>& wrongAt, std::vector<std::int32_t>* shown = nullptr)
    {
        std::set<std::int32_t> missed;
        std::int32_t seed = WaitForNewSeed(quiz, -1);
        for (int k = 1; k <= count; ++k) {
            EXPECT_GE(seed, 0) << "no seed at " << k << ": " << Shot("no seed");
            if (seed < 0)
                return missed;
            if (shown)
                shown->push_back(seed);
            const bool confused = seed == ConfusedSeed;
            const bool wrong = confused || wrongAt.count(k) > 0;
            Type(confused ? ConfusedAnswer : wrong ? QStringLiteral("nic") : Name(seed));
            Keys({"Return"});
            if (wrong) {
                missed.insert(seed);
                EXPECT_TRUE(WaitUntil([&] { return FeedbackBoxShown(quiz); })) << Shot("no correction");
                Keys({"Return"});
            }
            if (k < count) {
                const std::int32_t answered = seed;
                seed = WaitForNewSeed(quiz, seed);
                EXPECT_NE(seed, answered) << "answer not taken at " << k;
            }
        }
        return missed;
    }

    bool ScoreShows(const QString& text)
    {
        return WaitUntil([&] {
            if (!WindowVisible(QStringLiteral("Start page")))
                return false;
            start = WindowOrigin(QStringLiteral("Start page"));
            return ScoreMismatch(GrabScreen(), start + QPoint(48, 56), text) < 40;
        });
    }

    std::vector<AnswerRow> Rows()
    {
        HistoryConnection connection(historyPath, 2000);
        std::vector<AnswerRow> rows;
        EXPECT_EQ(connection.OpenForReading(), HistoryProblem::None) << connection.Detail().toStdString();
        EXPECT_EQ(connection.ReadAll(rows), HistoryProblem::None);
        return rows;
    }

    void Konec()
    {
        start = WindowOrigin(QStringLiteral("Start page"));
        Click(start + StartPageKonecAt);
        ASSERT_TRUE(program->waitForFinished(WaitMs));
        EXPECT_EQ(program->exitCode(), 0);
    }

    // F2 over the start page, then F5 in the review: the missed seeds again,
    // the confused one wrong, the others right. Gives how many were wrong.
    int PractiseMissed(const std::set<std::int32_t>& missed, std::vector<std::int32_t>* practised = nullptr)
    {
        start = WindowOrigin(QStringLiteral("Start page"));
        Click(start + QPoint(150, 8));
        Keys({"F2"});
        EXPECT_TRUE(WaitUntil([] { return WindowVisible(QStringLiteral("Přehled chyb")); })) << Shot("no review");
        Click(WindowOrigin(QStringLiteral("Přehled chyb")) + QPoint(20, 12));
        Keys({"F5"});
        EXPECT_TRUE(WaitUntil([] { return WindowVisible(QStringLiteral("Sorvita")); })) << Shot("no practise");
        quiz = WindowOrigin(QStringLiteral("Sorvita"));
        Click(quiz + QuizAnswerAt);
        return static_cast<int>(Answer(static_cast<int>(missed.size()), {}, practised).size());
    }

    // F4 over the start page: the keys go to the window under the pointer.
    QRect OpenProgress()
    {
        start = WindowOrigin(QStringLiteral("Start page"));
        Click(start + QPoint(150, 8));
        Keys({"F4"});
        if (!WaitUntil([] { return WindowVisible(QStringLiteral("Pokrok")); }))
            return {};
        const std::vector<XWindow> windows = WindowsTitled(QStringLiteral("Pokrok"));
        if (windows.empty())
            return {};
        RaiseWindow(windows.front().id);
        WaitUntil([] { return false; }, 600); // the thumbnails fill in after the first paint
        return windows.front().frame;
    }
};

TEST_F(History, ThreeRunsRememberedPractiseOfTheMissedAndPokrokAfterARestart)
{
    ASSERT_NO_FATAL_FAILURE(Launch());
    const std::vector<std::set<int>> wrongAt{{2, 5}, {3}, {}};
    std::vector<int> errors;
    std::set<std::int32_t> lastMissed;
    for (std::size_t run = 0; run < wrongAt.size(); ++run) {
        if (run > 0)
            Keys({"Return"}); // "Znovu"
        ASSERT_NO_FATAL_FAILURE(EnterAdvanced());
        lastMissed = Answer(SeedCount, wrongAt[run]);
        errors.push_back(static_cast<int>(lastMissed.size()));
        ASSERT_TRUE(ScoreShows(QStringLiteral("Pokročilý: Skore: %1 / 39").arg(errors.back())))
            << Shot("score") << " run " << run;
    }
    ASSERT_EQ(Rows().size(), 3U * SeedCount);

    // "Procvičit chyby" from the review of the third run: everything typed
    // right but the confused seed, which every run misses.
    std::vector<std::int32_t> practised;
    const int missedAgain = PractiseMissed(lastMissed, &practised);
    Shot("practise-end");
    EXPECT_EQ(std::set<std::int32_t>(practised.begin(), practised.end()), lastMissed);
    EXPECT_EQ(practised.size(), lastMissed.size());
    EXPECT_TRUE(ScoreShows(QStringLiteral("Pokročilý: Skore: %1 / %2").arg(missedAgain).arg(lastMissed.size())))
        << Shot("practise score");
    ASSERT_NO_FATAL_FAILURE(Konec());

    // Started again: Pokrok has three points of the advanced mode, none of the other.
    ASSERT_NO_FATAL_FAILURE(Launch());
    const QRect window = OpenProgress();
    ASSERT_FALSE(window.isEmpty()) << Shot("no Pokrok");
    const QImage shot = GrabScreen();
    shot.save(QStringLiteral(FAILURE_SHOT_DIR "/history-pokrok.png"));
    // The chart is the window's top part; the seeds' pictures below it are left out.
    const QRect chart(window.topLeft(), QSize(window.width(), 240));
    EXPECT_EQ(PointsOfColour(shot, chart, AdvancedPoint), 3) << Shot("points");
    EXPECT_EQ(PointsOfColour(shot, chart, BeginnerPoint), 0);

    const std::vector<AnswerRow> rows = Rows();
    std::set<std::string> runs;
    int practiseRows = 0;
    for (const AnswerRow& row : rows) {
        runs.insert(row.runId);
        practiseRows += row.kind == KindPractise ? 1 : 0;
    }
    EXPECT_EQ(runs.size(), 4U);
    EXPECT_EQ(practiseRows, static_cast<int>(lastMissed.size()));
}

TEST_F(History, KilledMidRunKeepsTheAnswersGiven)
{
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(EnterAdvanced());
    Answer(6, {2});
    // The sixth answer was taken: the seventh seed is on view.
    ASSERT_TRUE(WaitUntil([&] { return Rows().size() == 6U; })) << "answers not written as given";
    ::kill(static_cast<pid_t>(program->processId()), SIGKILL);
    ASSERT_TRUE(program->waitForFinished(WaitMs));
    const std::vector<AnswerRow> rows = Rows();
    ASSERT_EQ(rows.size(), 6U);
    EXPECT_FALSE(rows[1].correct);
    EXPECT_EQ(rows[5].position, 6);
}

TEST_F(History, DamagedFileLeavesTheQuizPlayingAndIsLeftAsItWas)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(historyPath).path()));
    QByteArray garbage = QByteArray("SQLite format 3").append('\0').append(QByteArray(4000, '\x5a'));
    {
        QFile file(historyPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(garbage);
    }
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(EnterAdvanced());
    const std::set<std::int32_t> missed = Answer(SeedCount, {4});
    EXPECT_TRUE(ScoreShows(QStringLiteral("Pokročilý: Skore: %1 / 39").arg(missed.size()))) << Shot("damaged score");
    const QRect window = OpenProgress();
    ASSERT_FALSE(window.isEmpty()) << Shot("no Pokrok");
    GrabScreen().save(QStringLiteral(FAILURE_SHOT_DIR "/history-pokrok-damaged.png"));
    CloseWindow(WindowsTitled(QStringLiteral("Pokrok")).front().id);
    ASSERT_TRUE(WaitUntil([] { return !WindowVisible(QStringLiteral("Pokrok")); }));
    ASSERT_NO_FATAL_FAILURE(Konec());
    QFile file(historyPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), garbage);
    EXPECT_FALSE(QFile::exists(historyPath + "-wal"));
    EXPECT_FALSE(QFile::exists(historyPath + "-journal"));
}

// Three students hand in through "Odevzdat učiteli…" into the class's shared
// folder (their documents folder), a damaged file lies beside their files,
// and the teacher's terminal form and report name the class's worst seed,
// its largest confusion, each student's runs as played and the damaged file.
class HandIn : public History {
protected:
    QString classFolder;

    // One student's program, its own history and home; the documents folder
    // is the class's.
    void LaunchAs(const QString& folder)
    {
        historyPath = dir.filePath(folder + QStringLiteral("/history.sqlite"));
        home = dir.filePath(folder + QStringLiteral("/home"));
        ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/.config")));
        QFile userDirs(home + QStringLiteral("/.config/user-dirs.dirs"));
        ASSERT_TRUE(userDirs.open(QIODevice::WriteOnly));
        userDirs.write(QStringLiteral("XDG_DOCUMENTS_DIR=\"%1\"\n").arg(classFolder).toUtf8());
        userDirs.close();
        ASSERT_NO_FATAL_FAILURE(Launch());
    }

    // "Pokrok", its hand-in button, the name typed over the one offered, and
    // the file saved under the name offered. Gives the file's path.
    QString HandInAs(const QString& student)
    {
        const QRect pokrok = OpenProgress();
        EXPECT_FALSE(pokrok.isEmpty()) << Shot("no Pokrok");
        // The button sits in the window's bottom right corner.
        Click(pokrok.bottomRight() - QPoint(50, 24));
        const QString title = QStringLiteral("Odevzdat učiteli");
        EXPECT_TRUE(WaitUntil([&] { return WindowVisible(title); })) << Shot("no hand-in dialog");
        Click(WindowOrigin(title) + QPoint(20, 12));
        Keys({"ctrl+a"});
        Type(student);
        Keys({"Return"});
        const QString files = QStringLiteral("Uložit soubor pro učitele");
        EXPECT_TRUE(WaitUntil([&] { return WindowVisible(files); })) << Shot("no file dialog");
        Click(WindowOrigin(files) + QPoint(4, 4));
        Keys({"Return"});
        QString path = QStringLiteral("%1/Sorvita – %2 – %3.csv")
                           .arg(classFolder, student, QDate::currentDate().toString(Qt::ISODate));
        EXPECT_TRUE(WaitUntil([&] { return QFile::exists(path) && !WindowVisible(files); }))
            << Shot("nothing handed in");
        return path;
    }
};

TEST_F(HandIn, ThreeStudentsFilesAndADamagedOneMakeTheClasssTables)
{
    classFolder = dir.filePath(QStringLiteral("3.A"));
    ASSERT_TRUE(QDir().mkpath(classFolder));
    struct Student {
        QString name;
        std::set<int> wrongAt; ///< besides the confused seed, missed whenever it shows
        bool practise;         ///< "Procvičit chyby" after the full run: a second run
    };
    const std::vector<Student> students{{QStringLiteral("Anna Nováková"), {2, 5}, false},
                                        {QStringLiteral("Běla Řeháková"), {3}, true},
                                        {QStringLiteral("Cyril Černý"), {}, false}};
    int confusions = 0;
    for (std::size_t i = 0; i < students.size(); ++i) {
        const Student& student = students[i];
        ASSERT_NO_FATAL_FAILURE(LaunchAs(QStringLiteral("student%1").arg(i)));
        ASSERT_NO_FATAL_FAILURE(EnterAdvanced());
        const std::set<std::int32_t> missed = Answer(SeedCount, student.wrongAt);
        ASSERT_TRUE(ScoreShows(QStringLiteral("Pokročilý: Skore: %1 / 39").arg(missed.size()))) << Shot("score");
        ASSERT_EQ(missed.count(ConfusedSeed), 1U);
        ++confusions;
        if (student.practise) {
            const int missedAgain = PractiseMissed(missed);
            ASSERT_TRUE(ScoreShows(QStringLiteral("Pokročilý: Skore: %1 / %2").arg(missedAgain).arg(missed.size())))
                << Shot("practise score");
            ++confusions;
        }
        const QString file = HandInAs(student.name);
        ASSERT_TRUE(QFile::exists(file));
        Stop();
    }
    {
        QFile damaged(classFolder + QStringLiteral("/poškozený.csv"));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray("\x89PNG\r\n\x1a\n").append(QByteArray(3000, '\x07')));
    }

    QProcess teacher;
    const QString report = dir.filePath(QStringLiteral("zprava.pdf"));
    teacher.start(QStringLiteral(SORVITA_CLASS_BINARY), {QStringLiteral("--report"), report, classFolder});
    ASSERT_TRUE(teacher.waitForFinished(60000));
    const QString printed = QString::fromUtf8(teacher.readAllStandardOutput());
    EXPECT_EQ(teacher.exitCode(), 1) << "the damaged file is not said\n" << printed.toStdString();
    // The seeds' first row: the confused seed, shown as often as it was
    // missed, never right, missed by all three.
    const QString worst = QStringLiteral("Semínka, nejhorší první\n[^\n]*\n\\s*Oves pluchatý\\s+%1\\s+0 %\\s+3\\s");
    EXPECT_TRUE(printed.contains(QRegularExpression(worst.arg(confusions)))) << printed.toStdString();
    const QString cell = QStringLiteral("\\s*Oves pluchatý\\s+Oves nahý\\s+%1\\s").arg(confusions);
    EXPECT_TRUE(printed.contains(QRegularExpression(QStringLiteral("Nejčastější záměny\n[^\n]*\n") + cell)))
        << printed.toStdString();
    const QString reportText = PdfText(report);
    // Each student's row: name, runs, full runs.
    for (const char* row : {"Anna Nováková\\s+1\\s+1\\s", "Běla Řeháková\\s+2\\s+1\\s", "Cyril Černý\\s+1\\s+1\\s"}) {
        EXPECT_TRUE(printed.contains(QRegularExpression(QString::fromUtf8(row)))) << row << printed.toStdString();
        EXPECT_TRUE(reportText.contains(QRegularExpression(QString::fromUtf8(row)))) << row << reportText.toStdString();
    }
    EXPECT_TRUE(printed.contains(QRegularExpression(QStringLiteral("poškozený\\.csv\\s+[^\n]*není to export Sorvity"))))
        << printed.toStdString();
    EXPECT_TRUE(reportText.contains(QRegularExpression(cell))) << reportText.toStdString();
    EXPECT_TRUE(reportText.contains(QStringLiteral("poškozený.csv"))) << reportText.toStdString();
}

} // namespace
