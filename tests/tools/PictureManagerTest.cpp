// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <map>
#include <set>

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include "tests/tools/ToolsTestSupport.h"
#include "tools/pictures/AtomicFile.h"
#include "tools/pictures/FolderCheck.h"
#include "tools/pictures/PictureImport.h"
#include "tools/pictures/PictureSet.h"
#include "tools/pictures/manager/ManagedFolder.h"
#include "tools/pictures/manager/PictureGridModel.h"
#include "tools/pictures/manager/PictureManagerWindow.h"

namespace fs = std::filesystem;

namespace {

// generic_string gives forward slashes on every platform, so paths compare equal with
// QDir::cleanPath results and are passed to Qt in one form.
QString Q(const fs::path& path)
{
    return QString::fromStdString(path.generic_string());
}

// qWaitFor keeps processing events while it polls AllLoaded, so loading that completes through the
// event loop can finish. It returns false after 30 seconds.
bool WaitLoaded(const PictureGridModel& model)
{
    return QTest::qWaitFor([&] { return model.AllLoaded(); }, 30000);
}

// Rows are seeds and columns are views; ProblemRole carries the CellProblem as an int.
CellProblem ProblemAt(const PictureGridModel& model, int seed, int view)
{
    return static_cast<CellProblem>(model.index(seed, view).data(PictureGridModel::ProblemRole).toInt());
}

// A folder of photographs named by import's naming rule: view 3 of seeds
// [0, count), larger than their slot.
void WritePhotos(const fs::path& source, int count)
{
    // A width of 640 + seed makes every photograph different. At 960 high each is taller than view
    // 3's 161 x 289 slot, so each one is shrunk.
    for (int seed = 0; seed < count; ++seed)
        WriteBytes(source / (std::to_string(seed) + "-3.jpg"), RampJpeg(640 + seed, 960));
}

} // namespace

// ---- Atomic writes -------------------------------------------------------

TEST(AtomicFile, WritesTheWholeFileAndLeavesNoTemporaryFile)
{
    TempFolder root;
    // 300 KiB first, then a 3-byte overwrite: the shorter file must replace the longer one whole,
    // with no old tail, and only a.jpg may be left in the folder.
    const std::vector<std::uint8_t> bytes(std::size_t{300} * 1024, 7);
    WriteFileInFolder(Q(root.Path()), "a.jpg", bytes);
    EXPECT_EQ(ReadBytes(root / "a.jpg"), bytes);
    WriteFileInFolder(Q(root.Path()), "a.jpg", {1, 2, 3});
    EXPECT_EQ(ReadBytes(root / "a.jpg"), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(FilesUnder(root.Path()), (std::set<std::string>{"a.jpg"}));
}

// A disk that fills up (or a crash) half-way: the old picture stays whole and
// nothing half-written is left beside it.
TEST(AtomicFile, FailureHalfWayKeepsTheOldFile)
{
    TempFolder root;
    const std::vector<std::uint8_t> old = RampJpeg(64, 64);
    WriteBytes(root / "17.jpg", old);
    const std::vector<std::uint8_t> bytes(std::size_t{500} * 1024, 9);
    // The callback is told how many bytes are written so far, and returning false stops the write.
    // It stops once 128 KiB are reached, and stoppedAt shows the write reported exactly that
    // count.
    std::int64_t stoppedAt = 0;
    try {
        WriteFileInFolder(Q(root.Path()), "17.jpg", bytes, [&](std::int64_t written) {
            stoppedAt = written;
            return written < std::int64_t{128} * 1024;
        });
        // Reaching this line means nothing was thrown; FAIL ends the test.
        FAIL() << "the write went through";
    } catch (const FolderWriteError& e) {
        // The error names the file and says, in Czech, that nothing in the folder was lost.
        EXPECT_TRUE(e.Text().contains(QStringLiteral("17.jpg"))) << e.what();
        EXPECT_TRUE(e.Text().contains(QStringLiteral("Nic ve složce se neztratilo"))) << e.what();
    }
    EXPECT_EQ(stoppedAt, std::int64_t{128} * 1024);
    // The old picture is unchanged, and no temporary file is left beside it.
    EXPECT_EQ(ReadBytes(root / "17.jpg"), old);
    EXPECT_EQ(FilesUnder(root.Path()), (std::set<std::string>{"17.jpg"}));
}

TEST(AtomicFile, MissingFolderIsNamedAndNothingIsMade)
{
    TempFolder root;
    try {
        // The subfolder gone does not exist. The write must refuse rather than create it, and it
        // must name the missing folder with native separators.
        WriteFileInFolder(Q(root.Path()), "gone/1.jpg", {1});
        FAIL() << "wrote into a missing folder";
    } catch (const FolderWriteError& e) {
        EXPECT_TRUE(e.Text().contains(QStringLiteral("neexistuje"))) << e.what();
        EXPECT_TRUE(e.Text().contains(QDir::toNativeSeparators(Q(root / "gone")))) << e.what();
    }
    EXPECT_TRUE(FilesUnder(root.Path()).empty());
}

TEST(AtomicFile, ReadOnlyFolderIsSaidAndTheOldFileKept)
{
    TempFolder root;
    WriteBytes(root / "obr" / "neni.jpg", {1, 2});
    const QString folder = Q(root / "obr");
    // The owner may read and enter the folder but not write into it.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    // Some users, such as root, can write despite these permissions. The probe detects that,
    // restores write permission and skips the test.
    if (QFile probe(folder + QStringLiteral("/probe")); probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        GTEST_SKIP() << "this user may write into read-only folders";
    }
    EXPECT_THROW(WriteFileInFolder(folder, "neni.jpg", {3, 4, 5}), FolderWriteError);
    // Write permission comes back before the read and before TempFolder cleans up. EXPECT_THROW
    // does not return on failure, so this line always runs.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(ReadBytes(root / "obr" / "neni.jpg"), (std::vector<std::uint8_t>{1, 2}));
}

// ---- The grid's model ----------------------------------------------------

class GridModel : public ::testing::Test {
protected:
    // folder names obr under root but the fixture never creates it, so each test decides whether
    // it exists.
    TempFolder root;
    const fs::path folder = root / "obr";
    PictureGridModel model;
};

// Damaged files are marked exactly where `sorvita-pictures check` finds problems.
TEST_F(GridModel, MarksWhatTheCheckFinds)
{
    // Four damaged cells: 3/17.jpg removed, text in 2/7.jpg, a PNG signature in 0/5.jpg, and
    // 3/4.jpg with its quantisation markers altered.
    fs::copy(BuiltDemoFolder(), folder, fs::copy_options::recursive);
    fs::remove(folder / "3/17.jpg");
    WriteBytes(folder / "2/7.jpg", {'S', 'e', 'e', 'd', 's', '\n'});
    WriteBytes(folder / "0/5.jpg", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13});
    std::vector<std::uint8_t> cut = ReadBytes(folder / "3/4.jpg");
    for (std::size_t i = 0; i < cut.size(); ++i) {
        if (cut[i] == 0xFF && cut[i + 1] == 0xDB)
            cut[i + 1] = 0xFE; // quantisation tables gone: the data cannot be decoded
    }
    WriteBytes(folder / "3/4.jpg", cut);

    model.SetFolder(Q(folder));
    ASSERT_TRUE(WaitLoaded(model));

    std::set<std::string> checked;
    for (const Finding& problem : CheckPictureFolder(folder).problems)
        checked.insert(fs::path(problem.path).lexically_relative(folder).generic_string());
    std::set<std::string> marked;
    for (int seed = 0; seed < SeedCount; ++seed) {
        for (int view = 0; view < ViewCount; ++view) {
            if (ProblemAt(model, seed, view) != CellProblem::None)
                marked.insert(ViewFile(seed, view));
        }
    }
    // The marked cells must match the check's findings exactly, neither more nor fewer.
    EXPECT_EQ(marked, checked);
    EXPECT_EQ(ProblemAt(model, 17, 3), CellProblem::Missing);
    EXPECT_EQ(ProblemAt(model, 7, 2), CellProblem::NotJpeg);
    EXPECT_EQ(ProblemAt(model, 5, 0), CellProblem::NotJpeg);
    EXPECT_EQ(ProblemAt(model, 4, 3), CellProblem::Damaged);
    // The tooltip carries the native path and the decoder's error text.
    const QString tip = model.index(4, 3).data(Qt::ToolTipRole).toString();
    EXPECT_TRUE(tip.contains(QDir::toNativeSeparators(Q(folder / "3/4.jpg")))) << tip.toStdString();
    EXPECT_TRUE(tip.contains(QStringLiteral("JPEG error #"))) << tip.toStdString();
    // The four damaged cells give a ProblemCount of 4, and the summary repeats it.
    EXPECT_EQ(model.ProblemCount(), 4);
    EXPECT_TRUE(model.Summary().contains(QStringLiteral("chyby: 4"))) << model.Summary().toStdString();
}

// The folder the menu entry plays is made on the first change, whole, and
// each change writes one view only; the teacher's photograph is only read.
TEST_F(GridModel, ReplaceAndRemoveOnAFolderNotYetMade)
{
    // A folder that does not exist loads with no problems and no photos. Every cell shows a
    // placeholder, and loading creates nothing.
    model.SetFolder(Q(folder));
    ASSERT_TRUE(WaitLoaded(model));
    EXPECT_EQ(model.ProblemCount(), 0);
    EXPECT_EQ(model.PhotoCount(), 0);
    EXPECT_TRUE(model.Summary().contains(QStringLiteral("neexistuje"))) << model.Summary().toStdString();
    EXPECT_TRUE(model.index(17, 3).data(PictureGridModel::PlaceholderRole).toBool());
    EXPECT_FALSE(fs::exists(folder));

    const fs::path photo = root / "camera" / "IMG_0001.jpg";
    WriteBytes(photo, RampJpeg(1200, 1600));
    const std::vector<std::uint8_t> original = ReadBytes(photo);
    const auto stamp = fs::last_write_time(photo);
    // ReplaceView writes to disk without going through the model, so the model is reloaded
    // afterwards. This first change creates the whole folder, so its file count equals
    // ExpectedPictures.
    ASSERT_TRUE(ReplaceView(Q(folder), 17, 3, Q(photo), model.PlaceholderPictures()));
    model.Reload(true);
    ASSERT_TRUE(WaitLoaded(model));
    EXPECT_TRUE(CheckPictureFolder(folder).Ok());
    EXPECT_EQ(FilesUnder(folder).size(), ExpectedPictures().size());
    // 1200 x 1600 into 161 x 289: 161/1200 is the smaller scale, giving a height of 214.67, kept
    // as 214.
    EXPECT_EQ(JpegSize(folder / "3/17.jpg"), std::make_pair(161, 214)); // shrunk as import shrinks it
    EXPECT_EQ(model.PhotoCount(), 1);
    EXPECT_FALSE(model.index(17, 3).data(PictureGridModel::PlaceholderRole).toBool());
    // The source photograph is only read: its bytes and its modification time are unchanged.
    EXPECT_EQ(ReadBytes(photo), original);
    EXPECT_EQ(fs::last_write_time(photo), stamp);

    // Remove goes through the model and writes view 3's placeholder back into 3/17.jpg; waiting
    // for the load makes PhotoCount current.
    ASSERT_TRUE(model.Remove(17, 3));
    ASSERT_TRUE(WaitLoaded(model));
    EXPECT_EQ(ReadBytes(folder / "3/17.jpg"), model.PlaceholderPictures().For(3));
    EXPECT_EQ(model.PhotoCount(), 0);
    EXPECT_TRUE(model.index(17, 3).data(PictureGridModel::PlaceholderRole).toBool());
}

TEST_F(GridModel, RefusedChangesLeaveTheFolderAsItWas)
{
    fs::copy(BuiltDemoFolder(), folder, fs::copy_options::recursive);
    model.SetFolder(Q(folder));
    ASSERT_TRUE(WaitLoaded(model));
    // The spy must stay empty, because the refusals in this test come from direct ReplaceView
    // calls as FolderWriteError exceptions.
    QSignalSpy failed(&model, &PictureGridModel::Failed);

    const fs::path text = root / "notes.jpg";
    WriteBytes(text, {'h', 'e', 'l', 'l', 'o'});
    const auto folderBefore = FilesUnder(folder);
    const std::vector<std::uint8_t> before = ReadBytes(folder / "3/17.jpg");
    // A text file named .jpg is refused with its path and the JPEG decoder's error, and the
    // existing 3/17.jpg keeps its bytes.
    try {
        ReplaceView(Q(folder), 17, 3, Q(text), model.PlaceholderPictures());
        ADD_FAILURE() << "a text file replaced a view";
    } catch (const FolderWriteError& e) {
        EXPECT_TRUE(e.Text().contains(QDir::toNativeSeparators(Q(text)))) << e.what();
        EXPECT_TRUE(e.Text().contains(QStringLiteral("JPEG error #"))) << e.what();
    }
    EXPECT_EQ(ReadBytes(folder / "3/17.jpg"), before);

    int hidden = 0; // a seed whose views 0 and 1 the quiz never shows
    // Walks HasViews01 to the first seed whose entry is not 1.
    while (HasViews01[static_cast<std::size_t>(hidden)] == 1)
        ++hidden;
    const std::vector<std::uint8_t> shared = ReadBytes(folder / "neni.jpg");
    // That cell accepts no drops, and ReplaceView refuses it as well. So the shared neni.jpg keeps
    // its bytes, and no file is added or removed.
    EXPECT_FALSE(model.index(hidden, 0).flags().testFlag(Qt::ItemIsDropEnabled));
    EXPECT_THROW(ReplaceView(Q(folder), hidden, 0, Q(BuiltDemoFolder() / "3/0.jpg"), model.PlaceholderPictures()),
                 FolderWriteError);
    EXPECT_EQ(ReadBytes(folder / "neni.jpg"), shared);
    EXPECT_EQ(FilesUnder(folder), folderBefore);
    EXPECT_EQ(failed.size(), 0);
}

// ---- Adding a folder of photographs --------------------------------------

TEST(AddPhotos, PlacesByTheNamingRuleWithProgressAndKeepsOtherViews)
{
    TempFolder root;
    const fs::path source = root / "photos";
    const fs::path folder = root / "obr";
    // 20 good photographs, one name outside the rule, an unreadable 21-3.jpg, a GIF, and two
    // photographs for view 3 of seed 25 under both naming forms.
    WritePhotos(source, 20);
    WriteBytes(source / "holiday.jpg", RampJpeg(40, 40));
    WriteBytes(source / "21-3.jpg", {'n', 'o'});
    WriteBytes(source / "22-3.gif", {'G', 'I', 'F', '8'});
    WriteBytes(source / "25-3.jpg", RampJpeg(50, 50)); // two photographs for one view
    WriteBytes(source / "3" / "25.jpeg", RampJpeg(50, 50));
    // The target starts as the complete demo folder. Views the source does not name, such as
    // 3/30.jpg, must keep their bytes.
    fs::copy(BuiltDemoFolder(), folder, fs::copy_options::recursive);
    const std::vector<std::uint8_t> kept = ReadBytes(folder / "3/30.jpg");
    const Placeholders placeholders;

    std::vector<int> seen;
    ImportOptions options;
    options.progress = [&](int done, int total, const fs::path&) {
        // The total counts the 20 good files plus 21-3.jpg, whose fault shows only when it is
        // decoded. The GIF, the unmatched name and both rivals are left out.
        EXPECT_EQ(total, 21); // 21-3.jpg is named well, and found unreadable only when read
        seen.push_back(done);
    };
    const AddReport report = AddPhotos(Q(source), Q(folder), placeholders, options);
    EXPECT_TRUE(report.error.isEmpty()) << report.error.toStdString();
    EXPECT_FALSE(report.cancelled);
    // Progress is reported once per counted file, 21 times ending at 21, while only the 20
    // readable files are added.
    EXPECT_EQ(report.added, 20);
    EXPECT_EQ(seen.size(), 21u);
    EXPECT_EQ(seen.back(), 21);
    std::map<std::string, QString> why;
    for (const UnplacedPhoto& photo : report.unplaced)
        why[fs::path(photo.file.toStdString()).filename().string()] = photo.why;
    // Five files are unplaced: one for the naming rule, one unreadable, one for file type, and the
    // two 25 files for rivalry. The reason for 25.jpeg lists both file names.
    EXPECT_EQ(why.size(), 5u);
    EXPECT_TRUE(why["holiday.jpg"].contains(QStringLiteral("pravidlu")));
    EXPECT_TRUE(why["21-3.jpg"].contains(QStringLiteral("nelze přečíst")));
    EXPECT_TRUE(why["22-3.gif"].contains(QStringLiteral("JPEG, PNG a BMP")));
    EXPECT_TRUE(why["25-3.jpg"].contains(QStringLiteral("více fotografií")));
    EXPECT_TRUE(why["25.jpeg"].contains(QStringLiteral("25-3.jpg, 25.jpeg"))) << why["25.jpeg"].toStdString();
    EXPECT_EQ(ReadBytes(folder / "3/30.jpg"), kept);
    // Seed 19's 659 x 960 into 161 x 289: 161/659 gives a height of 234.5, kept as 234.
    EXPECT_EQ(JpegSize(folder / "3/19.jpg"), std::make_pair(161, 234));
    EXPECT_TRUE(CheckPictureFolder(folder).Ok());
}

TEST(AddPhotos, CancelKeepsWhatWasWrittenAndTheFolderWhole)
{
    TempFolder root;
    const fs::path source = root / "photos";
    const fs::path folder = root / "obr";
    WritePhotos(source, 12);
    const Placeholders placeholders;
    std::vector<std::pair<int, int>> written;
    std::atomic<bool> stop{false};
    ImportOptions options;
    options.stop = &stop;
    // stop is set on the sixth progress call, when done is 6. That photograph is not written, so
    // exactly five are added and reported through written.
    options.progress = [&](int done, int, const fs::path&) { stop = done > 5; };
    options.written = [&](const ImportDecision& decision) {
        written.emplace_back(decision.slot.seed, decision.slot.view);
    };
    const AddReport report = AddPhotos(Q(source), Q(folder), placeholders, options);
    EXPECT_TRUE(report.cancelled);
    EXPECT_EQ(report.added, 5);
    EXPECT_EQ(written.size(), 5u);
    // The folder did not exist before, yet it is complete after cancelling. Views not reached hold
    // placeholders, as 3/5.jpg shows, while 3/4.jpg holds a photograph.
    EXPECT_TRUE(CheckPictureFolder(folder).Ok());
    EXPECT_NE(ReadBytes(folder / "3/4.jpg"), placeholders.For(3));
    EXPECT_EQ(ReadBytes(folder / "3/5.jpg"), placeholders.For(3));
}

// ---- The window ----------------------------------------------------------

TEST(ManagerWindow, AddsAFolderTriesTheQuizAndSaysErrors)
{
    TempFolder root;
    const fs::path source = root / "photos";
    const fs::path folder = root / "class" / "obr";
    WritePhotos(source, 20);
    WriteBytes(source / "holiday.jpg", RampJpeg(40, 40));

    // The folder chooser and quiz starter are replaced, so the test opens no dialog and starts no
    // program; the starter only records the working folder.
    PictureManagerWindow window(Q(folder));
    window.SetFolderChooser([&](QWidget*, const QString&, const QString&) { return Q(source); });
    QString started;
    window.SetQuizProgram(QStringLiteral("/opt/sorvita"));
    window.SetQuizStarter([&](const QString& program, const QString& workingFolder) {
        EXPECT_EQ(program, QStringLiteral("/opt/sorvita"));
        started = workingFolder;
        return true;
    });
    window.show();
    ASSERT_TRUE(WaitLoaded(window.Model()));

    QSignalSpy finished(&window, &PictureManagerWindow::ImportFinished);
    auto* add = window.findChild<QPushButton*>(QStringLiteral("addPhotos"));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->text(), QStringLiteral("Přidat fotky…"));
    add->click();
    // The signal may come before wait starts listening, so a signal already recorded also counts.
    ASSERT_TRUE(finished.wait(60000) || finished.size() == 1);
    ASSERT_TRUE(WaitLoaded(window.Model()));
    EXPECT_EQ(window.Model().PhotoCount(), 20);
    auto* summary = window.findChild<QLabel*>(QStringLiteral("summary"));
    EXPECT_TRUE(summary->text().startsWith(QStringLiteral("Fotografie: 20 z "))) << summary->text().toStdString();
    // Only holiday.jpg is left unplaced, and the progress bar is hidden again once adding ends.
    EXPECT_EQ(window.findChild<QListWidget*>(QStringLiteral("unplaced"))->count(), 1);
    EXPECT_FALSE(window.findChild<QProgressBar*>(QStringLiteral("progress"))->isVisible());

    window.findChild<QPushButton*>(QStringLiteral("tryQuiz"))->click();
    // The quiz is started in the folder that contains obr, here root/class.
    EXPECT_EQ(QDir::cleanPath(started), Q(root / "class"));

    // A folder that cannot be written to is said in the window, with its path.
    window.OpenFolder(Q(root / "plain.txt" / "obr"));
    // The folder is opened before plain.txt exists, and plain.txt is then written as a file, so
    // obr cannot be made beneath it. ReplaceFrom fails, and ImportFinished comes a second time.
    WriteBytes(root / "plain.txt", {'x'});
    window.ReplaceFrom(3, 3, Q(source / "3-3.jpg"));
    ASSERT_TRUE(finished.wait(60000) || finished.size() == 2);
    const QString message = window.findChild<QLabel*>(QStringLiteral("message"))->text();
    // The message names the blocking path with native separators.
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(Q(root / "plain.txt")))) << message.toStdString();
}

// "Vyzkoušet" on a folder with files missing says which it would fill in, and
// writes nothing unless the teacher agrees.
TEST(ManagerWindow, TryingTheQuizAsksBeforeFillingMissingFiles)
{
    TempFolder root;
    const fs::path folder = root / "obr";
    fs::copy(BuiltDemoFolder(), folder, fs::copy_options::recursive);
    // Two files are removed: one view, and the shared neni2.jpg placeholder.
    fs::remove(folder / "3/17.jpg");
    fs::remove(folder / "neni2.jpg");
    PictureManagerWindow window(Q(folder));
    window.SetQuizProgram(QStringLiteral("/opt/sorvita"));
    int starts = 0;
    // The starter counts each start and always reports success.
    window.SetQuizStarter([&](const QString&, const QString&) { return ++starts > 0; });
    QString asked;
    bool agree = false;
    // The confirmer records the question and answers with agree.
    window.SetConfirmer([&](QWidget*, const QString&, const QString& text) {
        asked = text;
        return agree;
    });
    auto* tryQuiz = window.findChild<QPushButton*>(QStringLiteral("tryQuiz"));

    // The first click is refused: the question lists both missing files and their total, nothing
    // starts and nothing is written.
    tryQuiz->click();
    EXPECT_TRUE(asked.contains(QStringLiteral("3/17.jpg"))) << asked.toStdString();
    EXPECT_TRUE(asked.contains(QStringLiteral("neni2.jpg"))) << asked.toStdString();
    EXPECT_TRUE(asked.contains(QStringLiteral("(celkem 2)"))) << asked.toStdString();
    EXPECT_EQ(starts, 0);
    EXPECT_FALSE(fs::exists(folder / "3/17.jpg"));
    EXPECT_FALSE(fs::exists(folder / "neni2.jpg"));

    agree = true;
    // Once the teacher agrees, the missing files are filled in before the start, so the folder
    // then passes the check.
    tryQuiz->click();
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(CheckPictureFolder(folder).Ok());

    asked.clear();
    tryQuiz->click(); // nothing missing: nothing to ask
    EXPECT_TRUE(asked.isEmpty());
    // The quiz still starts when there is nothing to ask.
    EXPECT_EQ(starts, 2);
}

// Cancel while adding: the window says how far it got, the views written stay,
// and the folder is whole.
TEST(ManagerWindow, CancelStopsTheImportAndSaysSo)
{
    TempFolder root;
    const fs::path source = root / "photos";
    const fs::path folder = root / "obr";
    WritePhotos(source, 20);
    PictureManagerWindow window(Q(folder));
    window.SetFolderChooser([&](QWidget*, const QString&, const QString&) { return Q(source); });
    window.show();
    QSignalSpy finished(&window, &PictureManagerWindow::ImportFinished);
    window.findChild<QPushButton*>(QStringLiteral("addPhotos"))->click();
    // Adding is under way as soon as the click returns, and the add button is disabled so a second
    // import cannot start.
    EXPECT_TRUE(window.Importing());
    EXPECT_FALSE(window.findChild<QPushButton*>(QStringLiteral("addPhotos"))->isEnabled());
    window.findChild<QPushButton*>(QStringLiteral("cancel"))->click();
    ASSERT_TRUE(finished.wait(60000) || finished.size() == 1);
    EXPECT_FALSE(window.Importing());
    const QString message = window.findChild<QLabel*>(QStringLiteral("message"))->text();
    EXPECT_TRUE(message.startsWith(QStringLiteral("Přidávání zrušeno"))) << message.toStdString();
    // The message opens with the cancellation wording and ends with the total of 20 photographs.
    EXPECT_TRUE(message.endsWith(QStringLiteral("z 20 fotek."))) << message.toStdString();
    EXPECT_TRUE(CheckPictureFolder(folder).Ok());
    ASSERT_TRUE(WaitLoaded(window.Model()));
    // Fewer than 20 photos were added, the folder still passed the check above, and the add button
    // is enabled again.
    EXPECT_LT(window.Model().PhotoCount(), 20);
    EXPECT_TRUE(window.findChild<QPushButton*>(QStringLiteral("addPhotos"))->isEnabled());
}

// A screen reader names every control the keyboard reaches, and every cell
// of the grid by its seed and view.
TEST(ManagerWindow, EveryFocusableControlAndCellHasAName)
{
    TempFolder root;
    PictureManagerWindow window(Q(root / "obr"));
    window.show();
    // The progress row is hidden outside adding; showing it brings its controls into the loop.
    window.findChild<QWidget*>(QStringLiteral("progress"))
        ->parentWidget()
        ->show(); // the progress row, shown while adding
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // Only controls that can take focus and are visible within the window must have a name.
        if (widget->focusPolicy() == Qt::NoFocus || !widget->isVisibleTo(&window))
            continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(accessible, nullptr) << widget->metaObject()->className();
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty())
            << widget->metaObject()->className() << " " << widget->objectName().toStdString();
    }
    const PictureGridModel& model = window.Model();
    for (int seed = 0; seed < SeedCount; ++seed) {
        for (int view = 0; view < ViewCount; ++view)
            EXPECT_FALSE(model.index(seed, view).data(Qt::AccessibleTextRole).toString().isEmpty());
    }
    // A cell's accessible text is the seed's catalogue name followed by the view.
    EXPECT_EQ(model.index(17, 3).data(Qt::AccessibleTextRole).toString(), QStringLiteral("Oves pluchatý, pohled 3"));
}

// The quiz plays "obr" in the folder it is started in: a chosen class folder
// means the "obr" inside it.
TEST(ManagerFolder, ChosenFolderIsTheObrToPlay)
{
    // obr is appended unless the last component already is obr. A trailing slash is ignored,
    // obrazky does not count as obr, and the root gives /obr.
    const std::pair<const char*, const char*> cases[] = {
        {"/home/eva/botany/obr", "/home/eva/botany/obr"},
        {"/home/eva/botany", "/home/eva/botany/obr"},
        {"/home/eva/botany/", "/home/eva/botany/obr"},
        {"/home/eva/obrazky", "/home/eva/obrazky/obr"},
        {"/", "/obr"},
    };
    for (const auto& [chosen, played] : cases)
        EXPECT_EQ(PictureFolderFor(QString::fromUtf8(chosen)), QString::fromUtf8(played)) << chosen;
}

TEST(ManagerWindow, RemembersTheChosenFolder)
{
    // Test mode moves the standard locations to test folders, and the organisation and application
    // names choose the settings that QSettings() opens below.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("Sorvita"));
    QCoreApplication::setApplicationName(QStringLiteral("sorvita-pictures-test"));
    TempFolder root;
    PictureManagerWindow window(Q(root / "first" / "obr"));
    window.SetFolderChooser([&](QWidget*, const QString&, const QString&) { return Q(root / "class"); });
    // Choosing root/class makes the model open root/class/obr and stores that path under the key
    // folder.
    window.findChild<QPushButton*>(QStringLiteral("chooseFolder"))->click();
    EXPECT_EQ(window.Model().Folder(), Q(root / "class" / "obr"));
    EXPECT_EQ(QSettings().value(QStringLiteral("folder")).toString(), Q(root / "class" / "obr"));
    // Removes the stored folder and leaves test mode; the EXPECT failures above do not skip this
    // step.
    QSettings().remove(QStringLiteral("folder"));
    QStandardPaths::setTestModeEnabled(false);
}
