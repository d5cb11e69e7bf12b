// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the picture tools write and read, whichever way the teacher takes:
// the window's "Odebrat", a drop on a cell and "Přidat fotky…", and the
// terminal's import run as a teacher runs it. A link in the picture folder is
// replaced, never the file it points to; a FIFO among the photographs is
// listed, never waited on; a damaged photograph never costs a good picture.
#include <gtest/gtest.h>

#include <map>

#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QThreadPool>
#include <QUrl>

#include "picture/JpegEncoder.h"
#include "tests/picture/JpegFixtures.h"
#include "tests/tools/ToolsTestSupport.h"
#include "tools/pictures/manager/PictureGridModel.h"
#include "tools/pictures/manager/PictureManagerWindow.h"

namespace fs = std::filesystem;

namespace {

QString Q(const fs::path& path)
{
    return QString::fromStdString(path.string());
}

bool WaitLoaded(PictureManagerWindow& window)
{
    return QTest::qWaitFor([&] { return window.Model().AllLoaded(); }, 30000);
}

// Every file under a folder with its bytes.
std::map<std::string, std::vector<std::uint8_t>> Contents(const fs::path& folder)
{
    std::map<std::string, std::vector<std::uint8_t>> contents;
    for (const std::string& file : FilesUnder(folder))
        contents[file] = ReadBytes(folder / file);
    return contents;
}

// A JPEG the decoder refuses: its quantisation tables are gone.
std::vector<std::uint8_t> DamagedJpeg()
{
    std::vector<std::uint8_t> bytes = RampJpeg(300, 500);
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xDB)
            bytes[i + 1] = 0xFE;
    }
    return bytes;
}

void DropOnCell(PictureManagerWindow& window, int seed, int view, const fs::path& file)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(Q(file))});
    window.Model().dropMimeData(&data, Qt::CopyAction, -1, -1, window.Model().index(seed, view));
}

// The four ways a teacher changes a picture folder.
enum class Way {
    Remove,
    Drop,
    AddPhotos,
    TerminalImport
};

const char* Name(Way way)
{
    switch (way) {
    case Way::Remove:
        return "Remove";
    case Way::Drop:
        return "Drop";
    case Way::AddPhotos:
        return "AddPhotos";
    case Way::TerminalImport:
        return "TerminalImport";
    }
    return "";
}

class Teacher : public ::testing::TestWithParam<Way> {
protected:
    TempFolder root;
    const fs::path folder = root / "obr";
    const fs::path photos = root / "photos";

    void SetUp() override { fs::copy(BuiltDemoFolder(), folder, fs::copy_options::recursive); }

    // Changes view 3 of seed 17 (from photos/17-3.jpg where a photograph is
    // taken) the given way, and waits until the change is done.
    void Change(Way way)
    {
        if (way == Way::TerminalImport) {
            const ToolRun run = RunToolProcess({"import", photos.string(), folder.string()}, 30000);
            EXPECT_NE(run.status, -1) << run.err;
            return;
        }
        PictureManagerWindow window(Q(folder));
        window.SetFolderChooser([&](QWidget*, const QString&, const QString&) { return Q(photos); });
        window.show();
        ASSERT_TRUE(WaitLoaded(window));
        if (way == Way::Remove) {
            window.findChild<QTableView*>(QStringLiteral("grid"))->setCurrentIndex(window.Model().index(17, 3));
            window.findChild<QPushButton*>(QStringLiteral("remove"))->click();
        } else if (way == Way::Drop) {
            DropOnCell(window, 17, 3, photos / "17-3.jpg");
        } else {
            window.findChild<QPushButton*>(QStringLiteral("addPhotos"))->click();
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window.Importing(); }, 30000));
    }
};

// A teacher linked one picture to the original in their own collection, and a
// link to a photograph since moved away is left in the folder. Whatever the
// way, the original keeps its bytes, nothing appears where the dead link
// pointed, and both links are replaced by pictures of the folder's own.
TEST_P(Teacher, LinksInThePictureFolderAreReplacedNeverWhatTheyPointTo)
{
    const fs::path original = root / "collection" / "oves.jpg";
    WriteBytes(original, RampJpeg(600, 900));
    const std::vector<std::uint8_t> originalBytes = ReadBytes(original);
    fs::remove(folder / "3/17.jpg");
    fs::create_symlink(original, folder / "3/17.jpg");
    fs::remove(folder / "3/18.jpg");
    fs::create_symlink(root / "collection" / "moved.jpg", folder / "3/18.jpg");
    WriteBytes(photos / "17-3.jpg", RampJpeg(400, 640));

    ASSERT_NO_FATAL_FAILURE(Change(GetParam()));

    EXPECT_EQ(ReadBytes(original), originalBytes);
    EXPECT_FALSE(fs::exists(root / "collection" / "moved.jpg"));
    for (const char* file : {"3/17.jpg", "3/18.jpg"}) {
        EXPECT_FALSE(fs::is_symlink(folder / file)) << file;
        EXPECT_TRUE(fs::is_regular_file(folder / file)) << file;
    }
    EXPECT_NE(ReadBytes(folder / "3/17.jpg"), originalBytes);
    EXPECT_EQ(FilesUnder(root / "collection"), (std::set<std::string>{"oves.jpg"}));
}

// A folder of the picture folder that is a link to elsewhere is written into
// by none of the ways.
TEST_P(Teacher, AViewFolderThatIsALinkIsNeverWrittenInto)
{
    const fs::path elsewhere = root / "elsewhere";
    fs::rename(folder / "3", elsewhere);
    fs::create_symlink(elsewhere, folder / "3");
    const auto before = Contents(elsewhere);
    WriteBytes(photos / "17-3.jpg", RampJpeg(400, 640));

    ASSERT_NO_FATAL_FAILURE(Change(GetParam()));

    EXPECT_EQ(Contents(elsewhere), before);
    EXPECT_TRUE(fs::is_symlink(folder / "3"));
}

INSTANTIATE_TEST_SUITE_P(Ways, Teacher, ::testing::Values(Way::Remove, Way::Drop, Way::AddPhotos, Way::TerminalImport),
                         [](const auto& info) { return std::string(Name(info.param)); });

// ---- What is read -------------------------------------------------------

// A FIFO named like a PNG photograph (PNGs once skipped the regular-file
// check): each way returns and says why the FIFO was not used.
class FifoAmongPhotos : public ::testing::Test {
protected:
    TempFolder root;
    const fs::path folder = root / "obr";
    const fs::path photos = root / "photos";

    void SetUp() override
    {
        for (int seed = 1; seed < 12; ++seed)
            WriteBytes(photos / (std::to_string(seed) + "-3.jpg"), RampJpeg(640, 960));
        MakeFifo(photos / "0-3.png"); // the first slot: read before any other
    }
};

TEST_F(FifoAmongPhotos, TerminalImportListsIt)
{
    const ToolRun run = RunToolProcess({"import", photos.string(), folder.string()}, 30000);
    ASSERT_NE(run.status, -1) << "import waited on the FIFO";
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("0-3.png: not used: not a regular file"), std::string::npos) << run.out;
    EXPECT_EQ(JpegSize(folder / "3/11.jpg"), std::make_pair(161, 241));
}

TEST_F(FifoAmongPhotos, AddingThePhotographsListsIt)
{
    const HangGuard guard(60, "adding photographs beside a FIFO");
    PictureManagerWindow window(Q(folder));
    window.SetFolderChooser([&](QWidget*, const QString&, const QString&) { return Q(photos); });
    window.show();
    QSignalSpy finished(&window, &PictureManagerWindow::ImportFinished);
    window.findChild<QPushButton*>(QStringLiteral("addPhotos"))->click();
    ASSERT_TRUE(finished.wait(30000) || finished.size() == 1);
    const auto* unplaced = window.findChild<QListWidget*>(QStringLiteral("unplaced"));
    ASSERT_EQ(unplaced->count(), 1);
    EXPECT_TRUE(unplaced->item(0)->text().startsWith(QStringLiteral("0-3.png\n")))
        << unplaced->item(0)->text().toStdString();
    EXPECT_EQ(JpegSize(folder / "3/11.jpg"), std::make_pair(161, 241));
}

TEST_F(FifoAmongPhotos, DroppedOnACellItIsRefusedWithoutWaiting)
{
    const HangGuard guard(60, "a drop of a FIFO on a cell");
    fs::copy(BuiltDemoFolder(), folder, fs::copy_options::recursive);
    const std::vector<std::uint8_t> before = ReadBytes(folder / "3/0.jpg");
    PictureManagerWindow window(Q(folder));
    window.show();
    ASSERT_TRUE(WaitLoaded(window));
    DropOnCell(window, 0, 3, photos / "0-3.png");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.Importing(); }, 30000));
    const QString message = window.findChild<QLabel*>(QStringLiteral("message"))->text();
    EXPECT_TRUE(message.contains(QStringLiteral("0-3.png"))) << message.toStdString();
    EXPECT_EQ(ReadBytes(folder / "3/0.jpg"), before);
}

TEST_F(FifoAmongPhotos, ClosingTheWindowWhileAddingIsAtOnce)
{
    auto window = std::make_unique<PictureManagerWindow>(Q(folder));
    window->SetFolderChooser([&](QWidget*, const QString&, const QString&) { return Q(photos); });
    window->show();
    window->findChild<QPushButton*>(QStringLiteral("addPhotos"))->click();
    // The worker is at the photographs (the FIFO first, for a reader that opens it).
    const auto* progress = window->findChild<QLabel*>(QStringLiteral("progressText"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return progress->text().startsWith(QStringLiteral("Fotka ")); }, 30000));
    {
        const HangGuard guard(10, "closing the window while it adds photographs");
        window->close();
        window.reset();
    }
    // What the work still writes lands before the folder is removed.
    QThreadPool::globalInstance()->waitForDone(30000);
}

// ---- What import keeps --------------------------------------------------

// A good picture stays when its replacement is damaged, and the views without
// a new photograph keep theirs: only the one good new photograph is written.
TEST(ImportOverAGoodFolder, KeepsEveryGoodPictureAndSaysWhichPhotographFailed)
{
    TempFolder root;
    const fs::path folder = root / "obr";
    const fs::path photos = root / "photos";
    fs::copy(BuiltDemoFolder(), folder, fs::copy_options::recursive);
    WriteBytes(photos / "17-3.jpg", DamagedJpeg());
    WriteBytes(photos / "5-3.jpg", RampJpeg(400, 640));
    auto before = Contents(folder);

    const ToolRun run = RunToolProcess({"import", photos.string(), folder.string()});
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    auto after = Contents(folder);
    EXPECT_NE(after["3/5.jpg"], before["3/5.jpg"]);
    before.erase("3/5.jpg");
    after.erase("3/5.jpg");
    EXPECT_TRUE(after == before) << run.out;
    EXPECT_NE(run.out.find("17-3.jpg: not used: JPEG error #"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("3/17.jpg is left as it was"), std::string::npos) << run.out;
}

// Folders inside one another: import would read back what it writes, so it
// refuses before it writes anything.
TEST(ImportOverAGoodFolder, RefusesFoldersInsideOneAnother)
{
    TempFolder root;
    const fs::path folder = root / "obr";
    fs::copy(BuiltDemoFolder(), folder, fs::copy_options::recursive);
    WriteBytes(root / "photos" / "5-3.jpg", RampJpeg(400, 640));
    const auto before = Contents(root.Path());
    const struct {
        fs::path source, target;
        const char* said;
    } cases[] = {
        {folder / "3", folder, "lies inside the picture folder"},
        {root / "photos", root / "photos" / "obr", "lies inside the photograph folder"},
    };
    for (const auto& c : cases) {
        const ToolRun run = RunToolProcess({"import", c.source.string(), c.target.string()});
        EXPECT_EQ(run.status, 1) << c.source;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        EXPECT_TRUE(Contents(root.Path()) == before) << c.source;
        EXPECT_FALSE(fs::exists(root / "photos" / "obr"));
    }
}

// A progressive file whose coefficients alone would take hundreds of
// megabytes is refused as the quiz refuses it, before any is held.
TEST(ImportOverAGoodFolder, ProgressivePhotographBeyondTheQuizsBoundIsRefused)
{
    TempFolder root;
    std::vector<std::uint8_t> claim = QuadrantJpeg(64, 64, true);
    SetFrameSize(claim, 9000, 9000);
    WriteBytes(root / "photos" / "17-3.jpg", claim);
    const ToolRun run = RunToolProcess({"import", (root / "photos").string(), (root / "obr").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("17-3.jpg: not used: Picture too large (9000 x 9000 pixels)"), std::string::npos) << run.out;
}

} // namespace
