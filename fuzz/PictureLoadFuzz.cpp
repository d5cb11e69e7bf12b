// The whole picture-file load as the quiz window does it, followed by the
// first draw in each of the four seed slots: the extension, the bounded read,
// the header, the limits, then the decode and the scaling of the control's
// draw path, off screen.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <QImage>
#include <QRect>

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

    PictureDisplay display;
    display.Replace(picture);
    try {
        display.DecodeOnce();
    } catch (const SorvitaError&) {
        // Reported once; the rows decoded before the error are drawn.
    }
    for (const PictureBox& box : SeedSlots) {
        const PictureRect rect = DrawRectIn(box, display.Width(), display.Height());
        const QImage& image = display.ImageFor(rect.width, rect.height);
        const QRect shown =
            QRect(rect.left, rect.top, rect.width, rect.height).intersected(QRect(0, 0, box.width, box.height));
        if (!image.isNull() && !shown.isEmpty())
            (void)image.copy(shown.translated(-rect.left, -rect.top));
    }
    return 0;
}
