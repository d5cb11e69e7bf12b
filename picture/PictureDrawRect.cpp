// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/PictureDrawRect.h"

#include <cmath>

namespace {

// Pascal's Trunc: the fraction dropped toward zero.
int Trunc(double value)
{
    return static_cast<int>(std::trunc(value));
}

} // namespace

PictureRect PictureDrawRect(int w, int h, int W, int H, bool Stretch, bool Proportional, bool Center)
{
    int width = w;
    int height = h;

    // A picture smaller than the box in both dimensions keeps its natural size unless Stretch is
    // set.
    if (Stretch || (Proportional && (w > W || h > H))) {
        // A zero width or height cannot give an aspect, so such a picture fills the box as with
        // Stretch.
        if (Proportional && w > 0 && h > 0) {
            const double aspect = static_cast<double>(w) / static_cast<double>(h);
            // The longer side fills the box first and the other side follows the aspect. Example:
            // 400x200 in 100x100 gives aspect 2, so width 100 and height 50.
            if (w > h) {
                width = W;
                height = Trunc(W / aspect);
                if (height > H) {
                    height = H;
                    width = Trunc(H * aspect);
                }
            } else {
                height = H;
                width = Trunc(H * aspect);
                if (width > W) {
                    width = W;
                    height = Trunc(W / aspect);
                }
            }
        } else {
            width = W;
            height = H;
        }
    }

    PictureRect rect{0, 0, width, height};
    if (Center) {
        // C++ division truncates toward zero, as Pascal's div does.
        rect.left += (W - width) / 2;
        rect.top += (H - height) / 2;
    }
    return rect;
}

PictureRect PictureDrawRect(int w, int h, const DisplayBox& box)
{
    return PictureDrawRect(w, h, box.width, box.height, box.stretch, box.proportional, box.center);
}
