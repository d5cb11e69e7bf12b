// A picture as a control decodes and draws it, in a box of any size and with
// any of the three flags: the decode at the first draw, the pixels scaled to
// the drawn rectangle, and the part of them the box shows (a picture larger
// than a box without flags is cut at its edges). The input's first five bytes
// are the box and its flags, the rest the JPEG.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <QImage>
#include <QRect>

#include "core/SorvitaError.h"
#include "fuzz/FuzzInput.h"
#include "picture/PictureDisplay.h"
#include "picture/PictureDrawRect.h"
#include "picture/PictureFile.h"

namespace {

constexpr std::size_t BoxBytes = 5;

int BoxSide(std::uint8_t low, std::uint8_t high)
{
    return 1 + (low | ((high & 0x03) << 8)); // 1..1024
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < BoxBytes)
        return 0;
    const int boxWidth = BoxSide(data[0], data[1]);
    const int boxHeight = BoxSide(data[2], data[3]);
    const bool stretch = (data[4] & 1) != 0;
    const bool proportional = (data[4] & 2) != 0;
    const bool center = (data[4] & 4) != 0;

    std::shared_ptr<const Picture> picture;
    try {
        picture = Picture::FromJpegData({data + BoxBytes, data + size});
    } catch (const SorvitaError&) {
        return 0;
    }
    if (!WorthDecoding(picture->Width(), picture->Height()))
        return 0;

    PictureDisplay display;
    display.Replace(picture);
    try {
        display.DecodeOnce();
    } catch (const SorvitaError&) {
        // Drawn all the same: the rows decoded before the error show.
    }
    const PictureRect rect =
        PictureDrawRect(display.Width(), display.Height(), boxWidth, boxHeight, stretch, proportional, center);
    const QImage& image = display.ImageFor(rect.width, rect.height);
    const QRect drawn(rect.left, rect.top, rect.width, rect.height);
    const QRect shown = drawn.intersected(QRect(0, 0, boxWidth, boxHeight));
    if (!image.isNull() && !shown.isEmpty())
        (void)image.copy(shown.translated(-rect.left, -rect.top));
    return 0;
}
