// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <map>

#include <QColor>
#include <QImage>
#include <QString>

#include "tests/tools/ToolsTestSupport.h"
#include "tools/pictures/FolderCheck.h"
#include "tools/pictures/PictureImport.h"
#include "tools/pictures/PictureSet.h"

namespace fs = std::filesystem;

namespace {

// A JPEG with an EXIF block saying how the camera was held; big-endian or
// little-endian TIFF as cameras write either.
std::vector<std::uint8_t> WithOrientation(std::vector<std::uint8_t> jpeg, int orientation, bool bigEndian)
{
    // o is the orientation cut to one byte and placed in both the big-endian and the little-endian
    // table; the values 1 to 8 that CameraOrientation uses fit in it.
    const auto o = static_cast<std::uint8_t>(orientation);
    std::vector<std::uint8_t> tiff = bigEndian
        ? std::vector<std::uint8_t>{'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1, 0x01, 0x12, 0,
                                    3,   0,   0, 0,  1, 0, o, 0, 0, 0, 0,    0,    0}
        : std::vector<std::uint8_t>{'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x12, 0x01, 3,
                                    0,   1,   0,  0, 0, o, 0, 0, 0, 0, 0,    0,    0};
    // The two length bytes start at zero and are filled in once the TIFF block has been appended.
    std::vector<std::uint8_t> segment{0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0};
    segment.insert(segment.end(), tiff.begin(), tiff.end());
    // The stored length counts the length bytes themselves but not the two marker bytes. Here 10
    // header bytes plus 26 TIFF bytes make 36, so 34 is written, high byte first.
    const std::size_t length = segment.size() - 2;
    segment[2] = static_cast<std::uint8_t>(length >> 8);
    segment[3] = static_cast<std::uint8_t>(length);
    // Offset 2 puts the segment straight after the JPEG start marker, ahead of everything RampJpeg
    // wrote.
    jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
    return jpeg;
}

// Writes a solid-colour PNG, making its parent folders first. The ASSERT ends only this helper, so
// the caller carries on after a failed save.
void WritePng(const fs::path& file, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(90, 140, 60));
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(image.save(QString::fromStdString(file.string()), "PNG"));
}

// One expected result: the written file's path relative to the picture folder, and its JPEG size.
struct Imported {
    const char* file; ///< inside the picture folder
    int width;
    int height;
};

// A teacher's folder using both naming forms, names with and without
// diacritics, photographs larger and smaller than their slots, one turned by
// the camera, and some that the quiz would never show.
class TeacherPhotos : public ::testing::Test {
protected:
    // The import runs once for the whole suite, and every TEST_F below reads the same run and
    // folder, so none of them may change that folder. The members are static, so they are held by
    // pointer and live until TearDownTestSuite.
    static void SetUpTestSuite()
    {
        source = new TempFolder;
        target = new TempFolder;
        const fs::path src = source->Path();
        // 0/5.jpg, Fazol obecný-1.jpg, FAZOL_OBECNY-3.JPEG and 5-2.png give seed 5 all four views.
        // Between them they use both naming forms, folded case and diacritics, and a PNG.
        WriteBytes(src / "0/5.jpg", RampJpeg(640, 480));
        WriteBytes(src / "Fazol obecný-1.jpg", RampJpeg(100, 80));
        WriteBytes(src / "FAZOL_OBECNY-3.JPEG", RampJpeg(300, 600));
        WritePng(src / "5-2.png", 800, 300);
        // Stored as 400 x 200 with orientation 6, so import must turn it to 200 x 400 before
        // fitting it into the slot.
        WriteBytes(src / "3/38.jpg", WithOrientation(RampJpeg(400, 200), 6, true));
        // 4-0.jpg and 2/17.jpg name views the quiz never shows, and readme.txt breaks the naming
        // rule. All three must be reported and left out.
        WriteBytes(src / "4-0.jpg", RampJpeg(50, 50));
        WriteBytes(src / "2/17.jpg", RampJpeg(50, 50));
        WriteBytes(src / "readme.txt", {'h', 'i'});
        // obr under the target does not exist yet, so the import has to make it.
        run = new ToolRun(RunTool({"import", src.string(), (target->Path() / "obr").string()}));
    }
    static void TearDownTestSuite()
    {
        delete run;
        delete target;
        delete source;
    }
    static fs::path Folder() { return target->Path() / "obr"; }

    static TempFolder* source;
    static TempFolder* target;
    static ToolRun* run;
};
TempFolder* TeacherPhotos::source = nullptr;
TempFolder* TeacherPhotos::target = nullptr;
ToolRun* TeacherPhotos::run = nullptr;

TEST_F(TeacherPhotos, WritesAFolderThatPassesCheck)
{
    EXPECT_EQ(run->status, 0) << run->out << run->err;
    std::set<std::string> expected;
    for (const ExpectedPicture& picture : ExpectedPictures())
        expected.insert(picture.path);
    // The written file set must equal ExpectedPictures exactly, so the refused 4-0.jpg leaves no
    // file behind.
    EXPECT_EQ(FilesUnder(Folder()), expected) << "seed 4 has no view 0: its photograph must not be written";
    const FolderReport check = CheckPictureFolder(Folder());
    EXPECT_TRUE(check.Ok());
    // Passing is not enough: the check must give no hints either.
    EXPECT_TRUE(check.hints.empty());
}

TEST_F(TeacherPhotos, ShrinksToTheSlotAndNeverEnlarges)
{
    // Each size is the largest that fits the slot with the aspect kept, rounded down. 640 x 480
    // scaled by 233/640 gives a height of 174.75, kept as 174. 800 x 300 scaled by 460/800 gives
    // 172.5, kept as 172. 300 x 600 scaled by 289/600 gives a width of 144.5, kept as 144.
    const Imported cases[] = {
        {"0/5.jpg", 233, 174},  // 640 x 480 shrunk to the 233 box, aspect kept
        {"1/5.jpg", 100, 80},   // smaller than the box: as it was
        {"2/5.jpg", 460, 172},  // 800 x 300 shrunk to fit 460 x 260 rather than cut
        {"3/5.jpg", 144, 289},  // 300 x 600 into 161 x 289
        {"3/38.jpg", 144, 289}, // 400 x 200 held upright by the camera: 200 x 400
    };
    for (const Imported& c : cases)
        EXPECT_EQ(JpegSize(Folder() / c.file), std::make_pair(c.width, c.height)) << c.file;
}

TEST_F(TeacherPhotos, ViewsWithoutAPhotographGetThePlaceholders)
{
    // Views with no photograph share the placeholders: neni.jpg for views 0 and 1, neni2.jpg for
    // view 2, and a 161 x 289 picture for view 3. 1/5.jpg differs because seed 5 has a photograph
    // there.
    const auto neni = ReadBytes(Folder() / "neni.jpg");
    const auto neni2 = ReadBytes(Folder() / "neni2.jpg");
    EXPECT_EQ(ReadBytes(Folder() / "0/0.jpg"), neni);
    EXPECT_EQ(ReadBytes(Folder() / "1/0.jpg"), neni);
    EXPECT_EQ(ReadBytes(Folder() / "2/0.jpg"), neni2);
    EXPECT_EQ(JpegSize(Folder() / "3/0.jpg"), std::make_pair(161, 289));
    EXPECT_NE(ReadBytes(Folder() / "1/5.jpg"), neni);
}

TEST_F(TeacherPhotos, SaysWhatIsMissingAndWhatWasNotUsed)
{
    const std::string& out = run->out;
    const auto says = [&out](const std::string& text) { return out.find(text) != std::string::npos; };
    // Missing views are listed per seed with its catalogue name. Seeds with every shown view
    // covered, such as 38 and 5, are not listed.
    EXPECT_TRUE(says("seed 0 (Bob koňský): views 0, 1, 2, 3")) << out;
    EXPECT_TRUE(says("seed 4 (Čočka loupaná): views 2, 3")) << out;
    EXPECT_FALSE(says("seed 38 (Kramve)")) << "seed 38 has its only view";
    EXPECT_FALSE(says("seed 5 (Fazol obecný):")) << "seed 5 has all four";
    EXPECT_TRUE(says("4-0.jpg: not used: the quiz never shows view 0 of seed 4 (Čočka loupaná)")) << out;
    EXPECT_TRUE(says("17.jpg: not used: the quiz never shows view 2 of seed 17")) << out;
    EXPECT_TRUE(says("readme.txt: not used: the name does not follow the naming rule")) << out;
    // Five photographs were written: views 0 to 3 of seed 5, plus view 3 of seed 38.
    EXPECT_TRUE(says("5 of them from your photographs; 37 seeds still lack a photograph")) << out;
}

TEST(PictureImport, UnusableSourcesAreErrorsButTheFolderIsStillComplete)
{
    TempFolder source;
    TempFolder target;
    // Two files claim view 3 of seed 0, one .jpg holds text and one file is a GIF. Each is refused
    // and the status becomes 1, yet the folder is still written whole.
    WriteBytes(source / "3/0.jpg", RampJpeg(60, 60));
    WriteBytes(source / "bob konsky-3.jpg", RampJpeg(60, 60)); // the same slot again
    WriteBytes(source / "3/1.jpg", {'n', 'o', 't', ' ', 'a', ' ', 'j', 'p', 'e', 'g'});
    WriteBytes(source / "2-3.gif", {'G', 'I', 'F', '8', '9', 'a'});

    const ToolRun run = RunTool({"import", source.Path().string(), (target / "obr").string()});
    EXPECT_EQ(run.status, 1);
    const auto says = [&run](const std::string& text) { return run.out.find(text) != std::string::npos; };
    EXPECT_TRUE(says("0.jpg: not used: more than one photograph for view 3 of seed 0")) << run.out;
    EXPECT_TRUE(says("bob konsky-3.jpg: not used: more than one photograph")) << run.out;
    EXPECT_TRUE(says("1.jpg: not used: JPEG error #")) << run.out;
    EXPECT_TRUE(says("2-3.gif: not used: only JPEG, PNG and BMP")) << run.out;
    EXPECT_TRUE(says("4 files could not be used")) << run.out;
    EXPECT_TRUE(CheckPictureFolder(target / "obr").Ok());

    const Placeholders placeholders;
    // Calls the library directly into a second target to read the reason recorded for each file,
    // keyed by file name. Both rivals get Rivals, so neither one wins the slot.
    const ImportResult result = ImportPhotos(source.Path(), target / "again", placeholders);
    std::map<std::string, ImportReason> reasons;
    for (const ImportDecision& decision : result.decisions)
        reasons[decision.relative.filename().string()] = decision.reason;
    EXPECT_EQ(reasons,
              (std::map<std::string, ImportReason>{{"0.jpg", ImportReason::Rivals},
                                                   {"bob konsky-3.jpg", ImportReason::Rivals},
                                                   {"1.jpg", ImportReason::Unusable},
                                                   {"2-3.gif", ImportReason::NotPhotoType}}));
}

// A strip far longer than wide would shrink to no pixels across, and the
// encoder refuses an empty picture: the whole import used to stop there.
TEST(PictureImport, StripsKeepOnePixelAcross)
{
    const TempFolder source;
    // Each case scales its short side below one pixel: 4 x 233/2000 = 0.466, 4 x 289/3000 = 0.385
    // and 16 x 460/16400 = 0.449. All three are kept at 1.
    const struct {
        int width, height, view;
        std::pair<int, int> fit;
    } cases[] = {{2000, 4, 0, {233, 1}}, {4, 3000, 3, {1, 289}}, {16400, 16, 2, {460, 1}}};
    for (const auto& c : cases) {
        const fs::path file = source / "strip.jpg";
        WriteBytes(file, RampJpeg(c.width, c.height));
        const ImportedPhoto photo = ImportPhoto(ReadBytes(file), PhotoType::Jpeg, c.view, file.string());
        // An empty error string means success; the ASSERT stops the loop before the size checks.
        ASSERT_EQ(photo.error, "") << c.width << " x " << c.height;
        EXPECT_EQ(std::make_pair(photo.fitWidth, photo.fitHeight), c.fit);
        // The encoded bytes must decode to the same size the function reported.
        WriteBytes(source / "imported.jpg", photo.jpeg);
        EXPECT_EQ(JpegSize(source / "imported.jpg"), c.fit);
    }
}

TEST(PictureImport, RefusesToWriteIntoItsOwnSource)
{
    TempFolder source;
    // Source and target are the same folder, so the tool exits with 1 and says so on stderr.
    const ToolRun run = RunTool({"import", source.Path().string(), source.Path().string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("must be different folders"), std::string::npos) << run.err;
}

struct NameCase {
    const char* path;
    int seed; ///< -1: not a photograph by the rule
    int view;
};

TEST(PictureImport, NamingRule)
{
    // Folding covers case, diacritics, underscores, spaces around the dash and doubled spaces. A
    // name must match a whole catalogue name, seeds run only to 38, and views only to 3.
    const NameCase cases[] = {
        {"3/17.jpg", 17, 3},
        {"0/0.jpg", 0, 0},
        {"17-3.jpg", 17, 3},
        {"Oves pluchatý-3.jpg", 17, 3},
        {"oves_pluchaty - 3.JPG", 17, 3},
        {"3/Řepka olejná.jpg", 30, 3},
        {"REPKA  OLEJNA-1.png", 30, 1},
        {"Hrach sety polni zlutosemenny-3.jpg", 8, 3},
        {"Čočka loupaná-2.jpg", 4, 2},
        {"39-3.jpg", -1, 0}, // no such seed
        {"17-4.jpg", -1, 0}, // no such view
        {"4/17.jpg", -1, 0},
        {"17.jpg", -1, 0}, // view missing
        {"-3.jpg", -1, 0},
        {"Oves-3.jpg", -1, 0}, // not a whole name
        {"x/3/17.jpg", -1, 0}, // too deep
        {"+5-3.jpg", -1, 0},
    };
    for (const NameCase& c : cases) {
        // u8path reads the literals as UTF-8, so the diacritics survive on every platform.
        const auto slot = ParsePhotoName(fs::u8path(c.path));
        if (c.seed < 0) {
            EXPECT_FALSE(slot) << c.path;
        } else {
            ASSERT_TRUE(slot) << c.path;
            EXPECT_EQ(*slot, (PhotoSlot{c.seed, c.view})) << c.path;
        }
    }
}

// Folding away case and diacritics must not make two catalogue names meet.
TEST(PictureImport, EveryCatalogueNameFindsItsOwnSeed)
{
    // Upper-casing each name exercises the case folding. With every seed mapping back to itself,
    // no two names fold to the same key.
    for (int seed = 0; seed < SeedCount; ++seed) {
        const std::string_view name = SeedNames[static_cast<std::size_t>(seed)];
        EXPECT_EQ(SeedByName(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).toUpper()), seed)
            << name;
    }
}

// Where the stored top-left pixel ends up once the picture stands upright.
TEST(PictureImport, CameraOrientation)
{
    struct Case {
        int orientation;
        int x;
        int y;
    };
    // In a 3 x 2 picture with a red pixel at (0, 0), orientations 5 to 8 swap the sides to 2 x 3.
    // For example, 6 moves the pixel to (1, 0) and 3 moves it to (2, 1).
    const Case cases[] = {{1, 0, 0}, {2, 2, 0}, {3, 2, 1}, {4, 0, 1}, {5, 0, 0}, {6, 1, 0}, {7, 1, 2}, {8, 0, 2}};
    QImage stored(3, 2, QImage::Format_RGB32);
    stored.fill(Qt::black);
    stored.setPixel(0, 0, qRgb(255, 0, 0));
    for (const Case& c : cases) {
        const QImage upright = Upright(stored, c.orientation);
        EXPECT_EQ(upright.size(), c.orientation >= 5 ? QSize(2, 3) : QSize(3, 2)) << c.orientation;
        EXPECT_EQ(upright.pixel(c.x, c.y), qRgb(255, 0, 0)) << c.orientation;
        // Each orientation must also read back from an EXIF block in either byte order.
        for (bool big : {false, true})
            EXPECT_EQ(JpegOrientation(WithOrientation(RampJpeg(8, 8), c.orientation, big)), c.orientation);
    }
    // A JPEG without an EXIF block counts as orientation 1.
    EXPECT_EQ(JpegOrientation(RampJpeg(8, 8)), 1);
}

} // namespace
