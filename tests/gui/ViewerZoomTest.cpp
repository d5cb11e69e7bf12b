// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The photo viewer's geometry: fitting, zooming about a point within the
// limits, panning, and keeping the photograph on view.
#include <ostream>

#include <gtest/gtest.h>

#include "gui/ViewerZoom.h"

// Failures name the scale and the corner.
void PrintTo(const ViewerZoom& z, std::ostream* os)
{
    *os << "scale " << z.scale << " at (" << z.origin.x() << ", " << z.origin.y() << ")";
}

namespace {

// The smaller of the two view-to-photo ratios: 1000/640 = 1.5625 is below 1000/480, and 600/640 =
// 0.9375 is below 800/480. An empty photo or view gives 1.
TEST(ViewerZoom, FitScale)
{
    EXPECT_DOUBLE_EQ(FitScale({640, 480}, {1280, 960}), 2.0);
    EXPECT_DOUBLE_EQ(FitScale({640, 480}, {1000, 1000}), 1.5625);
    EXPECT_DOUBLE_EQ(FitScale({480, 640}, {800, 600}), 0.9375);
    EXPECT_DOUBLE_EQ(FitScale({4000, 3000}, {1280, 1000}), 0.32);
    EXPECT_DOUBLE_EQ(FitScale({0, 0}, {800, 600}), 1.0);
    EXPECT_DOUBLE_EQ(FitScale({640, 480}, {0, 0}), 1.0);
}

// The results are computed during static initialisation; Table compares each one with its expected
// value, using what as the failure message.
struct ZoomCase {
    const char* what;
    ViewerZoom result;
    ViewerZoom expected;
};

// 640 x 480 in a 1280 x 960 view fits at 2, from (0, 0); 640 x 480 in 1000 x 1000 at 1.5625.
const QSize Photo(640, 480);
const QSize View(1280, 960);
const ViewerZoom Fit{2, {0, 0}};

// Worked values: the square view fits at 1.5625, 480 × 1.5625 = 750 high, centred at (1000 − 750)
// / 2 = 125; about the centre, 640 − 640 × 2.5 / 2 = −160; at scale 4 the far edge is 1280 − 640 ×
// 4 = −1280; at 1:1, 640 wide is centred at (1280 − 640) / 2 = 320; confined at 3, 1920 in 2000 is
// centred at 40 while 1440 in 1000 clamps 10 to 0.
const ZoomCase ZoomCases[] = {
    {"fitted and centred down a square view", FittedZoom(Photo, {1000, 1000}), {1.5625, {0, 125}}},
    {"fitted exactly", FittedZoom(Photo, View), Fit},
    {"a small photograph is enlarged to fit", FittedZoom({64, 48}, View), {20, {0, 0}}},
    {"about the centre", ScaledAbout(Fit, 2.5, {640, 480}, Photo, View), {2.5, {-160, -120}}},
    {"about a corner", ScaledAbout(Fit, 2.5, {0, 0}, Photo, View), {2.5, {0, 0}}},
    {"about a point near the far edge", ScaledAbout(Fit, 4, {1200, 900}, Photo, View), {4, {-1200, -900}}},
    {"no closer than 16", ScaledAbout(Fit, 100, {0, 0}, Photo, View), {16, {0, 0}}},
    {"a small photograph no closer than fitted", ScaledAbout({20, {0, 0}}, 40, {0, 0}, {64, 48}, View), {20, {0, 0}}},
    {"no farther than 1:1, centred", ScaledAbout(Fit, 0.1, {0, 0}, Photo, View), {1, {320, 240}}},
    {"a large photograph no farther than fitted",
     ScaledAbout({0.32, {0, 40}}, 0.1, {0, 0}, {4000, 3000}, {1280, 1040}),
     {0.32, {0, 40}}},
    {"panned", PannedBy({4, {-100, -100}}, {-50, 30}, Photo, View), {4, {-150, -70}}},
    {"panned no farther than the left and top edges",
     PannedBy({4, {-100, -100}}, {200, 150}, Photo, View),
     {4, {0, 0}}},
    {"panned no farther than the right and bottom edges",
     PannedBy({4, {-100, -100}}, {-5000, -5000}, Photo, View),
     {4, {-1280, -960}}},
    {"a photograph narrower than the view stays centred across it",
     PannedBy({1, {320, 240}}, {50, 0}, Photo, View),
     {1, {320, 240}}},
    {"confined on one axis only", Confined({3, {10, 10}}, Photo, {2000, 1000}), {3, {40, 0}}},
};

// EXPECT_EQ uses ViewerZoom's equality, and PrintTo above supplies the text shown on a failure.
TEST(ViewerZoom, Table)
{
    for (const ZoomCase& c : ZoomCases)
        EXPECT_EQ(c.result, c.expected) << c.what;
}

} // namespace
