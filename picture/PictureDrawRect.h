// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where a picture control draws a picture of w x h pixels inside its box of
// W x H, in the control's own coordinates.
struct PictureRect {
    int left;
    int top;
    int width;
    int height;

    friend bool operator==(const PictureRect&, const PictureRect&) = default;
};

// Natural size; with Stretch, or with Proportional and a picture larger than
// the box, scaled to the box (Proportional keeps the aspect, truncating);
// Center moves the rectangle by half the free space, truncating toward zero.
PictureRect PictureDrawRect(int w, int h, int W, int H, bool Stretch, bool Proportional, bool Center);

// A box a picture is shown in: its size and flags, and the device pixels per
// logical pixel of the screen it is on. The one description of a box for the
// controls, the seed slots, the photo viewer, the review and the tools.
struct DisplayBox {
    int width = 0;
    int height = 0;
    bool stretch = false;
    bool proportional = false;
    bool center = false;
    double pixelRatio = 1.0;

    // Whether a picture larger than the box is scaled down to it rather than cut.
    constexpr bool Shrinks() const { return stretch || proportional; }
    // The same box on a screen of another pixel ratio.
    constexpr DisplayBox WithPixelRatio(double ratio) const
    {
        DisplayBox box = *this;
        box.pixelRatio = ratio;
        return box;
    }

    friend bool operator==(const DisplayBox&, const DisplayBox&) = default;
};

// PictureDrawRect for a picture of w x h pixels in `box`.
PictureRect PictureDrawRect(int w, int h, const DisplayBox& box);
