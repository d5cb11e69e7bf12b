// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/JpegDecoder.h"

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

#include <gtest/gtest.h>

#include "core/SorvitaError.h"
#include "picture/JpegEncoder.h"
#include "tests/picture/JpegFixtures.h"

namespace {

// Builds the text that a decoder failure carries as its SorvitaError message, so tests can compare
// what() against a libjpeg code.
std::string JpegError(int code)
{
    return "JPEG error #" + std::to_string(code);
}

// Pixel (x, y) of an RGB888 result.
Rgb At(const JpegDecodeResult& result, int x, int y)
{
    // Row-major RGB888 at 3 bytes per pixel, widened to size_t before multiplying so large
    // pictures cannot overflow int: (8, 8) in a 64-wide result is (8 * 64 + 8) * 3 = 1560.
    const std::uint8_t* p = &result.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(result.width)
                                            + static_cast<std::size_t>(x))
                                           * 3];
    return {p[0], p[1], p[2]};
}

// The default tolerance of 6 per channel absorbs the loss of lossy compression at flat colours.
void ExpectNear(Rgb actual, Rgb expected, int tolerance = 6)
{
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
}

struct HeaderCase {
    const char* name;
    // Captureless lambdas convert to this function pointer, so each case builds its own file when
    // it runs.
    Bytes (*make)();
    JpegHeader expected;
};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const HeaderCase& c, std::ostream* out)
{
    *out << c.name;
}

class HeaderTable : public testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderTable, ReadsSizeGreyAndProgressive)
{
    const Bytes jpeg = GetParam().make();
    const JpegHeader header = ReadJpegHeader(jpeg.data(), jpeg.size());
    const JpegHeader& expected = GetParam().expected;
    EXPECT_EQ(header.width, expected.width);
    EXPECT_EQ(header.height, expected.height);
    EXPECT_EQ(header.grayscale, expected.grayscale);
    EXPECT_EQ(header.progressive, expected.progressive);
}

// The last argument names each instance after its case, so a failure reports "BaselineGrey" rather
// than an index.
INSTANTIATE_TEST_SUITE_P(
    Files, HeaderTable,
    testing::Values(HeaderCase{"BaselineColour", [] { return QuadrantJpeg(640, 480); }, {640, 480, false, false}},
                    HeaderCase{"ProgressiveColour", [] { return QuadrantJpeg(101, 67, true); }, {101, 67, false, true}},
                    HeaderCase{"BaselineGrey", [] { return FlatGreyJpeg(31, 17, 90); }, {31, 17, true, false}},
                    HeaderCase{"ProgressiveGrey", [] { return FlatGreyJpeg(8, 300, 90, true); }, {8, 300, true, true}},
                    HeaderCase{
                        "Cmyk", [] { return FlatCmykJpeg(16, 16, 0, 0, 0, 0, true, false); }, {16, 16, false, false}},
                    // Beyond the pixel limit, but the header itself is sound.
                    HeaderCase{"HugeClaim",
                               [] {
                                   Bytes jpeg = QuadrantJpeg(16, 16);
                                   // Rewrites the frame header's dimensions, leaving 16 x 16 of
                                   // real data; 60000 stays under the 65500 limit, so only the
                                   // header is claimed to be huge.
                                   SetFrameSize(jpeg, 60000, 60000);
                                   return jpeg;
                               },
                               {60000, 60000, false, false}}),
    [](const testing::TestParamInfo<HeaderCase>& info) { return std::string(info.param.name); });

struct RejectCase {
    const char* name;
    Bytes (*make)();
    // The libjpeg error number that the thrown message must carry.
    int code;
};

void PrintTo(const RejectCase& c, std::ostream* out)
{
    *out << c.name;
}

class HeaderRejectTable : public testing::TestWithParam<RejectCase> {};

TEST_P(HeaderRejectTable, ThrowsTheDecodersNumber)
{
    const Bytes data = GetParam().make();
    try {
        ReadJpegHeader(data.data(), data.size());
        // Reached only if the header was accepted; FAIL ends the test there.
        FAIL() << "header accepted";
    } catch (const SorvitaError& error) {
        EXPECT_EQ(error.what(), JpegError(GetParam().code));
    }
}

INSTANTIATE_TEST_SUITE_P(Data, HeaderRejectTable,
                         testing::Values(RejectCase{"Text", [] { return Bytes{'h', 'e', 'l', 'l', 'o', '\n'}; },
                                                    JERR_NO_SOI},
                                         RejectCase{"Empty", [] { return Bytes{}; }, JERR_INPUT_EMPTY},
                                         RejectCase{"StartMarkerOnly",
                                                    [] {
                                                        // The start-of-image marker with nothing after it: a
                                                        // JPEG stream that holds no image.
                                                        return Bytes{0xFF, 0xD8};
                                                    },
                                                    JERR_NO_IMAGE},
                                         RejectCase{"ZeroWidth",
                                                    [] {
                                                        Bytes jpeg = QuadrantJpeg(16, 16);
                                                        // A zero width must be rejected by the header
                                                        // reader, not deferred to the decode.
                                                        SetFrameSize(jpeg, 0, 16);
                                                        return jpeg;
                                                    },
                                                    JERR_EMPTY_IMAGE},
                                         RejectCase{"BeyondJpegMaximum",
                                                    [] {
                                                        Bytes jpeg = QuadrantJpeg(16, 16);
                                                        // 65535 exceeds the 65500-pixel maximum that libjpeg
                                                        // enforces, unlike the 60000 claim that is read
                                                        // without complaint.
                                                        SetFrameSize(jpeg, 65535, 65535);
                                                        return jpeg;
                                                    },
                                                    JERR_IMAGE_TOO_BIG}),
                         [](const testing::TestParamInfo<RejectCase>& info) { return std::string(info.param.name); });

TEST(JpegDecode, ColourQuadrantsBaselineAndProgressive)
{
    for (const bool progressive : {false, true}) {
        SCOPED_TRACE(progressive ? "progressive" : "baseline");
        const Bytes jpeg = QuadrantJpeg(64, 48, progressive);
        const JpegDecodeResult result = DecodeJpegRgb(jpeg.data(), jpeg.size());
        ASSERT_TRUE(result.status.Complete());
        EXPECT_EQ(result.status.rowsDecoded, 48);
        ASSERT_EQ(result.width, 64);
        // Each sample point lies in the middle of a quadrant, away from the colour edges where
        // compression blurs.
        ExpectNear(At(result, 8, 8), {255, 0, 0});
        ExpectNear(At(result, 56, 8), {0, 255, 0});
        ExpectNear(At(result, 8, 40), {0, 0, 255});
        ExpectNear(At(result, 56, 40), {255, 255, 255});
    }
}

TEST(JpegDecode, GreyscaleBecomesEqualChannels)
{
    for (const bool progressive : {false, true}) {
        SCOPED_TRACE(progressive ? "progressive" : "baseline");
        // A single grey level of 77, decoded through both baseline and progressive paths.
        const Bytes jpeg = FlatGreyJpeg(40, 30, 77, progressive);
        const JpegDecodeResult result = DecodeJpegRgb(jpeg.data(), jpeg.size());
        ASSERT_TRUE(result.status.Complete());
        for (int y = 0; y < 30; y += 7) {
            for (int x = 0; x < 40; x += 9) {
                const Rgb p = At(result, x, y);
                EXPECT_EQ(p.r, p.g);
                EXPECT_EQ(p.g, p.b);
                // Equal channels must hold exactly, but the level itself may drift by 2 through
                // compression.
                EXPECT_NEAR(p.r, 77, 2);
            }
        }
    }
}

struct LayoutCase {
    JpegPixelFormat format;
    // Where each channel lands within one pixel; -1 marks a format with no filler byte.
    int red, green, blue, filler; // byte offsets; filler -1 when none
};

TEST(JpegDecode, WritesEachPixelLayoutWithOpaqueFiller)
{
    // Bgrx8888 stores blue first and the filler last, and Xrgb8888 puts the filler first.
    const LayoutCase layouts[] = {
        {JpegPixelFormat::Rgb888, 0, 1, 2, -1},
        {JpegPixelFormat::Bgrx8888, 2, 1, 0, 3},
        {JpegPixelFormat::Xrgb8888, 1, 2, 3, 0},
    };
    const Bytes colour = QuadrantJpeg(32, 32);
    const Bytes grey = FlatGreyJpeg(32, 32, 200);
    // With inverted inks, 255 cyan and 255 black mean no ink, leaving full magenta and yellow:
    // red.
    const Bytes cmyk = FlatCmykJpeg(32, 32, 255, 0, 0, 255, true, false); // red, inverted inks
    for (const LayoutCase& layout : layouts) {
        const std::ptrdiff_t size = BytesPerPixel(layout.format);
        SCOPED_TRACE(size);
        // The 64 extra bytes cover the stride padding: 32 rows of 2 padding bytes each.
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * 32 * 32 + 64, 0x55);
        // Two bytes past each row's pixels, so a decoder that assumed tight rows would shift every
        // row after the first.
        const std::ptrdiff_t stride = 32 * size + 2; // padded rows must be honoured
        struct Source {
            const Bytes& jpeg;
            Rgb topLeft;
        };
        for (const Source& source :
             {Source{colour, {255, 0, 0}}, Source{grey, {200, 200, 200}}, Source{cmyk, {255, 0, 0}}}) {
            // Refilled for each source, so the padding check cannot pass on bytes the previous
            // source left alone.
            std::fill(pixels.begin(), pixels.end(), 0x55);
            const JpegDecodeStatus status =
                DecodeJpegInto(source.jpeg.data(), source.jpeg.size(), pixels.data(), stride, layout.format);
            ASSERT_TRUE(status.Complete());
            for (const int y : {0, 5, 10}) {
                // Pixel x = 3 of row y, reached through the padded stride.
                const std::uint8_t* p = pixels.data() + y * stride + 3 * size;
                ExpectNear({p[layout.red], p[layout.green], p[layout.blue]}, source.topLeft);
                if (layout.filler >= 0) {
                    // The filler must be written opaque rather than left as the 0x55 fill.
                    EXPECT_EQ(p[layout.filler], 0xFF);
                }
                // The first byte after a row's 32 pixels is padding and must still hold the fill.
                EXPECT_EQ(pixels[static_cast<std::size_t>(y * stride + 32 * size)], 0x55) << "row padding written";
            }
        }
    }
}

struct CmykCase {
    const char* name;
    std::uint8_t c, m, y, k;
    // adobe adds the Adobe marker that switches the decoder to inverted inks; ycck stores the inks
    // as YCCK.
    bool adobe, ycck;
    Rgb expected;
};

void PrintTo(const CmykCase& c, std::ostream* out)
{
    *out << c.name;
}

class CmykTable : public testing::TestWithParam<CmykCase> {};

TEST_P(CmykTable, ShowsItsColours)
{
    const CmykCase& c = GetParam();
    const Bytes jpeg = FlatCmykJpeg(24, 24, c.c, c.m, c.y, c.k, c.adobe, c.ycck);
    const JpegDecodeResult result = DecodeJpegRgb(jpeg.data(), jpeg.size());
    ASSERT_TRUE(result.status.Complete()) << result.status.errorCode;
    ExpectNear(At(result, 12, 12), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Inks, CmykTable,
                         testing::Values(
                             // Adobe's files store inverted inks: 255 means no ink.
                             CmykCase{"AdobeRed", 255, 0, 0, 255, true, false, {255, 0, 0}},
                             CmykCase{"AdobeHalfBlackBlue", 0, 0, 255, 128, true, false, {0, 0, 128}},
                             CmykCase{"YcckRed", 255, 0, 0, 255, true, true, {255, 0, 0}},
                             // Without the marker the inks are plain: 0 means no ink.
                             CmykCase{"PlainRed", 0, 255, 255, 0, false, false, {255, 0, 0}},
                             CmykCase{"PlainBlack", 0, 0, 0, 255, false, false, {0, 0, 0}}),
                         [](const testing::TestParamInfo<CmykCase>& info) { return std::string(info.param.name); });

TEST(JpegDecode, ScanLimitStopsAtTheLimitAndNotBefore)
{
    struct {
        int scans;
        bool hit;
    } const cases[] = {{64, false}, {MaxJpegScans, false}, {MaxJpegScans + 1, true}, {694, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scans);
        const Bytes jpeg = ManyScanJpeg(48, 40, c.scans);
        // Guards the fixture: without exactly this many scans, the limit would be tested at the
        // wrong count.
        ASSERT_EQ(CountScans(jpeg), c.scans);
        const JpegDecodeResult result = DecodeJpegRgb(jpeg.data(), jpeg.size());
        EXPECT_EQ(result.status.scanLimitHit, c.hit);
        EXPECT_EQ(result.status.errorCode, 0);
        EXPECT_EQ(result.status.Complete(), !c.hit);
        // A refused file yields no rows and no libjpeg error code; the limit is reported only
        // through scanLimitHit, and Complete() is false.
        EXPECT_EQ(result.status.rowsDecoded, c.hit ? 0 : 40);
    }
}

TEST(JpegDecode, TruncatedFileFillsItsTailGreyWithoutError)
{
    Bytes jpeg = QuadrantJpeg(64, 64, false, 95);
    // Keeps only part of the compressed data, so the upper rows decode and the rest are missing.
    CutImageData(jpeg, 0.3);
    const JpegDecodeResult result = DecodeJpegRgb(jpeg.data(), jpeg.size());
    // The truncation counts as complete, with all 64 rows present, because the missing data are
    // filled rather than reported as an error.
    EXPECT_TRUE(result.status.Complete());
    EXPECT_EQ(result.status.rowsDecoded, 64);
    ExpectNear(At(result, 8, 4), {255, 0, 0});
    // The quadrant below the cut must come out mid-grey, not white, whatever colour it would have
    // shown.
    ExpectNear(At(result, 56, 60), {128, 128, 128}, 2);
}

TEST(JpegDecode, FatalErrorsKeepTheRowsDecodedBeforeThem)
{
    Bytes noQuantTable = QuadrantJpeg(32, 24);
    SetQuantTableOfFirstComponent(noQuantTable, 3);
    JpegDecodeResult result = DecodeJpegRgb(noQuantTable.data(), noQuantTable.size());
    // An undefined quantisation table fails before any row is output, so rowsDecoded stays 0.
    EXPECT_EQ(result.status.errorCode, JERR_NO_QUANT_TABLE);
    EXPECT_EQ(result.status.rowsDecoded, 0);

    Bytes secondFrame = QuadrantJpeg(32, 24);
    AppendSecondFrameHeader(secondFrame);
    result = DecodeJpegRgb(secondFrame.data(), secondFrame.size());
    // The second frame header comes after the image data, so all 24 rows are decoded before the
    // error and remain in the result.
    EXPECT_EQ(result.status.errorCode, JERR_SOF_DUPLICATE);
    EXPECT_EQ(result.status.rowsDecoded, 24);
    ExpectNear(At(result, 28, 20), {255, 255, 255});
}

TEST(JpegDecode, RgbDecodeRefusesHugeClaimsWithoutAllocating)
{
    Bytes jpeg = QuadrantJpeg(16, 16);
    SetFrameSize(jpeg, 60000, 60000);
    const JpegDecodeResult result = DecodeJpegRgb(jpeg.data(), jpeg.size());
    // The size is refused from the header alone, before the pixel buffer is allocated, so pixels
    // stay empty.
    EXPECT_TRUE(result.status.tooLarge);
    EXPECT_FALSE(result.status.Complete());
    EXPECT_TRUE(result.pixels.empty());
}

} // namespace

// The compressor's errors come back as the decoder's do: the run ends at the
// error, the object is destroyed, and the encoder says libjpeg's own text.
TEST(JpegEncode, RefusedPictureThrowsLibjpegsText)
{
    // 70000 pixels wide exceeds libjpeg's 65500-pixel maximum, so the compressor refuses the row.
    const std::vector<std::uint8_t> row(std::size_t{70000} * 3, 128);
    try {
        EncodeJpeg(row.data(), 70000, 1);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "JPEG encoder: Maximum supported image dimension is 65500 pixels");
    }
    // The next picture encodes as ever.
    const std::vector<std::uint8_t> small(std::size_t{8} * 8 * 3, 128);
    // After the failed run the next encode must succeed, so the error leaves no compressor state
    // behind.
    const Bytes jpeg = EncodeJpeg(small.data(), 8, 8);
    const JpegDecodeResult decoded = DecodeJpegRgb(jpeg.data(), jpeg.size());
    EXPECT_TRUE(decoded.status.Complete());
    ExpectNear(At(decoded, 4, 4), {128, 128, 128}, 2);
}
