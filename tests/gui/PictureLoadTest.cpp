// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/PictureFile.h"

#include <memory>
#include <ostream>
#include <string>

#include <jerror.h>
#include <jpeglib.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <gtest/gtest.h>

#include "core/SorvitaError.h"
#include "gui/PictureControl.h"
#include "tests/picture/JpegFixtures.h"
#include "tests/picture/PictureFolder.h"

namespace {

// Builds the exact text a SorvitaError carries for a libjpeg error code, e.g.
// JpegError(JERR_NO_SOI) gives "JPEG error #" followed by that code's number, so the expected
// messages follow libjpeg's own numbering.
std::string JpegError(int code)
{
    return "JPEG error #" + std::to_string(code);
}

// Encodes a solid width x height RGB32 image as BMP into memory through a QBuffer and copies it
// into Bytes; the same bytes serve as a file on disk and as data for SetBitmapData.
Bytes BmpBytes(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer must be open for writing before save, or nothing is written into bytes.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return {bytes.begin(), bytes.end()};
}

// Every test starts from the same set of files written here, and the tests name them by these
// relative "obr/..." paths.
class PictureLoad : public testing::Test {
protected:
    void SetUp() override
    {
        // An assert in SetUp ends the test before any file is written into a folder that could not
        // be made.
        ASSERT_TRUE(folder.IsValid());
        // The one good picture, 640 x 480, that LoadFailures loads before each failing load.
        folder.Write("obr/0/17.jpg", QuadrantJpeg(640, 480));
        // Files for the failure cases: text under a .jpg name, a zero-byte .jpg, a folder with a
        // .jpg name, a short .ico file and a .bmp that holds only the BM signature and two more
        // bytes.
        folder.Write("obr/text.jpg", Bytes{'n', 'o', 't', ' ', 'a', ' ', 'J', 'P', 'E', 'G', '\n'});
        folder.Write("obr/empty.jpg", Bytes{});
        folder.MakeFolder("obr/folder.jpg");
        folder.Write("obr/icon.ico", Bytes{0, 0, 1, 0});
        folder.Write("obr/broken.bmp", Bytes{'B', 'M', '?', '?'});
        folder.Write("obr/panel.bmp", BmpBytes(181, 269, qRgb(255, 255, 0)));
        // SetFrameSize changes only the size the JPEG header claims, so a 16 x 16 file can claim
        // 60000 x 60000 = 3,600,000,000 pixels.
        Bytes huge = QuadrantJpeg(16, 16);
        SetFrameSize(huge, 60000, 60000);
        folder.Write("obr/huge.jpg", huge);
        // 10000 x 10001 = 100,010,000 pixels, one row of 10000 more than limit.jpg's 10000 x 10000
        // = 100,000,000, which PixelLimitIsInclusive shows equals MaxPicturePixels.
        Bytes justOver = QuadrantJpeg(16, 16);
        SetFrameSize(justOver, 10000, 10001);
        folder.Write("obr/over.jpg", justOver);
        Bytes atLimit = QuadrantJpeg(16, 16);
        SetFrameSize(atLimit, 10000, 10000);
        folder.Write("obr/limit.jpg", atLimit);
    }

    PictureFolder folder;
};

// name becomes the test name's suffix, path is passed to LoadFromFile as written, and message is
// the exact what() text expected.
struct FailureCase {
    const char* name;
    const char* path;
    std::string message;
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << c.name;
}

class LoadFailures : public PictureLoad, public testing::WithParamInterface<FailureCase> {};

// A failed load must throw and leave everything from the earlier good load as it was: the same
// picture object, the HeaderRead state and the width of 640.
TEST_P(LoadFailures, ReportTheUsersTextAndKeepTheOldPicture)
{
    PictureControl control;
    control.LoadFromFile("obr/0/17.jpg");
    const auto before = control.CurrentPicture();
    ASSERT_NE(before, nullptr);

    try {
        control.LoadFromFile(GetParam().path);
        // Reached only if LoadFromFile returned instead of throwing.
        FAIL() << "load succeeded";
    } catch (const SorvitaError& error) {
        EXPECT_EQ(error.what(), GetParam().message);
    }
    EXPECT_EQ(control.CurrentPicture(), before);
    EXPECT_EQ(control.State(), PictureState::HeaderRead);
    EXPECT_EQ(control.PictureWidth(), 640);

    // A control that had nothing stays empty.
    PictureControl empty;
    // A control that never held a picture must stay Empty after the same failure.
    EXPECT_THROW(empty.LoadFromFile(GetParam().path), SorvitaError);
    EXPECT_FALSE(empty.HasPicture());
    EXPECT_EQ(empty.State(), PictureState::Empty);
}

// The cases show the order of checks: an unknown extension is reported before the file is opened
// (obr/missing.png does not exist), a known type other than JPEG is opened before its type is
// checked (missing.ico fails on opening), and the pixel limit is checked from the header; the
// message always repeats the path exactly as passed, including "./" and "..".
INSTANTIATE_TEST_SUITE_P(
    Files, LoadFailures,
    testing::Values(FailureCase{"MissingFile", "obr/2/7.jpg", "Cannot open file obr/2/7.jpg"},
                    FailureCase{"MissingFolder", "nothere/0/1.jpg", "Cannot open file nothere/0/1.jpg"},
                    FailureCase{"PathAsPassed", "./obr//0/../0/99.jpg", "Cannot open file ./obr//0/../0/99.jpg"},
                    FailureCase{"FolderNamedLikeAPicture", "obr/folder.jpg", "Cannot open file obr/folder.jpg"},
                    FailureCase{"TextUnderJpgName", "obr/text.jpg", JpegError(JERR_NO_SOI)},
                    // The extension is checked first: these files do not exist.
                    FailureCase{"PngNotOpened", "obr/missing.png", "Unknown picture file extension (.png)"},
                    FailureCase{"NoExtension", "obr/README", "Unknown picture file extension (.)"},
                    FailureCase{"DotInFolderOnly", "obr.d/picture", "Unknown picture file extension (.)"},
                    FailureCase{"TrailingDot", "obr/picture.", "Unknown picture file extension (.)"},
                    FailureCase{"LastDotCounts", "obr/17.jpg.gif", "Unknown picture file extension (.gif)"},
                    // Registered types: the file is read before the type is looked at.
                    FailureCase{"MissingIcon", "obr/missing.ico", "Cannot open file obr/missing.ico"},
                    FailureCase{"IconHasNoDecoder", "obr/icon.ico", "Unsupported picture type (.ico) in obr/icon.ico"},
                    FailureCase{"BrokenBitmap", "obr/broken.bmp", "Bitmap image is not valid in obr/broken.bmp"},
                    // Headers that claim more pixels than the limit.
                    FailureCase{"HugeHeader", "obr/huge.jpg",
                                "Picture too large (60000 x 60000 pixels) in obr/huge.jpg"},
                    FailureCase{"OnePixelRowOverLimit", "obr/over.jpg",
                                "Picture too large (10000 x 10001 pixels) in obr/over.jpg"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// Each spelling is written, then loaded through LoadPictureFile without a control; Source must
// equal the path exactly as passed.
TEST_F(PictureLoad, JpegExtensionsAreCaseInsensitive)
{
    for (const char* name : {"a.jpg", "b.JPG", "c.jpeg", "d.JpEg"}) {
        SCOPED_TRACE(name);
        folder.Write(std::string("obr/") + name, QuadrantJpeg(64, 32));
        const auto picture = LoadPictureFile(std::string("obr/") + name);
        EXPECT_EQ(picture->Type(), PictureType::Jpeg);
        EXPECT_EQ(picture->Width(), 64);
        EXPECT_EQ(picture->Height(), 32);
        EXPECT_EQ(picture->Source(), std::string("obr/") + name);
    }
}

// Loading a JPEG reads only its header: the state is HeaderRead and DecodeCount stays 0, while the
// header already gives the width and the grayscale and progressive flags.
TEST_F(PictureLoad, LoadReadsTheHeaderAndDefersDecoding)
{
    PictureControl control;
    control.LoadFromFile("obr/0/17.jpg");
    EXPECT_EQ(control.State(), PictureState::HeaderRead);
    EXPECT_EQ(control.DecodeCount(), 0);
    const auto picture = control.CurrentPicture();
    EXPECT_EQ(picture->Header().width, 640);
    EXPECT_FALSE(picture->Header().grayscale);
    EXPECT_FALSE(picture->Header().progressive);
}

// Unlike text.jpg, which throws JERR_NO_SOI, a zero-byte .jpg does not throw but loads as a 0 x 0
// picture in state HeaderRead.
TEST_F(PictureLoad, ZeroByteFileLoadsAsZeroByZero)
{
    PictureControl control;
    control.LoadFromFile("obr/empty.jpg");
    EXPECT_TRUE(control.HasPicture());
    EXPECT_EQ(control.State(), PictureState::HeaderRead);
    EXPECT_EQ(control.PictureWidth(), 0);
    EXPECT_EQ(control.PictureHeight(), 0);
}

TEST_F(PictureLoad, PixelLimitIsInclusive)
{
    const auto picture = LoadPictureFile("obr/limit.jpg");
    // The product is taken in int64 so that it cannot overflow int; 10000 x 10000 loads, so a
    // picture of exactly MaxPicturePixels is accepted.
    EXPECT_EQ(std::int64_t{picture->Width()} * picture->Height(), MaxPicturePixels);
}

// Bitmaps are decoded on load rather than deferred, so the state is Decoded and pixels can be read
// at once; (100, 100) lies inside 181 x 269.
TEST_F(PictureLoad, BitmapsLoadDecoded)
{
    PictureControl control;
    control.LoadFromFile("obr/panel.bmp");
    EXPECT_EQ(control.CurrentPicture()->Type(), PictureType::Bitmap);
    EXPECT_EQ(control.PictureWidth(), 181);
    EXPECT_EQ(control.PictureHeight(), 269);
    EXPECT_EQ(control.State(), PictureState::Decoded);
    EXPECT_EQ(control.CurrentPicture()->Bitmap().pixel(100, 100), qRgb(255, 255, 0));

    const Bytes bmp = BmpBytes(3, 2, qRgb(1, 2, 3));
    // SetBitmapData replaces the picture from memory; the size is cast to qsizetype for the
    // QByteArray constructor.
    control.SetBitmapData(QByteArray(reinterpret_cast<const char*>(bmp.data()), static_cast<qsizetype>(bmp.size())));
    EXPECT_EQ(control.PictureWidth(), 3);
    EXPECT_EQ(control.CurrentPicture()->Bitmap().pixel(2, 1), qRgb(1, 2, 3));
}

TEST_F(PictureLoad, StoredJpegDataReadsTheHeaderNowAndKeepsTheOldPictureOnFailure)
{
    PictureControl control;
    // 1984 / 8 = 248, so the stored data is 1488 x 248 and its header is read as soon as it is
    // set.
    const Bytes jpeg = QuadrantJpeg(1488, 1984 / 8);
    control.SetJpegData(QByteArray(reinterpret_cast<const char*>(jpeg.data()), static_cast<qsizetype>(jpeg.size())));
    EXPECT_EQ(control.State(), PictureState::HeaderRead);
    EXPECT_EQ(control.PictureWidth(), 1488);
    const auto before = control.CurrentPicture();

    try {
        // Data starting with the bitmap signature "BM" is rejected as JPEG with JERR_NO_SOI, and
        // the previous picture stays.
        control.SetJpegData(Bytes{'B', 'M'});
        FAIL() << "accepted";
    } catch (const SorvitaError& error) {
        EXPECT_EQ(error.what(), JpegError(JERR_NO_SOI));
    }
    EXPECT_EQ(control.CurrentPicture(), before);

    Bytes huge = QuadrantJpeg(16, 16);
    SetFrameSize(huge, 60000, 60000);
    try {
        control.SetJpegData(huge);
        FAIL() << "accepted";
    } catch (const SorvitaError& error) {
        // Data set from memory has no path, so the message lacks the " in <path>" suffix that file
        // loads add.
        EXPECT_EQ(error.what(), std::string("Picture too large (60000 x 60000 pixels)"));
    }
    EXPECT_EQ(control.CurrentPicture(), before);
}

} // namespace
