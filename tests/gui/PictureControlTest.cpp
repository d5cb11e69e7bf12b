// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/PictureControl.h"

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

#include <QCoreApplication>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "core/SorvitaError.h"
#include "picture/PictureFile.h"
#include "tests/gui/ErrorRecorder.h"
#include "tests/picture/JpegFixtures.h"
#include "tests/picture/PictureFolder.h"

namespace {

// Red is also the colour the host paints its own background, so a grab that reads Red shows that
// no control drew at that point; Blue and Green are only ever picture colours.
constexpr QRgb Red = qRgb(255, 0, 0);
constexpr QRgb Blue = qRgb(0, 0, 255);
constexpr QRgb Green = qRgb(0, 255, 0);

QImage Flat(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Every pixel a different colour, so a grab shows which source pixel landed where.
QImage Numbered(int width, int height)
{
    // Channels come from the position, so a pixel read back names its source point; in a 64 x 48
    // picture, (45, 25) gets red 45*255/64 = 179, green 25*255/48 = 132 and blue (315 + 325) &
    // 0xFF = 128.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, (x * 7 + y * 13) & 0xFF));
    return image;
}

// Tolerance per channel absorbs JPEG rounding; exact colours of bitmaps drawn unscaled are
// compared with EXPECT_EQ instead.
bool Near(QRgb a, QRgb b, int tolerance = 8)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
        && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// A window-like parent painted red, holding the controls under test.
class ControlHost : public testing::Test {
protected:
    // With auto-fill on, the host paints its palette's Window colour, so every area no control
    // covers comes out red in a grab.
    void SetUp() override
    {
        host.resize(300, 300);
        QPalette palette = host.palette();
        palette.setColor(QPalette::Window, Qt::red);
        host.setPalette(palette);
        host.setAutoFillBackground(true);
    }

    // The host becomes the control's parent and deletes it with itself; each control added is a
    // later sibling and so is stacked above the ones added before it.
    PictureControl* AddControl(int x, int y, int width, int height)
    {
        auto* control = new PictureControl(&host);
        control->setGeometry(x, y, width, height);
        return control;
    }

    void Show()
    {
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }

    // Converting to RGB32 gives opaque pixels that compare equal to the qRgb constants.
    QImage GrabHost() { return host.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // A synchronous paint of the control, with the recorder told it is inside one.
    void Repaint(PictureControl& control)
    {
        // Repaint is synchronous, so the flag is set for exactly the span of the paint and the
        // recorder can mark any report made inside it.
        recorder.painting = true;
        control.repaint();
        recorder.painting = false;
    }

    // Members are destroyed in reverse order, so the host and its controls go before the recorder.
    ErrorRecorder recorder;
    QWidget host;
};

TEST_F(ControlHost, DrawsOnlyItsRectangleOverEarlierSiblings)
{
    // A 10 x 10 picture stretched over the whole 300 x 300 host makes Blue the colour of any point
    // the later controls leave undrawn.
    PictureControl* background = AddControl(0, 0, 300, 300);
    background->SetStretch(true);
    background->SetBitmap(Flat(10, 10, Blue));
    PictureControl* slot = AddControl(50, 50, 200, 200);
    slot->SetBitmap(Flat(40, 30, Green));
    // Centring a 20 x 10 picture in a 100 x 50 box puts it at (100 − 20)/2 = 40, (50 − 10)/2 = 20,
    // so it covers host pixels x 40–59, y 270–279; the three checks below sit just inside and just
    // outside that.
    PictureControl* centred = AddControl(0, 250, 100, 50);
    centred->SetCenter(true);
    centred->SetBitmap(Flat(20, 10, Green));
    Show();

    QImage shot = GrabHost();
    EXPECT_EQ(shot.pixel(55, 55), Green);
    EXPECT_EQ(shot.pixel(89, 79), Green);
    EXPECT_EQ(shot.pixel(90, 79), Blue) << "right of the picture, inside the control's box";
    EXPECT_EQ(shot.pixel(89, 80), Blue) << "below the picture, inside the control's box";
    EXPECT_EQ(shot.pixel(200, 200), Blue);
    EXPECT_EQ(shot.pixel(40, 270), Green);
    EXPECT_EQ(shot.pixel(39, 270), Blue);
    EXPECT_EQ(shot.pixel(40, 280), Blue);

    // With the background empty the window itself shows through both.
    background->ClearPicture();
    // Point (200, 200) lies inside the slot's 200 x 200 box but outside its 40 x 30 picture, so
    // Red there shows the slot paints nothing beyond the picture.
    shot = GrabHost();
    EXPECT_EQ(shot.pixel(200, 200), Red);
    EXPECT_EQ(shot.pixel(10, 10), Red);
    EXPECT_EQ(shot.pixel(55, 55), Green);
}

TEST_F(ControlHost, NoFlagCutsALargerPictureAtTheBoxEdges)
{
    // The 46 x 26 box shows the picture's top-left corner unscaled: its last pixel (61, 45) is
    // source (61 − 16, 45 − 20) = (45, 25), and the next pixel in either direction is the host's
    // red.
    PictureControl* slot = AddControl(16, 20, 46, 26);
    slot->SetBitmap(Numbered(64, 48));
    Show();
    const QImage shot = GrabHost();
    const QImage source = Numbered(64, 48);
    EXPECT_EQ(shot.pixel(16, 20), source.pixel(0, 0));
    EXPECT_EQ(shot.pixel(61, 45), source.pixel(45, 25));
    EXPECT_EQ(shot.pixel(62, 45), Red);
    EXPECT_EQ(shot.pixel(61, 46), Red);
    // Drawing at natural size needs no scaled copy, so none is counted.
    EXPECT_EQ(slot->ScaleCount(), 0);
}

// The three flags are passed straight to SetStretch, SetProportional and SetCenter.
struct ScaleCase {
    const char* name;
    int width, height; ///< source picture
    int boxWidth, boxHeight;
    bool stretch, proportional, center;
};

// gtest prints a parameter through this overload, so failure messages name the case instead of
// dumping its bytes.
void PrintTo(const ScaleCase& c, std::ostream* out)
{
    *out << c.name;
}

class NearestNeighbour : public ControlHost, public testing::WithParamInterface<ScaleCase> {};

TEST_P(NearestNeighbour, EveryDrawnPixelIsOneSourcePixel)
{
    const ScaleCase& c = GetParam();
    PictureControl* control = AddControl(10, 10, c.boxWidth, c.boxHeight);
    control->SetStretch(c.stretch);
    control->SetProportional(c.proportional);
    control->SetCenter(c.center);
    const QImage source = Numbered(c.width, c.height);
    control->SetBitmap(source);
    Show();

    // The drawn rectangle is taken from the control, so this test checks only the pixel mapping
    // inside it, not its size or place; 10 is the control's offset in the host.
    const PictureRect rect = control->DrawRect();
    const QImage shot = GrabHost();
    for (int y = 0; y < rect.height; ++y) {
        for (int x = 0; x < rect.width; ++x) {
            // The centre of destination pixel x, (x + 0.5)/w of the way across, is mapped into the
            // source and floored; for 37 source columns drawn over 97, x = 0 gives 37/194 = 0 and
            // x = 96 gives 7141/194 = 36, the last column.
            const int sx = (2 * x + 1) * c.width / (2 * rect.width);
            const int sy = (2 * y + 1) * c.height / (2 * rect.height);
            // ASSERT stops at the first wrong pixel rather than flooding the output with
            // thousands.
            ASSERT_EQ(shot.pixel(10 + rect.left + x, 10 + rect.top + y), source.pixel(sx, sy))
                << "at " << x << ", " << y;
        }
    }
}

// The cases cover enlarging and shrinking under stretch and two proportional boxes, one wider than
// the picture's shape and one taller; the name lambda turns each case's name into its test name.
INSTANTIATE_TEST_SUITE_P(Boxes, NearestNeighbour,
                         testing::Values(ScaleCase{"StretchEnlarges", 37, 23, 97, 53, true, false, false},
                                         ScaleCase{"StretchShrinks", 181, 131, 15, 9, true, false, false},
                                         ScaleCase{"ProportionalCentredShrink", 240, 180, 233, 233, false, true, true},
                                         ScaleCase{"ProportionalTall", 100, 300, 161, 289, false, true, false}),
                         [](const testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

class PictureFiles : public ControlHost {
protected:
    void SetUp() override
    {
        ControlHost::SetUp();
        ASSERT_TRUE(folder.IsValid());
    }

    // Waits for the deferred reports that an event loop turn delivers.
    void DeliverDeferredReports(std::size_t expected)
    {
        // After at least the expected reports arrive (or two seconds pass), one more event turn
        // lets any extra queued report through, so callers can then check the count is exact.
        EXPECT_TRUE(QTest::qWaitFor([&] { return recorder.messages.size() >= expected; }, 2000));
        QCoreApplication::processEvents();
    }

    PictureFolder folder;
};

TEST_F(PictureFiles, DecodesOnceAndScalesOncePerTargetSize)
{
    folder.Write("obr/0/3.jpg", QuadrantJpeg(640, 480));
    host.resize(800, 600);
    PictureControl* slot = AddControl(152, 216, 233, 233);
    slot->SetProportional(true);
    slot->SetCenter(true);
    Show();
    slot->LoadFromFile("obr/0/3.jpg");
    // Loading reads no pixels; decoding waits for the first paint.
    EXPECT_EQ(slot->DecodeCount(), 0);

    // Three paints at one size must share one decode and one scaled copy.
    for (int i = 0; i < 3; ++i)
        Repaint(*slot);
    EXPECT_EQ(slot->State(), PictureState::Decoded);
    EXPECT_EQ(slot->DecodeCount(), 1);
    EXPECT_EQ(slot->ScaleCount(), 1);

    const QImage shot = GrabHost();
    // Shrunk to 233 wide, the 640 x 480 picture is 233*480/640 = 174.75 rows high, leaving a strip
    // of 29 rows above it; the checks read red in its top-left quadrant and white in its
    // bottom-right.
    EXPECT_TRUE(Near(shot.pixel(152 + 5, 216 + 29 + 5), Red));
    EXPECT_EQ(shot.pixel(152 + 5, 216 + 28), Red) << "strip above the centred picture shows the window";
    EXPECT_TRUE(Near(shot.pixel(152 + 228, 216 + 29 + 170), qRgb(255, 255, 255)));

    // A new box size needs a new scaled copy but not a new decode, and a second paint at that size
    // reuses it.
    slot->resize(161, 289);
    Repaint(*slot);
    Repaint(*slot);
    EXPECT_EQ(slot->DecodeCount(), 1);
    EXPECT_EQ(slot->ScaleCount(), 2);

    // A fresh load, even of the same file, drops the decoded pixels and goes back to the
    // header-only state, so the next paint decodes again.
    slot->LoadFromFile("obr/0/3.jpg");
    EXPECT_EQ(slot->State(), PictureState::HeaderRead);
    Repaint(*slot);
    EXPECT_EQ(slot->DecodeCount(), 2);
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(PictureFiles, GreyscaleAndProgressivePicturesShow)
{
    folder.Write("grey.jpg", FlatGreyJpeg(100, 60, 90, false));
    folder.Write("greyprog.jpg", FlatGreyJpeg(100, 60, 90, true));
    folder.Write("prog.jpg", QuadrantJpeg(100, 60, true));
    PictureControl* control = AddControl(0, 0, 100, 60);
    Show();
    // Both greyscale files must come out as the same flat grey 90, baseline and progressive alike.
    for (const char* name : {"grey.jpg", "greyprog.jpg"}) {
        control->LoadFromFile(name);
        EXPECT_TRUE(Near(GrabHost().pixel(50, 30), qRgb(90, 90, 90), 2)) << name;
    }
    control->LoadFromFile("prog.jpg");
    const QImage shot = GrabHost();
    EXPECT_TRUE(Near(shot.pixel(10, 10), Red));
    EXPECT_TRUE(Near(shot.pixel(90, 50), qRgb(255, 255, 255)));
    EXPECT_EQ(control->State(), PictureState::Decoded);
    EXPECT_TRUE(recorder.messages.empty());
}

// The message must match the report exactly; showsPicture tells the test which of the two grab
// checks applies.
struct DrawFailureCase {
    const char* name;
    Bytes (*make)();
    std::string message;
    bool showsPicture; ///< rows were decoded before the error
};

void PrintTo(const DrawFailureCase& c, std::ostream* out)
{
    *out << c.name;
}

class DrawFailures : public PictureFiles, public testing::WithParamInterface<DrawFailureCase> {};

TEST_P(DrawFailures, ReportedOnceAfterThePaintThenWhatWasDecodedShows)
{
    folder.Write("obr/3/5.jpg", GetParam().make());
    PictureControl* slot = AddControl(20, 20, 100, 100);
    slot->SetStretch(true);
    Show();
    slot->LoadFromFile("obr/3/5.jpg");

    // The decode fails inside this paint; the report must wait until after it, which the
    // recorder's painting flag would otherwise reveal.
    Repaint(*slot);
    EXPECT_TRUE(recorder.messages.empty()) << "the box must not open inside the paint";
    EXPECT_EQ(slot->State(), PictureState::Failed);

    DeliverDeferredReports(1);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0], GetParam().message);
    EXPECT_FALSE(recorder.reportedWhilePainting[0]);

    // The failed state is kept, so this paint neither decodes again nor reports again.
    Repaint(*slot);
    const QImage shot = GrabHost();
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder.messages.size(), 1u) << "reported once per load";
    EXPECT_EQ(slot->DecodeCount(), 1);
    if (GetParam().showsPicture) {
        // The 64 x 64 picture stretched over the 100 x 100 box at (20, 20) has its red corner at
        // (25, 25) and its white corner at (115, 115).
        EXPECT_TRUE(Near(shot.pixel(25, 25), Red) && Near(shot.pixel(115, 115), qRgb(255, 255, 255)));
    } else {
        EXPECT_EQ(shot.pixel(60, 60), Red) << "nothing decoded, nothing drawn";
    }

    // A new load of the same file fails again at its own first draw.
    slot->LoadFromFile("obr/3/5.jpg");
    Repaint(*slot);
    DeliverDeferredReports(2);
    EXPECT_EQ(recorder.messages.size(), 2u);
}

// Decoder errors are expected as "JPEG error #" followed by libjpeg's own code number; the scan
// limit is the control's own check and its message names the file.
INSTANTIATE_TEST_SUITE_P(Damage, DrawFailures,
                         testing::Values(DrawFailureCase{"ZeroBytes", [] { return Bytes{}; },
                                                         "JPEG error #" + std::to_string(JERR_INPUT_EMPTY), false},
                                         DrawFailureCase{"UndefinedQuantTable",
                                                         [] {
                                                             // Pointing the first component at table 3, which the
                                                             // file never defines, fails before any row is
                                                             // decoded.
                                                             Bytes jpeg = QuadrantJpeg(64, 64);
                                                             SetQuantTableOfFirstComponent(jpeg, 3);
                                                             return jpeg;
                                                         },
                                                         "JPEG error #" + std::to_string(JERR_NO_QUANT_TABLE), false},
                                         DrawFailureCase{"SecondFrameAfterTheRows",
                                                         [] {
                                                             // The extra frame header comes after all the image
                                                             // data, so every row is decoded before the error.
                                                             Bytes jpeg = QuadrantJpeg(64, 64);
                                                             AppendSecondFrameHeader(jpeg);
                                                             return jpeg;
                                                         },
                                                         "JPEG error #" + std::to_string(JERR_SOF_DUPLICATE), true},
                                         DrawFailureCase{"TooManyScans", [] { return ManyScanJpeg(64, 64, 600); },
                                                         "Too many scans (more than 500) in obr/3/5.jpg", false}),
                         [](const testing::TestParamInfo<DrawFailureCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(PictureFiles, TruncatedFileShowsItsGreyTailSilently)
{
    Bytes jpeg = QuadrantJpeg(64, 64);
    // With 30% of the image data cut, libjpeg only warns and fills the missing rows mid-grey
    // (128), which the control shows with no report and the Decoded state.
    CutImageData(jpeg, 0.3);
    folder.Write("cut.jpg", jpeg);
    PictureControl* control = AddControl(0, 0, 64, 64);
    Show();
    control->LoadFromFile("cut.jpg");
    const QImage shot = GrabHost();
    QCoreApplication::processEvents();
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_EQ(control->State(), PictureState::Decoded);
    EXPECT_TRUE(Near(shot.pixel(4, 4), Red));
    EXPECT_TRUE(Near(shot.pixel(60, 62), qRgb(128, 128, 128), 2));
}

TEST_F(PictureFiles, NextSameSizedPictureReplacesEveryPixel)
{
    folder.Write("a.jpg", QuadrantJpeg(64, 48));
    // The second picture has the first's size, so a corner checks that none of the first picture's
    // pixels survive anywhere.
    folder.Write("b.jpg", FlatGreyJpeg(64, 48, 40));
    PictureControl* control = AddControl(0, 0, 64, 48);
    Show();
    control->LoadFromFile("a.jpg");
    EXPECT_TRUE(Near(GrabHost().pixel(5, 5), Red));
    control->LoadFromFile("b.jpg");
    const QImage shot = GrabHost();
    EXPECT_TRUE(Near(shot.pixel(5, 5), qRgb(40, 40, 40), 2));
    EXPECT_TRUE(Near(shot.pixel(60, 44), qRgb(40, 40, 40), 2));
}

TEST(DisplayImage, NeverWritesIntoPixelsSharedWithSomeoneElse)
{
    QImage held(64, 48, QImage::Format_RGB32);
    held.fill(Blue);
    // Copying a QImage shares its pixels, so Decode must give its result its own data rather than
    // write into them, or held would turn grey.
    const QImage offered = held;
    const DisplayImage shown =
        Picture::FromJpegData(FlatGreyJpeg(64, 48, 40))->Decode(FullSizeSampling(64, 48), offered);
    EXPECT_TRUE(shown.error.empty());
    EXPECT_EQ(held.pixel(10, 10), Blue);
    EXPECT_TRUE(Near(shown.image.pixel(10, 10), qRgb(40, 40, 40), 2));
}

TEST(DisplayImage, KeepsTheRowsDecodedBeforeAnError)
{
    // libjpeg-turbo fails either after the last row (a bad marker after the
    // image data) or before the first (a bad table): all rows, or none.
    Bytes complete = QuadrantJpeg(32, 16);
    AppendSecondFrameHeader(complete);
    DisplayImage shown = Picture::FromJpegData(complete)->Decode(FullSizeSampling(32, 16));
    // The error is set, yet the image holds the rows decoded before it, in the format the controls
    // draw.
    EXPECT_FALSE(shown.error.empty());
    ASSERT_FALSE(shown.image.isNull());
    EXPECT_EQ(shown.image.format(), QImage::Format_RGB32);

    Bytes none = QuadrantJpeg(32, 16);
    SetQuantTableOfFirstComponent(none, 3);
    // A table error comes before any row, so no image is returned at all.
    shown = Picture::FromJpegData(none)->Decode(FullSizeSampling(32, 16));
    EXPECT_TRUE(shown.image.isNull());
}

} // namespace

namespace {

// A hidden window's artwork is made at its first draw (or when asked about),
// once for every control that shares it; a failure to make it is reported
// after that paint, like a decoding error.
// A picture made later by the test: counted, or failing with the message.
class TestPictureLater final : public PictureLater {
public:
    explicit TestPictureLater(std::string failure = {}) : failure_(std::move(failure)) {}
    int made = 0;

private:
    // Each successful call is counted, so the test can see how often the shared picture is made; a
    // non-empty failure makes the call throw with that text instead.
    std::shared_ptr<const Picture> Make() override
    {
        if (!failure_.empty())
            throw SorvitaError(failure_);
        ++made;
        return Picture::FromBitmap(Flat(20, 10, Green));
    }

    std::string failure_;
};

TEST_F(ControlHost, PictureMadeLaterAtTheFirstDrawOnceForAll)
{
    const auto falcon = std::make_shared<TestPictureLater>();
    // The reference reads the counter live through the shared object, which outlives every use
    // here.
    const int& made = falcon->made;
    PictureControl* first = AddControl(0, 0, 100, 100);
    PictureControl* second = AddControl(100, 0, 100, 100);
    first->SetPictureLater(falcon);
    second->SetPictureLater(falcon);
    PictureControl* failing = AddControl(0, 150, 100, 100);
    // The failing producer is given to its control alone, so exactly one report is expected.
    failing->SetPictureLater(std::make_shared<TestPictureLater>("Cannot open file :/x"));
    // Setting a producer makes nothing; the picture is made when a control first needs it.
    EXPECT_EQ(made, 0);

    Show();
    const QImage shot = GrabHost();
    // Two controls share one producer, and one paint of both makes the picture once; they then
    // hold the same Picture object.
    EXPECT_EQ(made, 1);
    EXPECT_EQ(shot.pixel(5, 5), Green);
    EXPECT_EQ(shot.pixel(105, 5), Green);
    EXPECT_EQ(first->CurrentPicture(), second->CurrentPicture());
    // The failure is reported after the paint, so the test waits for the event loop to deliver it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !recorder.messages.empty(); }, 2000));
    EXPECT_EQ(recorder.messages, std::vector<std::string>{"Cannot open file :/x"});
    EXPECT_FALSE(failing->HasPicture());

    // A picture set meanwhile wins over one still to be made.
    PictureControl* replaced = AddControl(200, 200, 50, 50);
    replaced->SetPictureLater(std::make_shared<TestPictureLater>("made"));
    // The bitmap replaces the pending producer, whose failing message must then never appear; the
    // width is the bitmap's 5, not the 20 the producer would give.
    replaced->SetBitmap(Flat(5, 5, Blue));
    EXPECT_EQ(replaced->PictureWidth(), 5);
}

} // namespace
