// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/pictures/manager/SlotPicture.h"

#include <QPainter>

#include "core/SorvitaError.h"
#include "picture/PictureDisplay.h"
#include "picture/SeedSlots.h"

namespace {

// The quiz window's face colour, which shows around a picture smaller than its slot.
constexpr QRgb SlotBackground = qRgb(0xf0, 0xf0, 0xf0);

} // namespace

QImage DrawInSlot(const std::shared_ptr<const Picture>& picture, int view, std::string* error)
{
    const PictureBox& box = SeedSlots[static_cast<std::size_t>(view)];
    QImage slot(box.width, box.height, QImage::Format_RGB32);
    slot.fill(SlotBackground);
    PictureDisplay display;
    display.SetBox(box);
    display.Replace(picture);
    try {
        display.DecodeOnce();
    } catch (const SorvitaError& e) {
        if (error != nullptr)
            *error = e.what();
    }
    const DisplayPixels& pixels = display.Pixels();
    if (!pixels.image.isNull()) {
        QPainter painter(&slot);
        painter.drawImage(pixels.target, pixels.image);
    }
    return slot;
}
