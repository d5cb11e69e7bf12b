// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QWidget>

// A seed's small picture, as "Přehled chyb" and "Pokrok" show it: its view 3
// (which every seed has) in a box of that slot's shape (BoxSize), read
// from the picture folder once it is first on view and shrunk to fit; a file
// that cannot be read or decoded shows nothing and is not reported again.
// The reading waits for the event loop, so the window is on screen at once
// and a folder of large camera files fills in picture by picture, only the
// ones on view.
class SeedThumbnail : public QWidget {
    Q_OBJECT

public:
    SeedThumbnail(QWidget* parent, std::int32_t seed);

    // The view's slot at 22 %, rounded up.
    static QSize BoxSize();

    // The picture as drawn, null before the first draw or when nothing decodes.
    const QImage& Image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Load();

    std::string path_;
    bool asked_ = false;
    QImage image_;
    QPoint at_;
};
