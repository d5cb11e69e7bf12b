// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The picture tool's import of one teacher's photograph: the program's own
// loader and decoder at the scale the slot needs, the camera orientation read
// from its EXIF block, the shrinking to the slot and the encoding.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "tools/pictures/PictureImport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!WorthDecoding(data, size))
        return 0;
    // Every slot shrinks differently; the input picks one.
    const int view = static_cast<int>(size % 4);
    const ImportedPhoto photo =
        ImportPhoto(std::vector<std::uint8_t>(data, data + size), PhotoType::Jpeg, view, "photo.jpg");
    (void)photo;
    return 0;
}
