// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/ImageEncoder.h"

#include <cstring>
#include <stdexcept>

#include <QImage>

#include "picture/JpegEncoder.h"

std::vector<std::uint8_t> EncodeImageJpeg(const QImage& image, int quality)
{
    if (image.isNull())
        throw std::runtime_error("JPEG encoder: empty picture");
    // The encoder takes rows packed tight; a QImage pads each to 4 bytes.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const auto row = static_cast<std::size_t>(rgb.width()) * 3;
    std::vector<std::uint8_t> packed(row * static_cast<std::size_t>(rgb.height()));
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(packed.data() + row * static_cast<std::size_t>(y), rgb.constScanLine(y), row);
    JpegEncodeOptions options;
    options.quality = quality;
    return EncodeJpeg(packed.data(), rgb.width(), rgb.height(), options);
}
