// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A picture as a control decodes and draws it, in a box of any size, with any
// of the three flags and at any of the usual pixel ratios: the decode at the
// first draw, at the scale and for the part of the picture the box shows, and
// the pixels for a second box, resampled from the first or decoded again. The
// input's first six bytes are the two boxes and the flags, the rest the JPEG.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <QImage>

#include "core/SorvitaError.h"
#include "fuzz/FuzzInput.h"
#include "picture/PictureDisplay.h"
#include "picture/PictureFile.h"

namespace {

constexpr std::size_t BoxBytes = 6;

int BoxSide(std::uint8_t low, std::uint8_t high)
{
    return 1 + (low | ((high & 0x03) << 8)); // 1..1024
}

DisplayBox BoxOf(int width, int height, std::uint8_t flags)
{
    constexpr double Ratios[] = {1.0, 1.25, 1.5, 2.0};
    DisplayBox box;
    box.width = width;
    box.height = height;
    box.stretch = (flags & 1) != 0;
    box.proportional = (flags & 2) != 0;
    box.center = (flags & 4) != 0;
    box.pixelRatio = Ratios[(flags >> 3) & 3];
    return box;
}

void Draw(PictureDisplay& display)
{
    const DisplayPixels& pixels = display.Pixels();
    if (!pixels.image.isNull())
        (void)pixels.image.pixel(pixels.image.width() - 1, pixels.image.height() - 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < BoxBytes)
        return 0;
    const DisplayBox first = BoxOf(BoxSide(data[0], data[1]), BoxSide(data[2], data[3]), data[4]);
    const DisplayBox second = BoxOf(BoxSide(data[1], data[0]), BoxSide(data[3], data[2]), data[5]);

    std::shared_ptr<const Picture> picture;
    try {
        picture = Picture::FromJpegData({data + BoxBytes, data + size});
    } catch (const SorvitaError&) {
        return 0;
    }
    if (!WorthDecoding(picture->Width(), picture->Height()))
        return 0;

    PictureDisplay display;
    display.SetBox(first);
    display.Replace(picture);
    try {
        display.DecodeOnce();
    } catch (const SorvitaError&) {
        // Drawn all the same: the rows decoded before the error show.
    }
    Draw(display);
    // The box changes after the first draw, as when the window moves to a
    // screen of another pixel ratio.
    display.SetBox(second);
    Draw(display);
    return 0;
}
