// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The picture tool's import of one teacher's photograph: the program's own
// decoder, the camera orientation read from its EXIF block, the shrinking to
// the slot and the encoding.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzInput.h"
#include "tools/pictures/PictureImport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!WorthDecoding(data, size))
        return 0;
    const std::string path = WriteInputFile("photo.jpg", data, size);
    // Every slot shrinks differently; the input picks one.
    const int view = static_cast<int>(size % 4);
    const ImportedPhoto photo = ImportPhoto(path, view);
    (void)photo;
    return 0;
}
