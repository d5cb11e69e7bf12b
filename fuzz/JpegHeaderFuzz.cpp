// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The JPEG header read at every load, and the pixel limit applied to it.

#include <cstddef>
#include <cstdint>

#include "core/SorvitaError.h"
#include "picture/JpegDecoder.h"
#include "picture/PictureFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const JpegHeader header = ReadJpegHeader(data, size);
        CheckPictureSize(header.width, header.height, "fuzz.jpg");
    } catch (const SorvitaError&) {
        // Rejecting the data is the expected outcome for most inputs.
    }
    return 0;
}
