// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows build (scripts/windows.sh) played under Wine on a real X server
// with openbox, as a user would, from a class folder whose name has Czech
// letters: the start page, the intro, seed 0 in its four slots, a right and a
// wrong answer, the run to its end and "Konec", the answers as the program
// kept them in its history; then a photograph that cannot be opened and its
// error report; the teacher's picture manager on its folder; photographs
// named in Czech imported by the terminal and by the manager's window; and
// the class's results on a folder of students' files, their report saved
// from the window.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <pwd.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/SeedCatalogue.h"
#include "history/HistoryStore.h"
#include "history/ScheduleOverview.h"
#include "picture/JpegDecoder.h"
#include "picture/JpegEncoder.h"
#include "picture/SeedSlots.h"
#include "tests/classroom/ClassFixtures.h"
#include "tests/e2e/OpenboxSession.h"
#include "tests/e2e/QuizScreen.h"
#include "tests/e2e/XDesktop.h"
#include "tests/support/PreparedHistory.h"
#include "tests/support/TestPictureFolder.h"

namespace {

// Wine starts a program in seconds, a cold prefix in tens of them.
constexpr int WineWaitMs = 90000;

const auto* const Openbox = ::testing::AddGlobalTestEnvironment(new OpenboxSession);

class UnderWine : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString folder;  // the class folder, holding obr
    QString history; // the program's history file
    QProcess program;
    QPoint quiz;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.filePath(QStringLiteral("Jiří"));
        ASSERT_TRUE(QDir().mkpath(folder));
        MakeTestPictureFolder(folder.toStdString());
        history = dir.filePath(QStringLiteral("history.sqlite"));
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
        // Wine shows the root of the Linux file system as drive Z:.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("SORVITA_HISTORY"), QStringLiteral("Z:") + history);
        program.setProcessEnvironment(environment);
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

// The red of the score label on the yellow panel: its pixels in the label's
// line, whatever the font machinery that drew them.
int ScoreLabelInk(const QImage& shot, QPoint labelAt)
{
    int ink = 0;
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 400; ++x)
            ink += IsScoreRed(shot.pixel(labelAt + QPoint(x, y))) ? 1 : 0;
    }
    return ink;
}

// The start page's yellow, as Wine draws it.
bool IsPageYellow(QRgb p)
{
    return qRed(p) > 240 && qGreen(p) > 240 && qBlue(p) < 20;
}

// The top left corner of the yellow page around `near`. Wine reports the
// results page's origin a title bar below where its pixels are, so the page is
// found by its colour.
QPoint YellowCorner(const QImage& shot, QPoint near)
{
    const auto yellow = [&](int x, int y) { return shot.rect().contains(x, y) && IsPageYellow(shot.pixel(x, y)); };
    QPoint at = near;
    for (int step = 0; step < 60 && !yellow(at.x() + 8, at.y() + 8); ++step)
        at.ry() += 1;
    while (yellow(at.x() + 8, at.y() - 1))
        at.ry() -= 1;
    while (yellow(at.x() - 1, at.y() + 8))
        at.rx() -= 1;
    return at;
}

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
    // Kept for a look once drawn: the page's yellow where it was mapped.
    EXPECT_TRUE(WaitUntil([] {
        const QImage shot = GrabScreen();
        return IsPageYellow(shot.pixel(YellowCorner(shot, WindowOrigin("Start page")) + QPoint(8, 8)));
    })) << "the start page is not drawn: "
        << Snapshot("start-drawn");
    SaveScreen(FAILURE_SHOT_DIR, "wine", "start page");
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

    // The results: the score label in its place. Windows' font machinery
    // draws it here, not pixel for pixel as Qt does on Linux, so the count
    // itself is read from the answers the program kept, below.
    // The page is placed again after it maps: its place is read each time.
    ASSERT_TRUE(WaitUntil([] { return WindowVisible("Start page"); })) << "no results";
    QPoint start;
    EXPECT_TRUE(WaitUntil([&] {
        const QImage shot = GrabScreen();
        start = YellowCorner(shot, WindowOrigin("Start page"));
        return ScoreLabelInk(shot, start + QPoint(24 + 24, 24 + 32)) > 200;
    })) << "no score at "
        << start.x() << "," << start.y() << " (the window says " << WindowOrigin("Start page").x() << ","
        << WindowOrigin("Start page").y() << "): " << Snapshot("score");
    SaveScreen(FAILURE_SHOT_DIR, "wine", "results");
    // A click on a page that Wine has not activated yet may only activate it:
    // the page is activated first, and clicked again while the program runs.
    ASSERT_TRUE(WaitUntil(
        [&] {
            Xdo({"search", "--onlyvisible", "--name", "^Start page$", "windowactivate"});
            Click(start + StartPageKonecAt);
            return program.waitForFinished(3000);
        },
        WineWaitMs))
        << "Konec did not end the program: " << Snapshot("konec");
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);

    // One answer a seed, in the order given: seed 0 right, the next one wrong
    // with the name picked, every later one wrong and empty; the class folder
    // as Windows names it, Czech letters and all.
    HistoryConnection connection(history, 2000);
    std::vector<AnswerRow> rows;
    ASSERT_EQ(connection.OpenForReading(), HistoryProblem::None) << connection.Detail().toStdString();
    ASSERT_EQ(connection.ReadAll(rows), HistoryProblem::None) << connection.Detail().toStdString();
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(SeedCount));
    EXPECT_EQ(rows[0].seed, 0);
    EXPECT_TRUE(rows[0].correct);
    EXPECT_EQ(rows[0].answer, SeedNames[0]);
    EXPECT_FALSE(rows[1].correct);
    EXPECT_TRUE(rows[1].answer == "Sezam" || rows[1].answer == "Lupina") << rows[1].answer;
    for (std::size_t k = 2; k < rows.size(); ++k) {
        EXPECT_FALSE(rows[k].correct) << k;
        EXPECT_EQ(rows[k].answer, "") << k;
    }
    for (const AnswerRow& row : rows) {
        EXPECT_EQ(row.runId, rows[0].runId);
        EXPECT_EQ(row.mode, ModeBeginner);
        EXPECT_TRUE(row.pictureFolder.ends_with("Jiří\\obr") || row.pictureFolder.ends_with("Jiří/obr"))
            << row.pictureFolder;
    }
}

// A history prepared with answers at chosen past times: F6 on the start page
// plays exactly the seeds the memory model holds due, most forgotten first,
// and their answers are kept as a practise run's.
TEST_F(UnderWine, F6PlaysTheDueSeedsOfAPreparedHistory)
{
    const QDateTime now = QDateTime::currentDateTime();
    ASSERT_EQ(WritePreparedHistory(history, FiveDueSeedsHistory(now)), HistoryProblem::None);
    ScheduleOverview due;
    QString detail;
    ASSERT_EQ(ReadScheduleOverview(history, now.toMSecsSinceEpoch(), QDate(), due, detail), HistoryProblem::None)
        << detail.toStdString();
    ASSERT_EQ(due.due.size(), static_cast<std::size_t>(DueSeedCount));
    ASSERT_NO_FATAL_FAILURE(Start());
    // As Enter in EnterTheQuiz: the page activated, F6 again while no quiz window comes.
    ASSERT_TRUE(WaitUntil(
        [] {
            Xdo({"search", "--onlyvisible", "--name", "^Start page$", "windowactivate"});
            Keys({"F6"});
            return WaitUntil([] { return !WindowsTitled(QStringLiteral("Sorvita")).empty(); }, WaitMs);
        },
        WineWaitMs))
        << "F6 started no run: " << Snapshot("due-run");
    quiz = WindowOrigin("Sorvita");
    ASSERT_GE(quiz.x(), 0);
    if (WaitUntil([&] { return IntroPanelShown(quiz); }, 2000))
        Keys({"Return"});
    std::vector<std::int32_t> played;
    std::int32_t seed = -1;
    for (std::size_t k = 0; k < due.due.size(); ++k) {
        seed = WaitForNewSeed(quiz, seed);
        ASSERT_GE(seed, 0) << "no seed at " << k << ": " << Snapshot("due-seed");
        played.push_back(seed);
        // Left empty: the correction, then the next seed (Tab gives the list the focus, as in the run above).
        if (k == 0)
            Keys({"Tab"});
        Keys({"Return"});
        ASSERT_TRUE(WaitUntil([&] { return FeedbackBoxShown(quiz); })) << "no correction at " << k;
        Keys({"Return"});
    }
    EXPECT_EQ(played, due.due);
    ASSERT_TRUE(WaitUntil([] { return WindowVisible("Start page"); }, WineWaitMs)) << Snapshot("due-end");
    std::vector<AnswerRow> rows;
    ASSERT_TRUE(WaitUntil([&] {
        HistoryConnection connection(history, 1000);
        rows.clear();
        return connection.OpenForReading() == HistoryProblem::None && connection.ReadAll(rows) == HistoryProblem::None
            && std::count_if(rows.begin(), rows.end(), [](const AnswerRow& row) { return row.kind == KindPractise; })
            == DueSeedCount;
    })) << "the due run's answers were not kept as a practise run's";
}

TEST_F(UnderWine, MissingPhotographGivesTheErrorReport)
{
    ASSERT_TRUE(QFile::remove(QDir(folder).filePath(QString::fromStdString(SeedPicturePaths(0)[3]))));
    ASSERT_NO_FATAL_FAILURE(Launch());
    // The quiz loads seed 0 as it starts, so the report (a window titled like
    // the program file, "sorvita") comes before the start page.
    const auto reports = [] { return WindowsTitled(QStringList{"sorvita", "Sorvita"}); };
    ASSERT_TRUE(WaitUntil([&] { return !reports().empty(); }, WineWaitMs)) << "no error report: " << Snapshot("report");
    // Kept for a look at its words once Wine has drawn it: light pixels
    // where the window was mapped black.
    EXPECT_TRUE(WaitUntil([&] {
        const auto shown = reports();
        return !shown.empty() && qGray(GrabScreen().pixel(shown.front().frame.center())) > 150;
    })) << "the report is not drawn: "
        << Snapshot("report-drawn");
    SaveScreen(FAILURE_SHOT_DIR, "wine", "error report");
    Keys({"Return"});
    EXPECT_TRUE(WaitUntil([&] { return reports().empty(); })) << "the report stays: " << Snapshot("report-stays");
    EXPECT_TRUE(WaitUntil([] { return WindowVisible("Start page"); }, WineWaitMs))
        << "no start page after the report: " << Snapshot("after-report");
}

// The picture manager, started as its Start-menu entry starts it, opens the
// folder the quiz's menu entry plays for this user, %LOCALAPPDATA%\Sorvita\obr:
// every cell drawn through the Windows build's picture code, and the file that
// is not a JPEG marked.
TEST_F(UnderWine, PictureManagerShowsTheUsersFolderAndMarksADamagedFile)
{
    namespace fs = std::filesystem;
    const passwd* user = getpwuid(getuid());
    ASSERT_NE(user, nullptr);
    const fs::path local = fs::path(SORVITA_WINE_PREFIX) / "drive_c/users" / user->pw_name / "AppData/Local/Sorvita";
    fs::remove_all(local);
    fs::create_directories(local);
    fs::copy(folder.toStdString() + "/obr", local / "obr", fs::copy_options::recursive);
    std::ofstream(local / "obr/2/1.jpg") << "Seeds\n";

    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(SORVITA_WINE_RUN), {QStringLiteral(SORVITA_WINDOWS_BUILD "/sorvita-pictures.exe")});
    ASSERT_TRUE(program.waitForStarted());
    const QString title = QStringLiteral("Sorvita – fotografie");
    ASSERT_TRUE(WaitUntil([&] { return WindowVisible(title); }, WineWaitMs)) << "no window: " << Snapshot("manager");
    const auto count = [&](int red, int green, int blue) {
        const std::vector<XWindow> shown = WindowsTitled(title);
        return shown.empty() ? 0 : CountNear(GrabScreen(), shown.front().frame, qRgb(red, green, blue), 12);
    };
    // Seed 0's first view in its cell, and the red frame of the marked one.
    const SeedColour first = ColourOf(0, 0);
    EXPECT_TRUE(WaitUntil([&] { return count(first.red, first.green, first.blue) > 500; }, WineWaitMs))
        << "no photograph in the grid: " << Snapshot("manager-grid");
    EXPECT_TRUE(WaitUntil([&] { return count(0xd0, 0x10, 0x10) > 300; })) << "no mark: " << Snapshot("manager-mark");
    SaveScreen(FAILURE_SHOT_DIR, "wine", "picture manager");
    program.terminate();
    fs::remove_all(local);
}

// The class's results, as the Start-menu entry starts them, on the folder of
// the Linux tests: three students' files (an export of each format and a
// history file, with Czech letters in their names) and a damaged one. The
// window opens on the folder; its report, saved through its own dialog,
// names the worst seed, the largest confusion and each student's runs.
TEST_F(UnderWine, ClassResultsOpenAFolderOfStudentsFiles)
{
    const QString classFolder = dir.filePath(QStringLiteral("3.A"));
    WriteClassFolder(classFolder);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(SORVITA_WINE_RUN),
                  {QStringLiteral(SORVITA_WINDOWS_BUILD "/sorvita-class.exe"), QStringLiteral("Z:") + classFolder,
                   QStringLiteral("--pictures"), QStringLiteral("Z:") + folder + QStringLiteral("/obr")});
    ASSERT_TRUE(program.waitForStarted());
    const QString title = QStringLiteral("3.A – Sorvita – výsledky třídy");
    ASSERT_TRUE(WaitUntil([&] { return WindowVisible(title); }, WineWaitMs)) << "no results: " << Snapshot("class");
    // Wine gives the keyboard to a window it has seen clicked.
    Click(WindowOrigin(title) + QPoint(400, 80));
    const QString report = dir.filePath(QStringLiteral("zprava.pdf"));
    const QString dialog = QStringLiteral("Uložit zprávu");
    Keys({"ctrl+s"});
    ASSERT_TRUE(WaitUntil([&] { return WindowVisible(dialog); }, WineWaitMs))
        << "no dialog: " << Snapshot("class-save");
    Keys({"ctrl+a"});
    Type(QStringLiteral("Z:") + report);
    Keys({"Return"});
    ASSERT_TRUE(WaitUntil([&] { return QFile(report).size() > 0 && !WindowVisible(dialog); }, WineWaitMs))
        << "no report: " << Snapshot("class-report");
    SaveScreen(FAILURE_SHOT_DIR, "wine", "class results");
    const QString text = PdfText(report);
    for (const char* expected : {"Oves pluchatý\\s+Oves nahý\\s+5\\s", "Anna Nováková\\s+2\\s+2\\s",
                                 "Bedřich Šťastný\\s+1\\s+1\\s", "Cyril Černý\\s+3\\s+2\\s", "poškozený.csv"})
        EXPECT_TRUE(text.contains(QRegularExpression(QString::fromUtf8(expected)))) << expected << "\n"
                                                                                    << text.toStdString();
    program.terminate();
}

// Photographs named in Czech, in a folder named in Czech, imported into a
// picture folder named in Czech: by the terminal's import and by the
// manager's "Přidat fotky…". Every photograph lands in its view: the Windows
// build reads and writes paths wide, whatever the ANSI code page.
class CzechImport : public UnderWine {
protected:
    // The folder the window remembers (the registry of the build's Wine
    // prefix) is forgotten again: the other tests open the user's own.
    void TearDown() override
    {
        QProcess reg;
        reg.start(QStringLiteral(SORVITA_WINE_RUN),
                  {QStringLiteral("reg"), QStringLiteral("delete"), SettingsKey(), QStringLiteral("/v"),
                   QStringLiteral("folder"), QStringLiteral("/f")});
        reg.waitForFinished(WineWaitMs);
        UnderWine::TearDown();
    }

    static QString SettingsKey() { return QStringLiteral("HKCU\\Software\\Sorvita\\sorvita-pictures"); }

    std::filesystem::path Root() const { return std::filesystem::path(dir.path().toStdU16String()); }
    std::filesystem::path Photos() const { return Root() / u"Fotky semínek"; }

    // Three photographs by name, one in the program's own layout: 400 x 600.
    void WritePhotos()
    {
        std::vector<std::uint8_t> pixels(std::size_t{400} * 600 * 3, 0x60);
        const std::vector<std::uint8_t> jpeg = EncodeJpeg(pixels.data(), 400, 600);
        for (const char16_t* name :
             {u"Řepka olejná-3.jpg", u"Čočka loupaná-2.jpg", u"Žito seté-1.jpg", u"3/Mák setý.jpg"}) {
            const std::filesystem::path file = Photos() / name;
            std::filesystem::create_directories(file.parent_path());
            std::ofstream(file, std::ios::binary)
                .write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
        }
    }

    // Each photograph in its view, shrunk to the slot (not the placeholder).
    static void ExpectEveryPhotoPlaced(const std::filesystem::path& obr)
    {
        const struct {
            const char* file;
            int width, height;
        } placed[] = {{"3/30.jpg", 161, 241}, {"2/4.jpg", 173, 260}, {"1/28.jpg", 155, 233}, {"3/34.jpg", 161, 241}};
        for (const auto& p : placed) {
            std::ifstream in(obr / p.file, std::ios::binary);
            const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
            ASSERT_FALSE(bytes.empty()) << p.file;
            const JpegHeader header = ReadJpegHeader(bytes.data(), bytes.size());
            EXPECT_EQ(header.width, p.width) << p.file;
            EXPECT_EQ(header.height, p.height) << p.file;
        }
    }

    static QString WindowsPath(const std::filesystem::path& path)
    {
        return QStringLiteral("Z:") + QDir::toNativeSeparators(QString::fromStdU16String(path.u16string()));
    }
};

TEST_F(CzechImport, ByTheTerminal)
{
    WritePhotos();
    const std::filesystem::path obr = Root() / u"Třída 1.A" / "obr";
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(SORVITA_WINE_RUN),
                  {QStringLiteral(SORVITA_WINDOWS_BUILD "/sorvita-pictures.exe"), QStringLiteral("import"),
                   WindowsPath(Photos()), WindowsPath(obr)});
    ASSERT_TRUE(program.waitForFinished(WineWaitMs));
    const QString said = QString::fromUtf8(program.readAll());
    EXPECT_EQ(program.exitCode(), 0) << said.toStdString();
    ExpectEveryPhotoPlaced(obr);
    EXPECT_TRUE(said.contains(QStringLiteral("3/30.jpg <- Řepka olejná-3.jpg"))) << said.toStdString();
}

TEST_F(CzechImport, ByTheManagerWindow)
{
    WritePhotos();
    BindSeedNameLetters();
    // The folder the window shows, as if chosen there before (QSettings: the registry).
    const std::filesystem::path obr = Root() / u"Třída 1.B" / "obr";
    QProcess reg;
    reg.start(QStringLiteral(SORVITA_WINE_RUN),
              {QStringLiteral("reg"), QStringLiteral("add"), SettingsKey(), QStringLiteral("/v"),
               QStringLiteral("folder"), QStringLiteral("/d"), QDir::fromNativeSeparators(WindowsPath(obr)),
               QStringLiteral("/f")});
    ASSERT_TRUE(reg.waitForFinished(WineWaitMs));
    ASSERT_EQ(reg.exitCode(), 0);

    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(SORVITA_WINE_RUN), {QStringLiteral(SORVITA_WINDOWS_BUILD "/sorvita-pictures.exe")});
    ASSERT_TRUE(program.waitForStarted());
    const QString title = QStringLiteral("Sorvita – fotografie");
    ASSERT_TRUE(WaitUntil([&] { return WindowVisible(title); }, WineWaitMs)) << "no window: " << Snapshot("czech");
    // "Přidat fotky…": the keyboard's way to it from the grid, the list
    // first. Each try starts in the grid (a click on the first seed's cell):
    // keys that a slow Wine lost would otherwise leave the next try's Tabs
    // on another button.
    const QString dialog = QStringLiteral("Složka s fotkami");
    ASSERT_TRUE(WaitUntil(
        [&] {
            Xdo({"search", "--onlyvisible", "--name", "^" + title + "$", "windowactivate"});
            Click(WindowOrigin(title) + QPoint(270, 150));
            Keys({"Tab", "Tab", "Tab", "space"});
            return WaitUntil([&] { return WindowVisible(dialog); }, WaitMs);
        },
        WineWaitMs))
        << "no folder dialog: " << Snapshot("czech-dialog");
    // Wine takes no typed letters beyond ASCII: the path is typed up to the
    // first letter of the photographs' folder, the dialog's completion
    // finishes the name (Down, Enter), and Enter again chooses it.
    Xdo({"search", "--onlyvisible", "--name", "^" + dialog + "$", "windowactivate"});
    Type(WindowsPath(Root()) + QStringLiteral("\\F"));
    WaitUntil([] { return false; }, 1500);
    Keys({"Down", "Return"});
    WaitUntil([] { return false; }, 1000);
    Keys({"Return"});
    EXPECT_TRUE(WaitUntil(
        [&] {
            std::error_code error;
            return std::filesystem::exists(obr / "3/34.jpg", error) && std::filesystem::exists(obr / "1/28.jpg", error)
                && std::filesystem::file_size(obr / "3/30.jpg", error) > 0;
        },
        WineWaitMs))
        << Snapshot("czech-import");
    ASSERT_TRUE(WaitUntil([&] { return !WindowVisible(title + QStringLiteral(" – přidávání")); }, WineWaitMs));
    SaveScreen(FAILURE_SHOT_DIR, "wine", "czech import");
    ExpectEveryPhotoPlaced(obr);
}

} // namespace
