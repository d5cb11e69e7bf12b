// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/generator/IconPainting.h"

#include <cmath>

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

// Navy and Yellow colour the disc and its rim; the three grain shades run light to dark across
// each kernel.
const QColor Navy(0, 0, 128);
const QColor Yellow(255, 255, 0);
const QColor Grain(244, 200, 82);
const QColor GrainDark(168, 112, 24);
const QColor GrainLight(255, 238, 170);

// One kernel of the ear: a plump grain pointing up along the ear, leaning
// out to one side by `lean` degrees.
void PaintKernel(QPainter& p, QPointF base, double lean, double length, double width, bool outline)
{
    // save and restore keep each kernel's translate and rotate, pen and brush from carrying over
    // into the next kernel or the caller's later drawing.
    p.save();
    p.translate(base);
    p.rotate(lean);
    QPainterPath k;
    k.moveTo(0, 0);
    // The outline runs from the base at (0, 0) to the tip at (0, -length). Control points about
    // 0.6 of the width out on each side make the grain widest in its lower half and pointed at the
    // top.
    k.cubicTo(width * 0.65, -length * 0.08, width * 0.6, -length * 0.8, 0, -length);
    k.cubicTo(-width * 0.6, -length * 0.8, -width * 0.65, -length * 0.08, 0, 0);
    k.closeSubpath();
    // The gradient spans the local x axis, so after the rotation the light edge still lies on the
    // kernel's own left side.
    QLinearGradient g(-width / 2, 0, width / 2, 0);
    g.setColorAt(0.0, GrainLight);
    g.setColorAt(0.45, Grain);
    g.setColorAt(1.0, GrainDark);
    p.setBrush(g);
    // Pen widths scale with the kernel: a 40-unit kernel gets a 2-unit outline and a 1.4-unit
    // crease.
    p.setPen(outline ? QPen(QColor(110, 70, 10), length * 0.05) : QPen(Qt::NoPen));
    p.drawPath(k);
    if (outline) {
        // The crease down the middle of the grain.
        p.setPen(QPen(QColor(150, 98, 20, 180), length * 0.035, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0, -length * 0.18), QPointF(0, -length * 0.8));
    }
    p.restore();
}

} // namespace

QImage PaintIcon(int size)
{
    // A transparent fill keeps the corners outside the round rim clear in the saved PNG.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // All later coordinates are in a 256-unit square. At size 16, one unit is 1/16 of a pixel.
    p.scale(size / 256.0, size / 256.0);

    // Below 32 pixels the icon uses a thicker rim and stalk, three larger kernels instead of five,
    // and no outlines or creases.
    const bool detailed = size >= 32;

    // Yellow rim round a navy disc, lit softly from the upper left.
    p.setPen(Qt::NoPen);
    p.setBrush(Yellow);
    p.drawEllipse(QRectF(2, 2, 252, 252));
    QRadialGradient disc(QPointF(100, 90), 190);
    disc.setColorAt(0.0, QColor(30, 40, 170));
    disc.setColorAt(1.0, Navy);
    p.setBrush(disc);
    // With rim 16 the navy disc spans 18..238 (220 units); with rim 24 it spans 26..230 (204
    // units).
    const double rim = detailed ? 16 : 24;
    p.drawEllipse(QRectF(2 + rim, 2 + rim, 252 - 2 * rim, 252 - 2 * rim));

    // An ear of wheat leaning to the right: stalk, kernels in alternate
    // pairs up the ear, and the long awns.
    QPainterPath inside;
    // The clip sits 4 units inside the navy disc, so kernels and awns that reach past it never
    // paint over the yellow rim.
    inside.addEllipse(QRectF(2 + rim + 4, 2 + rim + 4, 252 - 2 * rim - 8, 252 - 2 * rim - 8));
    p.setClipPath(inside);
    // The order matters: move the origin to (134, 150), then turn 28 degrees clockwise, then
    // shrink. The ear is then drawn in its own frame, with up being negative y.
    p.translate(134, 150);
    p.rotate(28);
    p.scale(0.82, 0.82);
    // The stalk runs from y 104 up to the ear's foot at y 30. Kernel rows climb from there.
    const QPointF stalkFoot(0, 104);
    const QPointF earFoot(0, 30);
    p.setPen(QPen(Grain, detailed ? 9 : 16, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(stalkFoot, earFoot);

    // Detailed: five rows 22 units apart, with bases at y 30, 8, -14, -36 and -58. Small: three
    // rows 34 apart, at 30, -4 and -38.
    const int rows = detailed ? 5 : 3;
    const double step = detailed ? 22 : 34;
    const double kernelLength = detailed ? 40 : 58;
    const double kernelWidth = detailed ? 26 : 38;
    // Awns appear only from 48 pixels up. They are drawn before the kernels so the kernels cover
    // their roots.
    if (size >= 48) {
        p.setPen(QPen(GrainLight, 3, Qt::SolidLine, Qt::RoundCap));
        for (int row = 0; row < rows; ++row) {
            const double y = earFoot.y() - row * step;
            for (int side : {-1, 1}) {
                // The lean is 30 degrees on the bottom row and 3 less on each row above, so the
                // fifth row leans 18. The sign sends the left and right kernels apart.
                const double lean = side * (30 - row * 3);
                // The lean is measured from vertical, while screen angles start at +x with y
                // pointing down, so straight up is -90 degrees. For lean 30, rad is -60 degrees,
                // giving the direction (0.5, -0.87). This matches the tilt that PaintKernel gets
                // from rotate(lean).
                const double rad = (lean - 90) * 3.14159265358979 / 180.0;
                // The tip is the kernel's base (side * 5, y) moved one kernel length along its
                // direction. Each awn continues 40 units further the same way.
                const QPointF tip(side * 5 + std::cos(rad) * kernelLength, y + std::sin(rad) * kernelLength);
                const QPointF end = tip + QPointF(std::cos(rad), std::sin(rad)) * 40;
                p.drawLine(tip, end);
            }
        }
        // The middle awn rises straight up, from 20 to 70 units above where another row would
        // start. In the detailed icon that is y -100 to -150.
        p.drawLine(QPointF(0, earFoot.y() - rows * step - 20), QPointF(0, earFoot.y() - rows * step - 70));
    }
    for (int row = 0; row < rows; ++row) {
        const double y = earFoot.y() - row * step;
        for (int side : {-1, 1})
            PaintKernel(p, QPointF(side * 5, y), side * (30 - row * 3), kernelLength, kernelWidth, detailed);
    }
    // The top kernel stands upright. Its base is 6 units below where the next row would sit, so it
    // overlaps the last pair.
    PaintKernel(p, QPointF(0, earFoot.y() - rows * step + 6), 0, kernelLength, kernelWidth, detailed);
    // end() finishes painting before the image is handed back by value.
    p.end();
    return image;
}
