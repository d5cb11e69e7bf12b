// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The whole picture-file load as the quiz window does it, followed by the
// first draw in each of the four seed slots: the extension, the bounded read,
// the header, the limits, then the decode and the scaling of the control's
// draw path, off screen.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <QImage>

#include "core/SorvitaError.h"
#include "fuzz/FuzzInput.h"
#include "picture/PictureDisplay.h"
#include "picture/PictureFile.h"
#include "picture/SeedSlots.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = WriteInputFile("obr/3/0.jpg", data, size);
    std::shared_ptr<const Picture> picture;
    try {
        picture = LoadPictureFile(path);
    } catch (const SorvitaError&) {
        return 0;
    }
    if (!WorthDecoding(picture->Width(), picture->Height()))
        return 0;

    // Each slot decodes for its own box, as the quiz window's four do.
    for (const PictureBox& box : SeedSlots) {
        PictureDisplay display;
        display.SetBox(DisplayBox(box));
        display.Replace(picture);
        try {
            display.DecodeOnce();
        } catch (const SorvitaError&) {
            // Reported once; the rows decoded before the error are drawn.
        }
        const DisplayPixels& pixels = display.Pixels();
        if (!pixels.image.isNull())
            (void)pixels.image.pixel(0, 0);
    }
    return 0;
}
