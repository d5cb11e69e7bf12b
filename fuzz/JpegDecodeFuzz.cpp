// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The full decode, into each of the pixel layouts the program asks for.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/SorvitaError.h"
#include "fuzz/FuzzInput.h"
#include "picture/JpegDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    JpegHeader header;
    try {
        header = ReadJpegHeader(data, size);
    } catch (const SorvitaError&) {
        DecodeJpegRgb(data, size); // must refuse the same data without harm
        return 0;
    }
    if (!WorthDecoding(header.width, header.height))
        return 0;
    // The layout follows from the input, so that each is reached.
    const auto format = static_cast<JpegPixelFormat>(size % 3);
    if (format == JpegPixelFormat::Rgb888) {
        DecodeJpegRgb(data, size);
        return 0;
    }
    const std::ptrdiff_t stride = static_cast<std::ptrdiff_t>(header.width) * BytesPerPixel(format);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(stride) * static_cast<std::size_t>(header.height));
    DecodeJpegInto(data, size, pixels.data(), stride, format);
    return 0;
}
