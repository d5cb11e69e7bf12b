// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The history in the windows: answers kept as they are given, "Procvičit
// chyby" from the review, "Pokrok" from F4 and from the review, and a history
// file the program cannot use, which changes nothing of the quiz.
#include <csignal>
#include <set>

#include <sys/resource.h>

#include <QDate>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableWidget>

#include "gui/HandInDialog.h"
#include "gui/MistakeReview.h"
#include "gui/ProgressWindow.h"
#include "history/AccountExport.h"
#include "history/HistoryRecorder.h"
#include "history/HistoryStore.h"
#include "history/HistorySummary.h"
#include "tests/gui/WindowFixture.h"

namespace {

// Reads a whole file, or gives an empty array when it cannot be opened, so a missing file compares
// equal to an empty one.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each test has its own temporary data folder, whose path member names the history database;
// nothing starts until StartWithHistory.
class History : public ProgramFixture {
protected:
    QTemporaryDir data;
    QString path;

    void SetUp() override
    {
        ProgramFixture::SetUp();
        ASSERT_TRUE(data.isValid());
        // The "sorvita" subfolder is not made here, so the file and its folder exist only once the
        // program writes history.
        path = data.filePath(QStringLiteral("sorvita/history.sqlite"));
    }

    // Makes a 64 x 48 picture folder and starts the program; with history off the history path is
    // left empty.
    void StartWithHistory(bool history = true)
    {
        MakeTestPictureFolder(dir.path().toStdString(), 64, 48);
        StartupOptions options;
        options.history = history;
        options.historyPath = history ? path : QString();
        StartProgram(options);
    }

    // One full run; wrong answers at the given places. Returns the seeds missed.
    std::set<std::int32_t> PlayRun(const std::set<int>& wrongAt)
    {
        std::set<std::int32_t> missed;
        EnterQuiz();
        // The seed is recorded before answering because answering moves on to the next one; a
        // right answer needs no click, while a wrong one waits for BitBtn1.
        for (int k = 1; k <= SeedCount; ++k) {
            if (wrongAt.count(k)) {
                missed.insert(State().CurrentSeed);
                AnswerWrong();
                Quiz().BitBtn1->click(); // "NEXT" or "Start page"
            } else {
                AnswerRight();
            }
        }
        return missed;
    }

    // The shown window of that kind over `over`, once it shows; one closed
    // before may still wait for its deletion.
    template <class Window>
    Window* ShownOver(QWidget* over)
    {
        // Waits up to 5000 ms for a visible child of that type; the last visible one found wins,
        // and hidden ones are skipped because a closed window may still be a child until it is
        // deleted.
        Window* shown = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                for (Window* window : over->findChildren<Window*>())
                    shown = window->isVisible() ? window : shown;
                return shown != nullptr;
            },
            5000));
        return shown;
    }

    template <class Window>
    Window* Opened(QWidget* over)
    {
        // Handles pending events once, then returns the first child of that type, or null if none
        // was made.
        QApplication::processEvents();
        return over->findChild<Window*>();
    }

    // "Pokrok", once its data are read (they come from a worker thread).
    ProgressWindow* PressF4()
    {
        // F4 is sent to F2 only once F2 is the active window, otherwise the key could go
        // elsewhere.
        UntilActive(&F2());
        QTest::keyClick(&F2(), Qt::Key_F4);
        return ShownProgress(F2());
    }

    std::vector<AnswerRow> Rows()
    {
        // Waits up to 10000 ms for the program's history writer to finish, so rows written on its
        // thread are in the file before a separate connection reads them.
        if (program && program->History())
            program->History()->Writer().WaitIdle(10000);
        HistoryConnection connection(path, 1000);
        std::vector<AnswerRow> rows;
        // When the database cannot be opened for reading, no rows are returned rather than a
        // failure.
        if (connection.OpenForReading() == HistoryProblem::None)
            connection.ReadAll(rows);
        return rows;
    }
};

// Four wrong answers at places 2, 5, 9 and the last give "4 / 39" and 39 rows, one per answer;
// practising from the review (F2, then F5) must play exactly those four seeds, and one wrong of
// four gives "1 / 4".
TEST_F(History, PractisePlaysExactlyTheMissedSeedsAndScoresOverTheirNumber)
{
    StartWithHistory();
    const std::set<std::int32_t> missed = PlayRun({2, 5, 9, SeedCount});
    ASSERT_TRUE(F2().isVisible());
    EXPECT_EQ(Page().Label1->Caption(), QStringLiteral("Začátečník: Skore: 4 / 39"));
    EXPECT_EQ(Rows().size(), 39U);

    UntilActive(&F2());
    QTest::keyClick(&F2(), Qt::Key_F2);
    auto* review = Opened<MistakeReview>(&F2());
    ASSERT_TRUE(review);
    UntilActive(review);
    auto* practise = review->findChild<QPushButton*>(QStringLiteral("Practise"));
    ASSERT_TRUE(practise);
    EXPECT_TRUE(practise->isVisible());
    EXPECT_TRUE(practise->toolTip().contains(QStringLiteral("F5")));
    QTest::keyClick(review, Qt::Key_F5);
    QApplication::processEvents();
    // The review is closed and the quiz shown at its first seed.
    EXPECT_FALSE(F2().findChild<MistakeReview*>());
    ASSERT_TRUE(F1().isVisible());
    EXPECT_FALSE(F2().isVisible());
    EXPECT_EQ(Quiz().Label6->Caption(), QStringLiteral("1. semínko"));

    std::set<std::int32_t> played;
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(Quiz().Label6->Caption(), QStringLiteral("%1. semínko").arg(k));
        played.insert(State().CurrentSeed);
        if (k == 3) {
            AnswerWrong();
            Quiz().BitBtn1->click();
        } else {
            AnswerRight();
        }
    }
    EXPECT_EQ(played, missed);
    ASSERT_TRUE(F2().isVisible());
    EXPECT_EQ(Page().Label1->Caption(), QStringLiteral("Začátečník: Skore: 1 / 4"));

    // "OK" plays the full run again, from seed 0.
    Page().Button3->click();
    // After "OK" the full run starts again from seed 0, not from the practised seeds.
    EnterQuiz();
    EXPECT_EQ(State().CurrentSeed, 0);
    EXPECT_EQ(Quiz().Label6->Caption(), QStringLiteral("1. semínko"));

    const std::vector<AnswerRow> rows = Rows();
    // 39 + 4 = 43 rows: the four practise rows share one run id, different from the first run's.
    ASSERT_EQ(rows.size(), 43U);
    for (std::size_t i = 39; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].kind, KindPractise);
        EXPECT_EQ(rows[i].runId, rows[39].runId);
    }
    EXPECT_NE(rows[0].runId, rows[39].runId);
}

// Before any run, F4 shows the NoHistory label rather than a table or a Problem label, and reading
// must not create the database file.
TEST_F(History, ProgressBeforeAnyRunSaysThereIsNoneYet)
{
    StartWithHistory();
    EXPECT_TRUE(Page().Label1->toolTip().contains(QStringLiteral("F4")));
    ProgressWindow* progress = PressF4();
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->windowTitle(), QStringLiteral("Pokrok"));
    auto* none = progress->findChild<QLabel*>(QStringLiteral("NoHistory"));
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->text().startsWith(QStringLiteral("Zatím tu není žádná historie")));
    EXPECT_FALSE(progress->findChild<QTableWidget*>());
    EXPECT_FALSE(progress->findChild<QLabel*>(QStringLiteral("Problem")));
    EXPECT_FALSE(QFile::exists(path)); // reading made nothing
    progress->close();
}

// In advanced mode, seed 17 is answered with a name one letter from another seed's name, which
// counts as a confusion, and one other seed is answered plainly wrong, giving 2 errors in the
// single run.
TEST_F(History, ProgressShowsRunsSeedsWorstFirstAndConfusions)
{
    StartWithHistory();
    Page().RadioButton2->click();
    EnterQuiz();
    std::int32_t confused = -1;
    bool missed = false; // one plain mistake, from the fourth seed on (seed 17 may be the fourth)
    for (int k = 1; k <= SeedCount; ++k) {
        if (State().CurrentSeed == 17) {
            Answer("Oves nahy"); // one letter from "Oves nahý"
            Quiz().BitBtn1->click();
            confused = 17;
        } else if (k >= 4 && !missed) {
            Answer("nic");
            Quiz().BitBtn1->click();
            missed = true;
        } else {
            AnswerRight();
        }
    }
    ASSERT_EQ(confused, 17);
    ProgressWindow* progress = PressF4();
    ASSERT_TRUE(progress);
    auto* chart = progress->findChild<ProgressChart*>();
    ASSERT_TRUE(chart);
    ASSERT_EQ(chart->Runs().size(), 1U);
    EXPECT_EQ(chart->Runs()[0].errors, 2);
    EXPECT_EQ(chart->Runs()[0].mode, ModeAdvanced);
    auto* table = progress->findChild<QTableWidget*>(QStringLiteral("Seeds"));
    ASSERT_TRUE(table);
    EXPECT_EQ(table->rowCount(), SeedCount);
    bool found = false;
    // Rows are sorted worst first, so with two mistakes seed 17 must be in row 0 or 1; column 5
    // lists what it was taken for with a count.
    for (int row = 0; row < 2; ++row) {
        if (table->item(row, 1)->text() == QStringLiteral("Oves pluchatý")) {
            found = true;
            EXPECT_EQ(table->item(row, 5)->text(), QStringLiteral("Oves nahý (1×)"));
            EXPECT_EQ(table->item(row, 2)->text(), QStringLiteral("1"));
            EXPECT_EQ(table->item(row, 3)->text(), QStringLiteral("0"));
        }
    }
    EXPECT_TRUE(found) << "seed 17 not among the two worst";
    EXPECT_TRUE(table->cellWidget(0, 0));
    // An empty string means FocusableWithoutName found no focusable widget lacking a name.
    EXPECT_EQ(FocusableWithoutName(progress), "");

    QString csvPath = data.filePath(QStringLiteral("export.csv"));
    // ExportDone carries an error text as its first argument; an empty string means the export
    // succeeded.
    QSignalSpy exported(progress, &ProgressWindow::ExportDone);
    progress->ExportCsvTo(csvPath, QStringLiteral("Jana Nováková"));
    ASSERT_TRUE(exported.wait(10000));
    EXPECT_EQ(exported[0][0].toString(), QString());
    // The file must match AccountHistoryCsv for the same rows and name byte for byte.
    const std::string expected = AccountHistoryCsv(Rows(), QStringLiteral("Jana Nováková"));
    EXPECT_EQ(Bytes(csvPath).toStdString(), expected);
    progress->close();
}

// A history file full of text must not stop the quiz or produce a message box; F4 names the file
// in one Problem label, and after the program ends the file is unchanged and no SQLite "-wal" file
// is left beside it.
TEST_F(History, UnusableFileLeavesTheQuizPlayingAndTheFileAsItWas)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("not a database, but a student's notes\n").repeated(50));
    }
    const QByteArray before = Bytes(path);
    StartWithHistory();
    PlayRun({3});
    EXPECT_EQ(Page().Label1->Caption(), QStringLiteral("Začátečník: Skore: 1 / 39"));
    EXPECT_TRUE(reporter.messages.empty());
    ProgressWindow* progress = PressF4();
    ASSERT_TRUE(progress);
    const auto problems = progress->findChildren<QLabel*>(QStringLiteral("Problem"));
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0]->text().contains(path)) << problems[0]->text().toStdString();
    EXPECT_TRUE(problems[0]->text().contains(QStringLiteral("poškozený")));
    progress->close();
    program.reset();
    EXPECT_EQ(Bytes(path), before);
    EXPECT_FALSE(QFile::exists(path + "-wal"));
}

// With history off, F4's NoHistory text points to the --no-history option and no database file is
// created.
TEST_F(History, WithoutHistoryNothingIsWrittenAndProgressSaysSo)
{
    StartWithHistory(false);
    PlayRun({1});
    ProgressWindow* progress = PressF4();
    ASSERT_TRUE(progress);
    auto* none = progress->findChild<QLabel*>(QStringLiteral("NoHistory"));
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->text().contains(QStringLiteral("--no-history")));
    progress->close();
    EXPECT_FALSE(QFile::exists(path));
}

// Files may grow to `bytes` at most while it lives, as on a nearly full disk:
// a write beyond fails (EFBIG) instead of ending the process.
class FileSizeLimit {
public:
    // Saves the current file size limit, ignores SIGXFSZ so that a write past the limit fails with
    // EFBIG instead of killing the process, then lowers only the soft limit and keeps the hard
    // maximum.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, saved_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        // The limit is restored before the old handler, so SIGXFSZ is still ignored while any
        // write could exceed it.
        std::signal(SIGXFSZ, previous_);
    }
    // Not copyable, since each copy's destructor would restore the limit and handler again.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    // Zero-initialised so that the struct handed back to setrlimit is defined even when getrlimit
    // fails.
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

// A hand-in over last week's export onto a disk with no room for the new
// one: the window says so with the path, and last week's file is as it was.
TEST_F(History, ExportToAFullDiskSaysSoAndKeepsTheEarlierFile)
{
    // The earlier file is 31 bytes, so files may grow to 231 bytes during the export; the test
    // expects the export of 39 rows to fail at that size.
    StartWithHistory();
    PlayRun({2, 7});
    ProgressWindow* progress = PressF4();
    ASSERT_TRUE(progress);
    ASSERT_TRUE(progress->findChild<QTableWidget*>(QStringLiteral("Seeds")));
    QString csvPath = data.filePath(QStringLiteral("export.csv"));
    const QByteArray earlier("run_id,run_started\r\nlast,week\r\n");
    {
        QFile file(csvPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(earlier);
    }
    // Hidden files are listed too, so a temporary file left beside export.csv would change the
    // list.
    const QStringList filesBefore = QDir(data.path()).entryList(QDir::Files | QDir::Hidden);
    {
        // The wait stays inside the limit's scope so that the export's writing happens while the
        // limit holds.
        const FileSizeLimit full(static_cast<rlim_t>(earlier.size() + 200));
        progress->ExportCsvTo(csvPath, QStringLiteral("Jana Nováková"));
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return progress->findChild<QLabel*>(QStringLiteral("ExportProblem")); }, 10000));
    }
    auto* problem = progress->findChild<QLabel*>(QStringLiteral("ExportProblem"));
    ASSERT_TRUE(problem) << "the failure was not said";
    // The path is shown in native separators, so it is compared in that form.
    EXPECT_TRUE(problem->text().contains(QDir::toNativeSeparators(csvPath))) << problem->text().toStdString();
    EXPECT_TRUE(problem->text().contains(QStringLiteral("zůstal, jak byl"))) << problem->text().toStdString();
    EXPECT_EQ(Bytes(csvPath), earlier);
    EXPECT_EQ(QDir(data.path()).entryList(QDir::Files | QDir::Hidden), filesBefore);
    progress->close();
}

// "Odevzdat učiteli…": the name asked (the account's the first time, then the
// one given), a file of the name and the day offered in the documents folder
// (then in the folder used last), and that name in every row of the file.
// Cancelled at either step, nothing is written.
TEST_F(History, HandInAsksTheNameProposesTheFileAndPutsTheNameInEveryRow)
{
    // HOME and XDG_CONFIG_HOME point into the temporary folder, so the documents folder starts
    // empty and no remembered name or folder is read from earlier settings.
    const QString home = data.filePath(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/Documents")));
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());
    StartWithHistory();
    PlayRun({2, 7});
    ProgressWindow* progress = PressF4();
    ASSERT_TRUE(progress);
    auto* button = progress->findChild<QPushButton*>(QStringLiteral("ExportCsv"));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->text(), QStringLiteral("Odevzdat učiteli…"));

    button->click();
    auto* dialog = ShownOver<HandInDialog>(progress);
    ASSERT_TRUE(dialog);
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("StudentName"));
    auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("HandInOk"));
    ASSERT_TRUE(name && ok);
    // The name starts as the account's full name, and OK is enabled only when that name is not
    // empty.
    EXPECT_EQ(name->text(), AccountFullName());
    EXPECT_EQ(ok->isEnabled(), !AccountFullName().isEmpty());
    EXPECT_EQ(FocusableWithoutName(dialog), "");
    name->clear();
    // A name of spaces alone disables OK, and Return must neither close the dialog nor open the
    // file dialog.
    QTest::keyClicks(name, QStringLiteral("   "));
    EXPECT_FALSE(ok->isEnabled());
    QTest::keyClick(name, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(dialog->isVisible()) << "a blank name was taken";
    EXPECT_FALSE(progress->findChild<QFileDialog*>());
    name->clear();
    // The leading, trailing and doubled spaces must be dropped: the offered file and every row use
    // "Anna Nováková".
    QTest::keyClicks(name, QStringLiteral(" Anna  Nov"));
    name->insert(QStringLiteral("áková ")); // QTest types ASCII only
    ASSERT_TRUE(ok->isEnabled());
    ok->click();

    auto* files = ShownOver<QFileDialog>(progress);
    ASSERT_TRUE(files);
    // The file offered is "Sorvita – <name> – <today's ISO date>.csv" in the Documents folder
    // under HOME.
    const QString offered =
        QStringLiteral("Sorvita – Anna Nováková – %1.csv").arg(QDate::currentDate().toString(Qt::ISODate));
    EXPECT_EQ(files->selectedFiles(), QStringList{home + QStringLiteral("/Documents/") + offered});
    const QString folder = data.filePath(QStringLiteral("3.A"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString csvPath = folder + QStringLiteral("/anna.csv");
    QSignalSpy exported(progress, &ProgressWindow::ExportDone);
    files->selectFile(csvPath);
    static_cast<QDialog*>(files)->accept(); // what its Save button does
    ASSERT_TRUE(exported.wait(10000));
    EXPECT_EQ(exported[0][0].toString(), QString());
    const std::vector<AnswerRow> rows = Rows();
    const QStringList lines = QString::fromUtf8(Bytes(csvPath)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Lines are split on CRLF with empty parts dropped: one header line plus one line per history
    // row, each data line starting with the name and a semicolon.
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(rows.size()) + 1);
    for (qsizetype i = 1; i < lines.size(); ++i)
        EXPECT_TRUE(lines[i].startsWith(QStringLiteral("Anna Nováková;"))) << lines[i].toStdString();
    EXPECT_EQ(Bytes(csvPath).toStdString(), HistoryCsv(rows, "Anna Nováková", home.toStdString()));

    // Again: the name given last time, the folder used last time; the file
    // dialog cancelled writes nothing.
    button->click();
    // The second time the name given last time is filled in and the folder of the last save is
    // offered; cancelling the file dialog writes nothing.
    dialog = ShownOver<HandInDialog>(progress);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("StudentName"))->text(), QStringLiteral("Anna Nováková"));
    dialog->findChild<QPushButton*>(QStringLiteral("HandInOk"))->click();
    files = ShownOver<QFileDialog>(progress);
    ASSERT_TRUE(files);
    EXPECT_EQ(files->selectedFiles(), QStringList{folder + QStringLiteral("/") + offered});
    files->reject();
    // Cancelled at the name: no file asked for.
    button->click();
    // Cancelling at the name opens no file dialog; the folder still holds only anna.csv, and
    // ExportDone came once in all.
    dialog = ShownOver<HandInDialog>(progress);
    ASSERT_TRUE(dialog);
    dialog->reject();
    QApplication::processEvents();
    for (QFileDialog* shown : progress->findChildren<QFileDialog*>())
        EXPECT_FALSE(shown->isVisible());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("anna.csv")});
    EXPECT_EQ(exported.size(), 1);
    progress->close();
    qputenv("HOME", savedHome);
}

// A student's name as typed and the file name HandInFileName must give for it.
struct OfferedName {
    const char* student;
    const char* file;
};

class HandInFileNames : public ::testing::TestWithParam<OfferedName> {};

// Windows refuses a file name with any of <>:"/\|?* or a control character:
// a name holding one would leave the save dialog without a file to offer.
TEST_P(HandInFileNames, AreFitForAnyFileSystem)
{
    // The date is fixed so the expected names are constant: whitespace, tabs included, is trimmed
    // and collapsed, each of <>:"/\|?* and each control character (here 0x01 and 0x7f) becomes
    // "_", and a trailing dot is kept.
    EXPECT_EQ(HandInFileName(QString::fromUtf8(GetParam().student), QDate(2026, 12, 13)),
              QString::fromUtf8(GetParam().file));
}

INSTANTIATE_TEST_SUITE_P(Names, HandInFileNames,
                         ::testing::Values(OfferedName{"Anna Nováková", "Sorvita – Anna Nováková – 2026-12-13.csv"},
                                           OfferedName{"  Jan \t Novák  ", "Sorvita – Jan Novák – 2026-12-13.csv"},
                                           OfferedName{"a<b>c:d\"e/f\\g|h?i*j",
                                                       "Sorvita – a_b_c_d_e_f_g_h_i_j – 2026-12-13.csv"},
                                           OfferedName{"Eva\x01\x7fK.", "Sorvita – Eva__K. – 2026-12-13.csv"}));

} // namespace
