// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Decoding at the size a picture is shown: the scale chosen for a box, the
// part of the picture decoded, that the pixels are those of the picture
// sampled by dropping and repeating, and that damage is found at every scale
// exactly as by a full decode.

#include "picture/PictureDisplay.h"

#include <ostream>
#include <string>
#include <vector>

#include <jerror.h>

#include <gtest/gtest.h>

#include "core/SorvitaError.h"
#include "picture/JpegEncoder.h"
#include "picture/PictureFile.h"
#include "picture/PictureWorkers.h"
#include "picture/SeedSlots.h"
#include "tests/picture/JpegFixtures.h"

namespace {

struct ScaleCase {
    int w, h, needW, needH;
    int eighths;
};

TEST(JpegScale, SmallestThatStillCoversTheNeed)
{
    const ScaleCase cases[] = {
        {4000, 3000, 233, 174, 1}, // a camera photo in Image1: 500 x 375
        {640, 480, 233, 174, 4},   // 320 x 240; 2/8 gives 160 x 120, 3/8 is no faster than 4/8
        {640, 480, 466, 348, 8},   // the same at twice the pixels: 5/8 to 7/8 are slower than 8/8
        {640, 480, 160, 120, 2},
        {1488, 1984, 449, 585, 4}, // the falcon stretched over Image5: 744 x 992
        {1488, 1984, 186, 248, 1}, // 1/8 gives exactly 186 x 248
        {640, 480, 640, 480, 8},   // unscaled
        {37, 23, 97, 53, 8},       // enlarged: full size is all there is
        {10000, 10000, 233, 233, 1},
        {9, 9, 2, 2, 1}, // ceil(9 / 8) = 2
        {0, 0, 0, 0, 1},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " for " << c.needW << "x" << c.needH);
        const int expected = c.eighths;
        EXPECT_EQ(SmallestJpegScale(c.w, c.h, c.needW, c.needH), expected);
        EXPECT_GE(ScaledJpegSize(c.w, expected), expected == 8 ? 0 : c.needW);
    }
    EXPECT_EQ(ScaledJpegSize(4000, 1), 500);
    EXPECT_EQ(ScaledJpegSize(4001, 1), 501);
    EXPECT_EQ(ScaledJpegSize(640, 3), 240);
}

struct PlanCase {
    const char* name;
    int w, h;
    DisplayBox box;
    PictureRect rect;
    JpegSampling sampling;
    QRectF target;
};

void PrintTo(const PlanCase& c, std::ostream* out)
{
    *out << c.name;
}

class PlanTable : public testing::TestWithParam<PlanCase> {};

TEST_P(PlanTable, RectangleScaleAndVisiblePart)
{
    const PlanCase& c = GetParam();
    const DisplayPlan plan = PlanDisplay(c.w, c.h, c.box);
    EXPECT_EQ(plan.rect, c.rect);
    EXPECT_EQ(plan.sampling, c.sampling) << plan.sampling.eighths << " " << plan.sampling.gridWidth << "x"
                                         << plan.sampling.gridHeight << " window " << plan.sampling.left << ","
                                         << plan.sampling.top << " " << plan.sampling.width << "x"
                                         << plan.sampling.height;
    EXPECT_EQ(plan.target, c.target);
}

const DisplayBox Image1 = DisplayBox(SeedSlots[0]);
const DisplayBox Image3 = DisplayBox(SeedSlots[2]);
const DisplayBox Image4 = DisplayBox(SeedSlots[3]);

INSTANTIATE_TEST_SUITE_P(
    Boxes, PlanTable,
    testing::Values(
        PlanCase{"CameraPhotoInImage1",
                 4000,
                 3000,
                 Image1,
                 {0, 29, 233, 174},
                 {1, 233, 174, 0, 0, 233, 174},
                 {0, 29, 233, 174}},
        PlanCase{"SmallPhotoInImage1",
                 640,
                 480,
                 Image1,
                 {0, 29, 233, 174},
                 {4, 233, 174, 0, 0, 233, 174},
                 {0, 29, 233, 174}},
        PlanCase{
            "TallPhotoInImage4", 480, 640, Image4, {0, 0, 161, 214}, {4, 161, 214, 0, 0, 161, 214}, {0, 0, 161, 214}},
        // Image3 shows the top-left 460 x 260 unscaled: only that is decoded.
        PlanCase{
            "PhotoCutByImage3", 640, 480, Image3, {0, 0, 640, 480}, {8, 640, 480, 0, 0, 460, 260}, {0, 0, 460, 260}},
        PlanCase{"SmallPictureInImage3",
                 200,
                 100,
                 Image3,
                 {0, 0, 200, 100},
                 {8, 200, 100, 0, 0, 200, 100},
                 {0, 0, 200, 100}},
        // Twice the device pixels: a sharper grid, drawn over the same logical rectangle.
        PlanCase{"Image1AtRatio2",
                 640,
                 480,
                 SeedSlots[0].WithPixelRatio(2.0),
                 {0, 29, 233, 174},
                 {8, 466, 348, 0, 0, 466, 348},
                 {0, 29, 233, 174}},
        PlanCase{"Image3AtRatio2",
                 640,
                 480,
                 SeedSlots[2].WithPixelRatio(2.0),
                 {0, 0, 640, 480},
                 {8, 1280, 960, 0, 0, 920, 520},
                 {0, 0, 460, 260}},
        PlanCase{"Image1AtRatio1_25",
                 4000,
                 3000,
                 SeedSlots[0].WithPixelRatio(1.25),
                 {0, 29, 233, 174},
                 {1, 291, 218, 0, 0, 291, 218},
                 {0, 29, 232.8, 174.4}},
        // Centred and larger than the box, not shrunk: the middle is visible.
        PlanCase{"CentredOverhang",
                 100,
                 80,
                 {50, 40, false, false, true, 1.0},
                 {-25, -20, 100, 80},
                 {8, 100, 80, 25, 20, 50, 40},
                 {0, 0, 50, 40}},
        PlanCase{"StretchedSmallBitmap",
                 181,
                 269,
                 {321, 585, true, false, false, 1.0},
                 {0, 0, 321, 585},
                 {8, 321, 585, 0, 0, 321, 585},
                 {0, 0, 321, 585}},
        PlanCase{"EmptyFile", 0, 0, Image1, {116, 116, 0, 0}, {1, 0, 0, 0, 0, 0, 0}, {116, 116, 0, 0}}),
    [](const testing::TestParamInfo<PlanCase>& info) { return std::string(info.param.name); });

// Every pixel a different colour (up to the encoding's loss).
Bytes GradientJpeg(int width, int height, bool progressive = false)
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    std::size_t i = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels[i++] = static_cast<std::uint8_t>(x * 255 / width);
            pixels[i++] = static_cast<std::uint8_t>(y * 255 / height);
            pixels[i++] = static_cast<std::uint8_t>((x * 7 + y * 13) & 0xFF);
        }
    }
    return EncodeJpeg(pixels.data(), width, height, JpegEncodeOptions{90, progressive, false});
}

std::vector<std::uint32_t> Decode(const Bytes& jpeg, const JpegSampling& sampling, JpegDecodeStatus* status = nullptr)
{
    std::vector<std::uint32_t> pixels(
        static_cast<std::size_t>(sampling.width) * static_cast<std::size_t>(sampling.height), 0x12345678);
    const JpegDecodeStatus result =
        DecodeJpegSampled(jpeg.data(), jpeg.size(), sampling, reinterpret_cast<std::uint8_t*>(pixels.data()),
                          std::ptrdiff_t{4} * sampling.width, JpegPixelFormat::Bgrx8888);
    if (status)
        *status = result;
    return pixels;
}

int Nearest(int at, int from, int to)
{
    return static_cast<int>((2 * std::int64_t{at} + 1) * from / (2 * std::int64_t{to}));
}

// The sampled decode, cropped and skipping rows, gives exactly the pixels of a
// whole decode at the same scale picked by the nearest-neighbour rule.
TEST(SampledDecode, IsTheWholeDecodeAtItsScaleSampledNearest)
{
    struct Window {
        const char* name;
        int gridWidth, gridHeight, left, top, width, height; ///< grid 0: the decoded size itself
    } const windows[] = {
        {"ShrunkWhole", 61, 45, 0, 0, 61, 45},   {"EnlargedWhole", 700, 500, 0, 0, 700, 500},
        {"ShrunkMiddle", 90, 70, 13, 9, 50, 40}, {"CropTopLeft", 0, 0, 0, 0, 37, 21},
        {"CropMiddle", 0, 0, 19, 17, 23, 11},    {"OneRowAtTheBottom", 0, 0, 0, -1, 0, 1},
    };
    for (const bool progressive : {false, true}) {
        const Bytes jpeg = GradientJpeg(203, 157, progressive);
        for (int eighths = 1; eighths <= 8; ++eighths) {
            const int sw = ScaledJpegSize(203, eighths);
            const int sh = ScaledJpegSize(157, eighths);
            const std::vector<std::uint32_t> whole = Decode(jpeg, {eighths, sw, sh, 0, 0, sw, sh});
            for (Window w : windows) {
                SCOPED_TRACE(testing::Message()
                             << w.name << " at " << eighths << "/8" << (progressive ? " progressive" : ""));
                JpegSampling s{eighths, w.gridWidth, w.gridHeight, w.left, w.top, w.width, w.height};
                if (s.gridWidth == 0) {
                    s.gridWidth = sw;
                    s.gridHeight = sh;
                    s.width = std::min(s.width == 0 ? sw : s.width, sw - s.left);
                    s.height = std::min(s.height, sh - std::max(s.top, 0));
                    if (s.top < 0)
                        s.top = sh - 1;
                }
                JpegDecodeStatus status;
                const std::vector<std::uint32_t> got = Decode(jpeg, s, &status);
                ASSERT_TRUE(status.Complete());
                ASSERT_EQ(status.rowsDecoded, s.height);
                for (int y = 0; y < s.height; ++y) {
                    for (int x = 0; x < s.width; ++x) {
                        const int sx = Nearest(s.left + x, sw, s.gridWidth);
                        const int sy = Nearest(s.top + y, sh, s.gridHeight);
                        ASSERT_EQ(got[static_cast<std::size_t>(y * s.width + x)],
                                  whole[static_cast<std::size_t>(sy * sw + sx)])
                            << "at " << x << "," << y;
                    }
                }
            }
        }
    }
}

struct DamageCase {
    const char* name;
    Bytes (*make)();
};

void PrintTo(const DamageCase& c, std::ostream* out)
{
    *out << c.name;
}

class DamageAtEveryScale : public testing::TestWithParam<DamageCase> {};

// The error a full decode finds, found the same by every scale and every
// window, the empty one included: the compressed data are read to their end.
TEST_P(DamageAtEveryScale, SameErrorAsTheFullDecode)
{
    const Bytes jpeg = GetParam().make();
    JpegHeader header;
    try {
        header = ReadJpegHeader(jpeg.data(), jpeg.size());
    } catch (const SorvitaError&) {
    }
    const int w = header.width;
    const int h = header.height;
    JpegDecodeStatus full;
    Decode(jpeg, FullSizeSampling(w, h), &full);

    for (int eighths = 1; eighths <= 8; ++eighths) {
        const int sw = ScaledJpegSize(w, eighths);
        const int sh = ScaledJpegSize(h, eighths);
        const JpegSampling windows[] = {
            {eighths, sw, sh, 0, 0, sw, sh},                            // whole, at this scale
            {eighths, 233, 174, 0, 0, 233, 174},                        // sampled onto a slot's rectangle
            {eighths, sw, sh, 0, 0, std::min(sw, 20), std::min(sh, 9)}, // cut at a box: the rows below skipped
            {eighths, sw, sh, sw / 2, sh / 2, sw > 1 ? 1 : 0, 1},       // one pixel in the middle
            {eighths, 0, 0, 0, 0, 0, 0},                                // nothing visible
        };
        for (const JpegSampling& s : windows) {
            SCOPED_TRACE(testing::Message() << eighths << "/8, window " << s.left << "," << s.top << " " << s.width
                                            << "x" << s.height << " of " << s.gridWidth << "x" << s.gridHeight);
            JpegDecodeStatus status;
            Decode(jpeg, s, &status);
            EXPECT_EQ(status.errorCode, full.errorCode);
            EXPECT_EQ(status.scanLimitHit, full.scanLimitHit);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, DamageAtEveryScale,
                         testing::Values(DamageCase{"ZeroBytes", [] { return Bytes{}; }},
                                         DamageCase{"UndefinedQuantTable",
                                                    [] {
                                                        Bytes jpeg = QuadrantJpeg(64, 64);
                                                        SetQuantTableOfFirstComponent(jpeg, 3);
                                                        return jpeg;
                                                    }},
                                         DamageCase{"SecondFrameAfterTheRows",
                                                    [] {
                                                        Bytes jpeg = QuadrantJpeg(640, 480);
                                                        AppendSecondFrameHeader(jpeg);
                                                        return jpeg;
                                                    }},
                                         DamageCase{"SecondFrameAfterProgressiveScans",
                                                    [] {
                                                        Bytes jpeg = QuadrantJpeg(300, 200, true);
                                                        AppendSecondFrameHeader(jpeg);
                                                        return jpeg;
                                                    }},
                                         DamageCase{"TooManyScans", [] { return ManyScanJpeg(64, 64, 600); }},
                                         DamageCase{"Truncated",
                                                    [] {
                                                        Bytes jpeg = QuadrantJpeg(640, 480);
                                                        CutImageData(jpeg, 0.3);
                                                        return jpeg;
                                                    }}),
                         [](const testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

// Sound at every scale: the damage cases above would pass with a decoder
// that failed everything.
TEST(SampledDecode, SoundFilesCompleteAtEveryScale)
{
    const Bytes jpeg = QuadrantJpeg(640, 480);
    for (int eighths = 1; eighths <= 8; ++eighths) {
        JpegDecodeStatus status;
        Decode(jpeg, {eighths, 233, 174, 0, 0, 233, 174}, &status);
        EXPECT_TRUE(status.Complete()) << eighths;
        EXPECT_EQ(status.rowsDecoded, 174);
    }
}

// A sampling no box would give writes nothing but still reads the file.
TEST(SampledDecode, WindowOutsideItsGridWritesNothing)
{
    const Bytes jpeg = QuadrantJpeg(64, 48);
    JpegDecodeStatus status;
    const std::vector<std::uint32_t> pixels = Decode(jpeg, {9, 10, 10, 5, 5, 8, 8}, &status);
    EXPECT_EQ(status.errorCode, 0);
    EXPECT_EQ(status.rowsDecoded, 0);
    EXPECT_EQ(pixels[0], 0x12345678u);

    Bytes damaged = jpeg;
    AppendSecondFrameHeader(damaged);
    Decode(damaged, {4, 10, 10, -1, 0, 3, 3}, &status);
    EXPECT_EQ(status.errorCode, JERR_SOF_DUPLICATE);
}

// A file of a few bytes that claims a huge picture costs only its rectangle.
TEST(DisplayMemory, DecodedPixelsAreBoundedByTheRectangleNotTheHeader)
{
    Bytes jpeg = QuadrantJpeg(16, 16);
    SetFrameSize(jpeg, 10000, 10000);
    PictureDisplay display;
    display.SetBox(DisplayBox(SeedSlots[0]));
    display.Replace(Picture::FromJpegData(jpeg));
    display.DecodeOnce();
    const DisplayPixels& shown = display.Pixels();
    EXPECT_EQ(shown.image.size(), QSize(233, 233));
    EXPECT_EQ(shown.target, QRectF(0, 0, 233, 233));

    display.SetBox(SeedSlots[2].WithPixelRatio(2.0));
    EXPECT_EQ(display.Pixels().image.size(), QSize(920, 520)) << "Image3 cuts at its box, in device pixels";
}

TEST(DisplayRatio, TwiceTheDevicePixelsOverTheSameRectangle)
{
    PictureDisplay display;
    display.SetBox(SeedSlots[0].WithPixelRatio(2.0));
    display.Replace(Picture::FromJpegData(QuadrantJpeg(640, 480)));
    display.DecodeOnce();
    const DisplayPixels& shown = display.Pixels();
    EXPECT_EQ(shown.image.size(), QSize(466, 348));
    EXPECT_EQ(shown.target, QRectF(0, 29, 233, 174));
    EXPECT_EQ(display.DecodeCount(), 1);

    // Back to one device pixel: resampled from what is there, no decode.
    display.SetBox(SeedSlots[0].WithPixelRatio(1.0));
    EXPECT_EQ(display.Pixels().image.size(), QSize(233, 174));
    EXPECT_EQ(display.DecodeCount(), 1);
    // Then to three: a finer grid than decoded, decoded again for it.
    display.SetBox(SeedSlots[0].WithPixelRatio(3.0));
    EXPECT_EQ(display.Pixels().image.size(), QSize(699, 522));
    EXPECT_EQ(display.DecodeCount(), 2);
    EXPECT_EQ(display.State(), PictureState::Decoded);
}

} // namespace

namespace {

std::shared_ptr<const Picture> DamagedPicture()
{
    Bytes jpeg = QuadrantJpeg(640, 480);
    AppendSecondFrameHeader(jpeg);
    return Picture::FromJpegData(jpeg, "obr/1/5.jpg");
}

// Decoded ahead on a worker, the picture still behaves as decoded at its
// first draw: the same pixels, its error thrown there and only there, once.
TEST(DecodeAhead, SameAsDecodingAtTheFirstDraw)
{
    const PictureWorkers workers;
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged" : "sound");
        const auto picture = damaged ? DamagedPicture() : Picture::FromJpegData(QuadrantJpeg(640, 480));
        PictureDisplay now, ahead;
        for (PictureDisplay* display : {&now, &ahead})
            display->SetBox(DisplayBox(SeedSlots[3]));
        now.Replace(picture);
        ahead.Replace(picture, true);
        EXPECT_EQ(ahead.State(), PictureState::HeaderRead);
        EXPECT_EQ(ahead.DecodeCount(), 0);

        int thrown = 0;
        for (PictureDisplay* display : {&now, &ahead}) {
            for (int draw = 0; draw < 2; ++draw) {
                try {
                    display->DecodeOnce();
                } catch (const SorvitaError& error) {
                    EXPECT_EQ(error.what(), "JPEG error #" + std::to_string(JERR_SOF_DUPLICATE));
                    ++thrown;
                }
            }
        }
        EXPECT_EQ(thrown, damaged ? 2 : 0) << "once per display";
        EXPECT_EQ(ahead.State(), now.State());
        EXPECT_EQ(ahead.DecodeCount(), 1);
        EXPECT_EQ(ahead.Pixels().image, now.Pixels().image);
        EXPECT_EQ(ahead.Pixels().target, now.Pixels().target);
    }
}

// The four slots of a seed loaded together and drawn in order, as the quiz
// window does: the drawing thread decodes what the worker has not begun while
// it waits, and every slot ends as if decoded alone at its draw, whatever
// thread decoded it (the progressive one waits for its draw).
TEST(DecodeAhead, FourSlotsLoadedTogetherEndAsDecodedAlone)
{
    const PictureWorkers workers;
    const std::shared_ptr<const Picture> pictures[] = {
        Picture::FromJpegData(QuadrantJpeg(1600, 1200)), Picture::FromJpegData(FlatGreyJpeg(1200, 900, 90)),
        Picture::FromJpegData(QuadrantJpeg(800, 600, /*progressive=*/true)),
        Picture::FromJpegData(QuadrantJpeg(900, 1200))};
    for (int round = 0; round < 5; ++round) {
        PictureDisplay now[4], ahead[4];
        for (int slot = 0; slot < 4; ++slot) {
            for (PictureDisplay* display : {&now[slot], &ahead[slot]})
                display->SetBox(DisplayBox(SeedSlots[static_cast<std::size_t>(slot)]));
            now[slot].Replace(pictures[slot]);
            ahead[slot].Replace(pictures[slot], true);
        }
        for (int slot = 0; slot < 4; ++slot) {
            SCOPED_TRACE(slot);
            now[slot].DecodeOnce();
            ahead[slot].DecodeOnce();
            EXPECT_EQ(ahead[slot].DecodeCount(), 1);
            EXPECT_EQ(ahead[slot].State(), now[slot].State());
            EXPECT_EQ(ahead[slot].Pixels().image, now[slot].Pixels().image);
        }
    }
}

// A load that replaces a picture decoding ahead drops that work; what shows is
// always the last picture, for the box at its first draw.
TEST(DecodeAhead, ReplacedOrResizedWorkIsDropped)
{
    const PictureWorkers workers;
    const auto large = Picture::FromJpegData(QuadrantJpeg(2000, 1500));
    const auto grey = Picture::FromJpegData(FlatGreyJpeg(640, 480, 40));
    PictureDisplay display;
    display.SetBox(DisplayBox(SeedSlots[0]));
    for (int i = 0; i < 20; ++i)
        display.Replace(i % 2 ? grey : large, true);
    display.Replace(nullptr, true);
    display.Replace(grey, true);
    display.DecodeOnce();
    EXPECT_EQ(display.DecodeCount(), 1);
    const QImage& shown = display.Pixels().image;
    ASSERT_EQ(shown.size(), QSize(233, 174));
    EXPECT_NEAR(qRed(shown.pixel(100, 100)), 40, 2);

    // The box changed between the load and the first draw: decoded for the new one.
    display.Replace(large, true);
    display.SetBox(DisplayBox(SeedSlots[3]));
    display.DecodeOnce();
    EXPECT_EQ(display.Pixels().image.size(), QSize(161, 120));
    EXPECT_EQ(display.DecodeCount(), 2);
}

TEST(SampledDecode, StopsWhenAsked)
{
    const Bytes jpeg = QuadrantJpeg(640, 480);
    const std::atomic<bool> stop{true};
    std::vector<std::uint32_t> pixels(std::size_t{233} * 174);
    const JpegDecodeStatus status = DecodeJpegSampled(jpeg.data(), jpeg.size(), {4, 233, 174, 0, 0, 233, 174},
                                                      reinterpret_cast<std::uint8_t*>(pixels.data()),
                                                      std::ptrdiff_t{233} * 4, JpegPixelFormat::Bgrx8888, &stop);
    EXPECT_TRUE(status.stopped);
    EXPECT_EQ(status.errorCode, 0);
    EXPECT_FALSE(status.Complete());
}

} // namespace
