// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QMargins>
#include <QRect>

#include <gtest/gtest.h>

#include "gui/Controls.h"

namespace {

struct PlacementCase {
    const char* label;
    QRect area;
    QSize client;
    QMargins frame; ///< left, top, right, bottom
    QRect expected;
};

// The frame, not the client area, is what is centred.
const PlacementCase PlacementCases[] = {
    {"quiz window under openbox", {0, 0, 1280, 1024}, {766, 579}, {1, 20, 1, 1}, {257, 232, 766, 579}},
    {"start page, odd frame size", {0, 0, 1280, 1024}, {411, 178}, {1, 20, 1, 1}, {434, 432, 411, 178}},
    {"no frame", {0, 0, 1024, 768}, {766, 579}, {}, {129, 94, 766, 579}},
    {"work area off the origin", {0, 30, 1280, 994}, {766, 579}, {4, 24, 4, 4}, {257, 247, 766, 579}},
};

TEST(Placement, CentresTheFrame)
{
    for (const PlacementCase& c : PlacementCases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Windows::CentredClientArea(c.area, c.client, c.frame), c.expected);
    }
}

} // namespace
