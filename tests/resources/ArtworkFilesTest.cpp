// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "picture/JpegErrors.h"

namespace {

// SORVITA_ARTWORK_DIR is a string macro given at compile time: the folder holding the artwork the
// build uses.
const QString ArtworkDir = QStringLiteral(SORVITA_ARTWORK_DIR);

// The files compared byte for byte between two generator runs and the build's folder.
const QStringList ArtworkFiles = {
    "falcon.jpg", "panel.bmp", "startpage.bmp", "sorvita.png", "sorvita-48.png", "sorvita-32.png", "sorvita-16.png",
};

// Returns an empty array when the file cannot be opened, so the callers' isEmpty checks also catch
// a missing file.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Assembles a little-endian 32-bit value from four bytes. Each byte is cast to uint8_t first,
// because char may be signed and a byte of 0x80 or more would otherwise spread ones into the high
// bits. The bytes 36 00 00 00 give 54.
std::uint32_t Le32(const QByteArray& b, int at)
{
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at]))
        | static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 1])) << 8
        | static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 2])) << 16
        | static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 3])) << 24;
}

// The 16-bit form of Le32, with the same cast for the same reason: the bytes 18 00 give 24.
std::uint16_t Le16(const QByteArray& b, int at)
{
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8);
}

// ---------------------------------------------------------------- BMP

class PanelBitmapTest : public ::testing::TestWithParam<const char*> {
protected:
    // Each row is 181 × 3 = 543 bytes of pixels, padded to a multiple of four, which gives 544.
    // The file size 54 + 269 × 544 = 146390 follows from that.
    static constexpr int Width = 181;
    static constexpr int Height = 269;
    static constexpr int Stride = 544;

    void SetUp() override
    {
        bytes = ReadAll(QDir(ArtworkDir).filePath(GetParam()));
        // An ASSERT in SetUp ends the test before any pixel is read, so a file of another size is
        // never indexed past its end.
        ASSERT_EQ(bytes.size(), 146390) << GetParam();
    }

    // Rows counted from the top, as the picture is seen.
    QByteArray PixelBgr(int column, int row) const
    {
        // The rows are stored bottom-up, so the top row 0 is stored last, at index 268.
        const int stored = Height - 1 - row;
        // The pixel's three bytes come in the BMP's blue-green-red order.
        return bytes.mid(54 + stored * Stride + column * 3, 3);
    }

    QByteArray bytes;
};

TEST_P(PanelBitmapTest, HeaderDescribesAnUncompressedBottomUp24BitPicture)
{
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    EXPECT_EQ(Le32(bytes, 2), 146390u); // file size
    EXPECT_EQ(Le32(bytes, 10), 54u);    // pixel data offset
    EXPECT_EQ(Le32(bytes, 14), 40u);    // BITMAPINFOHEADER
    EXPECT_EQ(Le32(bytes, 18), 181u);
    EXPECT_EQ(Le32(bytes, 22), 269u); // positive: bottom-up
    EXPECT_EQ(Le16(bytes, 26), 1u);   // planes
    EXPECT_EQ(Le16(bytes, 28), 24u);
    EXPECT_EQ(Le32(bytes, 30), 0u); // BI_RGB
    EXPECT_EQ(Le32(bytes, 46), 0u); // no palette
    // Each row has one padding byte, at offset 543 within it, and it must be zero.
    for (int stored = 0; stored < Height; ++stored)
        ASSERT_EQ(bytes.mid(54 + stored * Stride + Width * 3, 1), QByteArray(1, '\0')) << "padding of row " << stored;
}

// Each column is yellow down to its boundary and pale yellow from there on;
// the boundary climbs from row 202 to row 94 along a straight line.
TEST_P(PanelBitmapTest, TwoColoursMeetOnAStraightRisingDiagonal)
{
    // Both colours are written as blue-green-red triples, matching PixelBgr.
    const QByteArray yellow("\x00\xff\xff", 3);
    const QByteArray pale("\x80\xff\xff", 3);
    // -1 means no pale pixel has been met in that column yet.
    std::vector<int> boundary(Width, -1);
    for (int column = 0; column < Width; ++column) {
        for (int row = 0; row < Height; ++row) {
            const QByteArray bgr = PixelBgr(column, row);
            // The first pale row becomes the boundary. From then on every pixel must be pale, so
            // yellow below pale fails the test.
            if (boundary[column] < 0 && bgr == pale)
                boundary[column] = row;
            // A column that never turns pale keeps -1 and must be yellow all the way down; the end
            // checks then fail on it.
            const QByteArray& expected = boundary[column] < 0 ? yellow : pale;
            ASSERT_EQ(bgr.toHex(), expected.toHex()) << "column " << column << " row " << row;
        }
    }
    EXPECT_EQ(boundary.front(), 202);
    EXPECT_EQ(boundary.back(), 94);
    for (int column = 0; column < Width; ++column) {
        // The straight line from row 202 at column 0 to row 94 at column 180 falls 0.6 rows per
        // column. At column 90 that is 202 − 54 = 148, and a tolerance of 0.5 allows only row 148.
        const double ideal = 202.0 - 108.0 * column / 180.0;
        EXPECT_LE(std::abs(boundary[column] - ideal), 0.5) << "column " << column;
        if (column > 0) {
            // Between neighbouring columns the boundary stays level or rises by one row, never
            // more and never downward.
            const int step = boundary[column] - boundary[column - 1];
            EXPECT_TRUE(step == 0 || step == -1) << "column " << column;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Bitmaps, PanelBitmapTest, ::testing::Values("panel.bmp", "startpage.bmp"),
                         [](const auto& info) {
                             return QString::fromLatin1(info.param).section('.', 0, 0).toStdString();
                         });

// ---------------------------------------------------------------- JPEG

struct JpegFacts {
    // The defaults read as a failed decode until the run fills them in.
    bool ok = false;
    int messageCode = 0;
    long warnings = 0;
    int width = 0;
    int height = 0;
    int components = 0;
    bool progressive = false;
    bool arithmetic = false;
};

// Reads the header and decodes every line, so a damaged stream shows as an
// error or a warning.
JpegFacts InspectJpeg(const QByteArray& jpeg)
{
    JpegFacts facts;
    const auto* data = reinterpret_cast<const std::uint8_t*>(jpeg.constData());
    // Success and the libjpeg message code come from the run's result, not from the lambda.
    const JpegRun run =
        RunJpegDecompress(data, static_cast<std::size_t>(jpeg.size()), [&facts](j_decompress_ptr cinfo) {
            jpeg_read_header(cinfo, TRUE);
            facts.width = static_cast<int>(cinfo->image_width);
            facts.height = static_cast<int>(cinfo->image_height);
            facts.components = cinfo->num_components;
            facts.progressive = cinfo->progressive_mode;
            facts.arithmetic = cinfo->arith_code;
            jpeg_start_decompress(cinfo);
            // One row buffer of output_width × output_components samples, taken from libjpeg's
            // image pool, which libjpeg frees when the decompression ends or aborts.
            JSAMPARRAY row =
                (*cinfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE,
                                            cinfo->output_width * static_cast<JDIMENSION>(cinfo->output_components), 1);
            // Reading every scanline is what makes damage in the later data show up, as warnings
            // or as an error.
            while (cinfo->output_scanline < cinfo->output_height)
                jpeg_read_scanlines(cinfo, row, 1);
            jpeg_finish_decompress(cinfo);
            // Read after the whole decode, so the count holds every warning libjpeg emitted, such
            // as one for corrupt data.
            facts.warnings = cinfo->err->num_warnings;
        });
    facts.ok = run.completed;
    facts.messageCode = run.code;
    return facts;
}

// The start-of-frame markers present, read from the marker segments up to
// the first scan: 0xC0 is baseline, 0xC2 progressive.
std::vector<int> FrameMarkers(const QByteArray& jpeg)
{
    std::vector<int> markers;
    // Starts at 2 to step over the start-of-image marker.
    int at = 2;
    // Stops when four bytes (marker and length) are not left, or when the next byte does not start
    // a marker.
    while (at + 4 <= jpeg.size() && static_cast<std::uint8_t>(jpeg[at]) == 0xFF) {
        const int marker = static_cast<std::uint8_t>(jpeg[at + 1]);
        // 0xC0 to 0xCF are start-of-frame markers, except 0xC4 (Huffman tables), 0xC8 (reserved)
        // and 0xCC (arithmetic conditioning).
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            markers.push_back(marker);
        // Entropy-coded data follows the start-of-scan segment, and it has no segment lengths to
        // walk.
        if (marker == 0xDA)
            break;
        // The big-endian length counts its own two bytes but not the marker. A segment FF E0 00 10
        // at offset 2 therefore leads to the next marker at 2 + 2 + 16 = 20.
        const int length = static_cast<std::uint8_t>(jpeg[at + 2]) << 8 | static_cast<std::uint8_t>(jpeg[at + 3]);
        at += 2 + length;
    }
    return markers;
}

TEST(FalconJpeg, IsABaselinePortraitColourPhotograph)
{
    const QByteArray jpeg = ReadAll(QDir(ArtworkDir).filePath("falcon.jpg"));
    ASSERT_FALSE(jpeg.isEmpty());
    const JpegFacts facts = InspectJpeg(jpeg);
    ASSERT_TRUE(facts.ok) << "libjpeg message " << facts.messageCode;
    EXPECT_EQ(facts.warnings, 0);
    EXPECT_EQ(facts.width, 1488);
    EXPECT_EQ(facts.height, 1984);
    EXPECT_EQ(facts.components, 3);
    EXPECT_FALSE(facts.progressive);
    EXPECT_FALSE(facts.arithmetic);
    // Exactly one frame marker is present, and it is the baseline one.
    EXPECT_EQ(FrameMarkers(jpeg), std::vector<int>{0xC0});
    // About the weight of a real photograph of this size.
    EXPECT_GE(jpeg.size(), 250'000);
    EXPECT_LE(jpeg.size(), 350'000);
}

// ---------------------------------------------------------------- icon

TEST(ProgramIcon, EachSizeIsARoundEmblemOnATransparentSquare)
{
    const struct {
        const char* file;
        int size;
    } icons[] = {{"sorvita.png", 256}, {"sorvita-48.png", 48}, {"sorvita-32.png", 32}, {"sorvita-16.png", 16}};
    for (const auto& icon : icons) {
        SCOPED_TRACE(icon.file);
        // Each size is checked the same way: a square with transparent corners and an opaque
        // centre pixel.
        const QImage image(QDir(ArtworkDir).filePath(icon.file));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(icon.size, icon.size));
        EXPECT_TRUE(image.hasAlphaChannel());
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(image.pixel(icon.size - 1, icon.size - 1)), 0);
        EXPECT_EQ(qAlpha(image.pixel(icon.size / 2, icon.size / 2)), 255);
    }
}

// ---------------------------------------------------------------- reproducibility

QString RunGenerator(const QString& outDir)
{
    // The generator named by SORVITA_ARTWORK_GENERATOR writes into outDir. The result is empty on
    // success; otherwise it is a message, including "did not finish" when the wait of 120 seconds
    // ends without an exit.
    QProcess generator;
    generator.start(QStringLiteral(SORVITA_ARTWORK_GENERATOR), {outDir});
    if (!generator.waitForFinished(120'000))
        return QStringLiteral("did not finish");
    if (generator.exitStatus() != QProcess::NormalExit || generator.exitCode() != 0)
        return QString::fromLocal8Bit(generator.readAllStandardError());
    return {};
}

// Two runs write the same bytes, and they are the bytes the build embedded.
TEST(ArtworkGenerator, WritesTheSameBytesOnEveryRun)
{
    QTemporaryDir first;
    QTemporaryDir second;
    ASSERT_TRUE(first.isValid() && second.isValid());
    // Comparing with an empty QString makes a failure print the generator's error text.
    ASSERT_EQ(RunGenerator(first.path()), QString());
    ASSERT_EQ(RunGenerator(second.path()), QString());
    for (const QString& name : ArtworkFiles) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray a = ReadAll(QDir(first.path()).filePath(name));
        ASSERT_FALSE(a.isEmpty());
        EXPECT_TRUE(a == ReadAll(QDir(second.path()).filePath(name)));
        // The fresh output must also match the files the build uses, so those cannot differ from
        // what the generator makes.
        EXPECT_TRUE(a == ReadAll(QDir(ArtworkDir).filePath(name)));
    }
}

TEST(ArtworkGenerator, FailsWithAMessageWhenItCannotWrite)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A plain file named "file" makes the folder "file/out" impossible to create.
    QFile blocker(QDir(dir.path()).filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString error = RunGenerator(QDir(dir.path()).filePath("file/out"));
    // The generator must exit with an error whose message names what it could not create, not fail
    // silently.
    EXPECT_TRUE(error.startsWith("sorvita-artwork: cannot create")) << error.toStdString();
}

} // namespace
