// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/generator/PanelRules.h"

#include <cstddef>
#include <stdexcept>

namespace {

// BMP header fields are little-endian: the low byte is written first.
void PutLe16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutLe32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>((v >> shift) & 0xFF));
}

// 96 dots per inch, the resolution Windows stamps on screen bitmaps.
constexpr std::uint32_t PixelsPerMetre = 3780;

} // namespace

// The pixels are filled row by row, top to bottom. A pixel is pale when its row is at or below its
// column's first pale row. Column 0 is pale from row 202, giving 67 pale rows; the last column is
// pale from row 94.
std::vector<std::uint8_t> PanelPixels()
{
    // 181 × 269 pixels × 3 bytes = 146,067 bytes.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(PanelWidth) * PanelHeight * 3);
    for (int row = 0; row < PanelHeight; ++row) {
        for (int column = 0; column < PanelWidth; ++column) {
            const Rgb c = row >= PanelPaleStartRow(column) ? PanelPaleYellow : PanelYellow;
            const std::size_t at = (static_cast<std::size_t>(row) * PanelWidth + static_cast<std::size_t>(column)) * 3;
            pixels[at] = c.r;
            pixels[at + 1] = c.g;
            pixels[at + 2] = c.b;
        }
    }
    return pixels;
}

std::vector<std::uint8_t> EncodeBmp24(const std::uint8_t* rgbPixels, int width, int height)
{
    // Bad input throws before any bytes are produced, so the caller never gets a partial file.
    if (width <= 0 || height <= 0 || rgbPixels == nullptr)
        throw std::invalid_argument("BMP encoder: empty picture");

    // For width 181, a row is 543 bytes of pixels padded to a stride of 544. The file is then 54 +
    // 544 × 269 = 146,390 bytes.
    const std::uint32_t stride = BmpRowStride(width);
    const std::uint32_t imageSize = stride * static_cast<std::uint32_t>(height);
    std::vector<std::uint8_t> out;
    // Reserving the exact file size means the vector never reallocates while bytes are appended.
    out.reserve(BmpFileSize(width, height));

    // BITMAPFILEHEADER
    out.push_back('B');
    out.push_back('M');
    // In order: total file size, two reserved zero words, then the offset from the file start to
    // the pixels (54, just past both headers).
    PutLe32(out, BmpFileSize(width, height));
    PutLe16(out, 0);
    PutLe16(out, 0);
    PutLe32(out, BmpHeaderSize);

    // BITMAPINFOHEADER; a positive height means bottom-up rows.
    PutLe32(out, 40);
    PutLe32(out, static_cast<std::uint32_t>(width));
    PutLe32(out, static_cast<std::uint32_t>(height));
    PutLe16(out, 1);  // planes
    PutLe16(out, 24); // bits per pixel
    PutLe32(out, 0);  // BI_RGB
    PutLe32(out, imageSize);
    PutLe32(out, PixelsPerMetre);
    PutLe32(out, PixelsPerMetre);
    PutLe32(out, 0); // colours used
    PutLe32(out, 0); // important colours

    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    // The input is top-down but a positive height means bottom-up storage, so the last input row
    // is written first.
    for (int row = height - 1; row >= 0; --row) {
        const std::uint8_t* src = rgbPixels + static_cast<std::size_t>(row) * rowBytes;
        for (int column = 0; column < width; ++column) {
            const std::uint8_t* pixel = src + static_cast<std::size_t>(column) * 3;
            // The input is R, G, B; the BMP wants each pixel in B, G, R order.
            out.push_back(pixel[2]);
            out.push_back(pixel[1]);
            out.push_back(pixel[0]);
        }
        // Pads each row with zeros up to the 4-byte stride. When width × 3 is already a multiple
        // of 4, no padding is added.
        for (std::size_t pad = rowBytes; pad < stride; ++pad)
            out.push_back(0);
    }
    return out;
}
