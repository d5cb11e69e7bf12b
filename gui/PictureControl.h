// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QWidget>

#include "picture/PictureDisplay.h"
#include "picture/PictureDrawRect.h"

class Picture;
class QByteArray;
class WarmPixels;

// A picture made when it is first needed, once for every control that
// shows it: a hidden window's artwork, which start-up need not read.
class PictureLater {
public:
    virtual ~PictureLater();

    // Made at the first call and kept. A failure throws SorvitaError, as a
    // load does, and the next call tries again.
    std::shared_ptr<const Picture> Made();

private:
    virtual std::shared_ptr<const Picture> Make() = 0;

    std::shared_ptr<const Picture> made_;
};

// A picture control: draws its picture into PictureDrawRect and nothing else,
// so the rest of its box shows whatever lies beneath, earlier siblings included.
class PictureControl : public QWidget {
    Q_OBJECT

public:
    explicit PictureControl(QWidget* parent = nullptr);
    ~PictureControl() override;

    void SetStretch(bool on);
    void SetProportional(bool on);
    void SetCenter(bool on);
    bool Stretch() const { return fit_.stretch; }
    bool Proportional() const { return fit_.proportional; }
    bool Center() const { return fit_.center; }

    // Loads a picture file (see LoadPictureFile). Throws SorvitaError and then
    // keeps the picture it had.
    void LoadFromFile(const std::string& path);

    // Artwork stored with a window: no file steps. A JPEG's header is read now
    // (throws SorvitaError like a load) and it is decoded at its first draw.
    void SetJpegData(const QByteArray& data);
    void SetJpegData(std::vector<std::uint8_t> data);
    void SetBitmap(const QImage& image);
    void SetBitmapData(const QByteArray& bmpFileBytes);      ///< throws SorvitaError
    void SetPicture(std::shared_ptr<const Picture> picture); ///< nullptr empties the control
    void ClearPicture();

    // A picture made at the control's first draw, or when asked about; a
    // later picture set or loaded replaces it unmade.
    void SetPictureLater(std::shared_ptr<PictureLater> later);
    // Makes a picture set for later now (reads its artwork). Throws SorvitaError.
    void MakePendingPicture();

    // What the control shows. These make a picture set for later first, so
    // they may read artwork and throw SorvitaError like MakePendingPicture.
    bool HasPicture();
    int PictureWidth();
    int PictureHeight();
    std::shared_ptr<const Picture> CurrentPicture();
    PictureState State();
    // Where the picture goes now, by the control's size and flags.
    PictureRect DrawRect();

    // The control's box: its size and flags, on its screen.
    DisplayBox Box() const;

    // Pixels decoded before they are asked for (PictureDisplay::UseWarmPixels).
    void UseWarmPixels(std::shared_ptr<WarmPixels> warm) { display_.UseWarmPixels(std::move(warm)); }

    // Counters for tests and benchmarks, over the control's lifetime.
    int DecodeCount() const { return display_.DecodeCount(); }
    int WarmCount() const { return display_.WarmCount(); }
    int ScaleCount() const { return display_.ScaleCount(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Replace(std::shared_ptr<const Picture> picture);
    void DecodeOnce(); // throws SorvitaError once, when decoding fails

    DisplayBox fit_; ///< the flags; the size is the widget's

    PictureDisplay display_;
    std::shared_ptr<PictureLater> pending_;
};
