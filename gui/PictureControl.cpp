// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/PictureControl.h"

#include <utility>
#include <vector>

#include <QByteArray>
#include <QPaintEvent>
#include <QPainter>

#include "core/SorvitaError.h"
#include "gui/ErrorReport.h"
#include "picture/PictureDisplay.h"
#include "picture/PictureFile.h"

namespace {

std::vector<std::uint8_t> ToBytes(const QByteArray& data)
{
    return {reinterpret_cast<const std::uint8_t*>(data.constData()),
            reinterpret_cast<const std::uint8_t*>(data.constData()) + data.size()};
}

} // namespace

PictureLater::~PictureLater() = default;

std::shared_ptr<const Picture> PictureLater::Made()
{
    if (!made_)
        made_ = Make();
    return made_;
}

PictureControl::PictureControl(QWidget* parent) : QWidget(parent)
{
    // Left transparent on purpose: outside its picture's rectangle a control
    // shows the window and the controls beneath it.
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

PictureControl::~PictureControl() = default;

void PictureControl::SetStretch(bool on)
{
    if (fit_.stretch != on) {
        fit_.stretch = on;
        update();
    }
}

void PictureControl::SetProportional(bool on)
{
    if (fit_.proportional != on) {
        fit_.proportional = on;
        update();
    }
}

void PictureControl::SetCenter(bool on)
{
    if (fit_.center != on) {
        fit_.center = on;
        update();
    }
}

void PictureControl::LoadFromFile(const std::string& path)
{
    Replace(LoadPictureFile(path));
}

void PictureControl::SetJpegData(const QByteArray& data)
{
    Replace(Picture::FromJpegData(ToBytes(data)));
}

void PictureControl::SetJpegData(std::vector<std::uint8_t> data)
{
    Replace(Picture::FromJpegData(std::move(data)));
}

void PictureControl::SetBitmap(const QImage& image)
{
    Replace(Picture::FromBitmap(image));
}

void PictureControl::SetBitmapData(const QByteArray& bmpFileBytes)
{
    Replace(Picture::FromBitmapData(ToBytes(bmpFileBytes)));
}

void PictureControl::SetPicture(std::shared_ptr<const Picture> picture)
{
    Replace(std::move(picture));
}

void PictureControl::SetPictureLater(std::shared_ptr<PictureLater> later)
{
    Replace(nullptr);
    pending_ = std::move(later);
}

void PictureControl::MakePendingPicture()
{
    if (!pending_)
        return;
    const std::shared_ptr<PictureLater> later = std::move(pending_);
    pending_ = nullptr;
    Replace(later->Made());
}

void PictureControl::ClearPicture()
{
    Replace(nullptr);
}

bool PictureControl::HasPicture()
{
    return CurrentPicture() != nullptr;
}

int PictureControl::PictureWidth()
{
    MakePendingPicture();
    return display_.Width();
}

int PictureControl::PictureHeight()
{
    MakePendingPicture();
    return display_.Height();
}

std::shared_ptr<const Picture> PictureControl::CurrentPicture()
{
    MakePendingPicture();
    return display_.Current();
}

PictureState PictureControl::State()
{
    MakePendingPicture();
    return display_.State();
}

PictureRect PictureControl::DrawRect()
{
    MakePendingPicture();
    return PictureDrawRect(display_.Width(), display_.Height(), Box());
}

DisplayBox PictureControl::Box() const
{
    DisplayBox box = fit_;
    box.width = width();
    box.height = height();
    box.pixelRatio = devicePixelRatioF();
    return box;
}

void PictureControl::Replace(std::shared_ptr<const Picture> picture)
{
    pending_ = nullptr;
    // A shown window's next picture is decoded on another core while the
    // handler that loaded it finishes; a hidden one's waits for its first
    // draw, and start-up keeps both cores.
    display_.SetBox(Box());
    display_.Replace(std::move(picture), isVisible());
    update();
}

void PictureControl::DecodeOnce()
{
    try {
        display_.DecodeOnce();
    } catch (...) {
        // This paint ends here; the rows decoded before the error show from the next.
        if (display_.HasPixels())
            update();
        throw;
    }
}

void PictureControl::paintEvent(QPaintEvent*)
{
    GuardedPaint([this] {
        MakePendingPicture();
        // Decoded for the rectangle it is drawn in, in the screen's own pixels.
        display_.SetBox(Box());
        DecodeOnce();
        const DisplayPixels& pixels = display_.Pixels();
        if (pixels.image.isNull())
            return;
        QPainter painter(this);
        painter.drawImage(pixels.target, pixels.image);
    });
}
