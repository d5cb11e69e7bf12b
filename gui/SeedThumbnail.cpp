// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/SeedThumbnail.h"

#include <cmath>
#include <exception>
#include <utility>

#include <QPainter>
#include <QTimer>

#include "core/SeedCatalogue.h"
#include "gui/ErrorReport.h"
#include "picture/PictureDrawRect.h"
#include "picture/PictureFile.h"
#include "picture/SeedSlots.h"

namespace {

constexpr int ThumbnailView = 3; // every seed has it

} // namespace

QSize SeedThumbnail::BoxSize()
{
    constexpr double Scale = 0.22;
    const PictureBox& slot = SeedSlots[ThumbnailView];
    return {static_cast<int>(std::ceil(slot.width * Scale)), static_cast<int>(std::ceil(slot.height * Scale))};
}

SeedThumbnail::SeedThumbnail(QWidget* parent, std::int32_t seed)
    : QWidget(parent), path_(SeedPicturePaths(seed)[ThumbnailView])
{
    setFixedSize(BoxSize());
}

void SeedThumbnail::paintEvent(QPaintEvent*)
{
    GuardedPaint([this] {
        if (!std::exchange(asked_, true))
            QTimer::singleShot(0, this, [this] { Guarded([this] { Load(); }); });
        if (!image_.isNull())
            QPainter(this).drawImage(at_, image_);
    });
}

void SeedThumbnail::Load()
{
    try {
        // Shrunk to fit and centred, decoded at the least JPEG scale that covers it.
        const DisplayBox box{width(), height(), false, true, true, 1.0};
        DisplayPixels pixels = LoadPictureFile(path_)->PixelsFor(box);
        if (pixels.image.isNull())
            return;
        image_ = std::move(pixels.image);
        at_ = pixels.target.topLeft().toPoint();
        update();
    } catch (const std::exception&) {
        // Reported while the run was played; here it shows no picture.
    }
}
