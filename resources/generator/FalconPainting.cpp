// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/generator/FalconPainting.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "picture/JpegEncoder.h"
#include "resources/generator/ArtworkRandom.h"

namespace {

constexpr double W = FalconWidth;
constexpr double H = FalconHeight;

// Blends two colours channel by channel, alpha included, at fraction t, which is first clamped to
// 0..1 so an out-of-range t returns an end colour. For example, t = 0.5 between (150, 168, 196)
// and (205, 214, 228) gives roughly (177.5, 191, 212). A negative t, as PaintWing can produce,
// returns exactly a.
QColor Mix(const QColor& a, const QColor& b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t),
                            static_cast<float>(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// Takes the colour by value and returns the copy with only its alpha replaced. Alpha is clamped to
// 0..1, so callers may pass scaled values such as alpha * 0.75 without checking them.
QColor Alpha(QColor c, double alpha)
{
    c.setAlphaF(static_cast<float>(std::clamp(alpha, 0.0, 1.0)));
    return c;
}

// A soft round blob: full colour in the middle fading to nothing at radius r.
void SoftBlob(QPainter& p, QPointF centre, double rx, double ry, const QColor& colour, double alpha)
{
    // The gradient is built as a circle of radius rx and then squashed vertically by ry / rx,
    // which turns it into an rx by ry ellipse. rx must not be zero. save and restore keep the
    // translate and scale from leaking into later drawing.
    p.save();
    p.translate(centre);
    p.scale(1.0, ry / rx);
    QRadialGradient g(QPointF(0, 0), rx);
    g.setColorAt(0.0, Alpha(colour, alpha));
    g.setColorAt(0.45, Alpha(colour, alpha * 0.75));
    g.setColorAt(0.8, Alpha(colour, alpha * 0.22));
    g.setColorAt(1.0, Alpha(colour, 0.0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(0, 0), rx, rx);
    p.restore();
}

// ---------------------------------------------------------------- background

void PaintSky(QPainter& p)
{
    // A vertical gradient from deep blue at the top to pale haze at the bottom edge, filled over
    // the whole canvas. This covers every pixel opaquely, so the image's initial contents never
    // show.
    QLinearGradient sky(0, 0, 0, H);
    sky.setColorAt(0.00, QColor(30, 78, 150));
    sky.setColorAt(0.35, QColor(62, 120, 190));
    sky.setColorAt(0.70, QColor(128, 172, 218));
    sky.setColorAt(1.00, QColor(196, 214, 230));
    p.fillRect(QRectF(0, 0, W, H), sky);

    // The sun stands high to the upper left, just out of the frame.
    QRadialGradient sun(QPointF(-150, -200), 1500);
    // Centred off the canvas with a 1500 px radius, so only the outer, faint part of the glow
    // falls on the picture, brightest in the top-left corner.
    sun.setColorAt(0.0, QColor(255, 248, 228, 170));
    sun.setColorAt(0.4, QColor(255, 244, 226, 60));
    sun.setColorAt(1.0, QColor(255, 244, 226, 0));
    p.fillRect(QRectF(0, 0, W, H), sun);
}

// A cumulus: a dome of overlapping puffs, grey-blue underneath, sunlit on top.
void PaintCumulus(QPainter& p, ArtworkRandom& rng, QRectF box, int puffs, double brightness)
{
    // Every puff position is drawn from rng first, so both painting passes below reuse the same
    // puffs. Changing how many values are drawn here shifts every cloud painted after this one.
    struct Puff {
        QPointF at;
        double r;
    };
    std::vector<Puff> all;
    all.reserve(static_cast<std::size_t>(puffs));
    for (int i = 0; i < puffs; ++i) {
        const double u = rng.Uniform(0.05, 0.95);
        // dome is 0 at the box edges and 1 in the middle. At u = 0.5, lift can reach 1, putting a
        // puff at the top of the box. At u = 0.05, dome is about 0.16, so lift stays under about
        // 0.37. This gives the cloud its rounded crown.
        const double dome = std::sin(u * std::numbers::pi);
        const double lift = rng.Uniform(0.0, 1.0) * (0.25 + 0.75 * dome);
        const double x = box.left() + u * box.width();
        const double y = box.bottom() - lift * box.height();
        // Puffs near the middle are larger. The factor 0.7 + 0.5 * dome runs from 0.7 at the edges
        // to 1.2 at the centre.
        const double r = box.width() * rng.Uniform(0.07, 0.13) * (0.7 + 0.5 * dome);
        all.push_back({QPointF(x, y), r});
    }
    const QColor shade = Mix(QColor(150, 168, 196), QColor(205, 214, 228), brightness);
    // All the shade puffs are laid first, offset down and to the right. All the lit puffs then go
    // on top, offset up and to the left. A lit top therefore covers the shade of its neighbours
    // too, not only its own. Interleaving the two passes would leave grey patches on the sunlit
    // dome.
    for (const Puff& puff : all)
        SoftBlob(p, puff.at + QPointF(puff.r * 0.15, puff.r * 0.35), puff.r * 1.1, puff.r * 0.85, shade, 0.55);
    const QColor lit = Mix(QColor(236, 240, 246), QColor(255, 253, 248), brightness);
    for (const Puff& puff : all)
        SoftBlob(p, puff.at - QPointF(puff.r * 0.12, puff.r * 0.18), puff.r * 0.9, puff.r * 0.8, lit, 0.6);
    // The flat base: a band of shade along the bottom.
    for (int i = 0; i < puffs / 2; ++i) {
        // Half as many blobs as puffs, each wide and flat, sitting just below the box bottom to
        // flatten the cloud's base.
        const double u = rng.Uniform(0.1, 0.9);
        SoftBlob(p, QPointF(box.left() + u * box.width(), box.bottom() + box.height() * 0.05), box.width() * 0.12,
                 box.height() * 0.08, shade, 0.35);
    }
}

// Thin high cloud drawn as long faint streaks.
void PaintWisps(QPainter& p, ArtworkRandom& rng, QPointF centre, double length, double angle, int streaks)
{
    // Inside the translated and rotated frame, streaks are scattered along the x axis. angle is in
    // degrees, so a negative value tilts the streaks up to the right.
    p.save();
    p.translate(centre);
    p.rotate(angle);
    for (int i = 0; i < streaks; ++i) {
        const double x = rng.Uniform(-0.5, 0.5) * length;
        const double y = rng.Uniform(-0.08, 0.08) * length;
        // Each streak is 12–30% of length long and only 5–10% as tall as it is long, which keeps
        // it a thin line.
        const double rx = length * rng.Uniform(0.12, 0.3);
        SoftBlob(p, QPointF(x, y), rx, rx * rng.Uniform(0.05, 0.1), QColor(250, 252, 255), rng.Uniform(0.12, 0.28));
    }
    p.restore();
}

void PaintClouds(QPainter& p)
{
    // A fixed seed makes the clouds identical on every run. The one generator is shared by all six
    // calls, so their order fixes each cloud's shape. Inserting or reordering a call reshapes
    // every cloud after it.
    ArtworkRandom rng(0x5EEDC10D);
    // Faint wisps go first, then the cumulus from back to front, so lower and nearer clouds
    // overlap the higher ones.
    PaintWisps(p, rng, QPointF(1050, 260), 900, -8, 40);
    PaintWisps(p, rng, QPointF(300, 520), 700, -5, 28);
    PaintCumulus(p, rng, QRectF(880, 560, 700, 260), 60, 0.8);
    PaintCumulus(p, rng, QRectF(-200, 1050, 900, 420), 90, 0.6);
    PaintCumulus(p, rng, QRectF(750, 1150, 900, 380), 90, 0.7);
    PaintCumulus(p, rng, QRectF(100, 1380, 1300, 300), 110, 0.45);
}

void PaintHills(QPainter& p)
{
    // The far ridge is closed along the bottom edge of the canvas so its gradient fill reaches the
    // bottom. The near ridge, painted afterwards, covers its lower part.
    QPainterPath far;
    far.moveTo(0, 1760);
    far.cubicTo(250, 1700, 420, 1730, 600, 1745);
    far.cubicTo(820, 1765, 1000, 1690, 1200, 1705);
    far.cubicTo(1330, 1715, 1420, 1740, W, 1735);
    far.lineTo(W, H);
    far.lineTo(0, H);
    far.closeSubpath();
    QLinearGradient g1(0, 1690, 0, H);
    g1.setColorAt(0, QColor(150, 172, 196));
    g1.setColorAt(1, QColor(120, 146, 166));
    p.fillPath(far, g1);

    // The near ridge lies about 100 px lower and is darker and greener, so it reads as closer.
    QPainterPath near;
    near.moveTo(0, 1850);
    near.cubicTo(200, 1810, 380, 1830, 560, 1860);
    near.cubicTo(760, 1890, 980, 1820, 1180, 1830);
    near.cubicTo(1320, 1838, 1420, 1860, W, 1855);
    near.lineTo(W, H);
    near.lineTo(0, H);
    near.closeSubpath();
    QLinearGradient g2(0, 1810, 0, H);
    g2.setColorAt(0, QColor(98, 124, 120));
    g2.setColorAt(1, QColor(72, 96, 88));
    p.fillPath(near, g2);
}

// ---------------------------------------------------------------- the falcon
// ---------------------------------------------------------------- the falcon

// A soft-edged line: the same stroke laid down ever narrower, so it is
// darkest along the path and fades out over `width`.
void SoftStroke(QPainter& p, const QPainterPath& path, const QColor& colour, double width, double alpha, int steps = 8)
{
    // The stroke is laid steps times, from the full width down to width / steps, each pass at
    // alpha / steps. The centre line receives every pass and the outer rim only the widest. For
    // example, with steps 8, width 70 and alpha 0.55, the outer band gets about 0.07 alpha. Zero
    // or negative steps draws nothing. The painter is left with no brush and the last pen.
    p.setBrush(Qt::NoBrush);
    for (int k = steps; k >= 1; --k) {
        p.setPen(QPen(Alpha(colour, alpha / steps), width * k / steps, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    }
}

// Every path is in canvas pixels. MakeShapes builds them once, and the paint functions only read
// them, mostly as clip regions.
struct FalconShapes {
    QPainterPath bird;   ///< head and body in one outline
    QPainterPath breast; ///< the pale underparts (bird minus hood)
    QPainterPath hood;
    QPainterPath beak;
    QPainterPath lowerMandible;
    QPainterPath cere;
    QPainterPath wing; ///< folded wing down to the start of the primaries
    QPainterPath tail;
    QPainterPath thigh;
    QPointF eye;
};

// A closed outline running from the base of the beak over the crown, down the back, across the
// base of the tail and up the belly and throat. The breast, mantle, thigh shadow and branch
// clearing are all cut from it.
QPainterPath BirdOutline()
{
    QPainterPath bird;
    bird.moveTo(592, 478);
    bird.cubicTo(610, 410, 680, 365, 760, 368);
    bird.cubicTo(840, 372, 885, 430, 886, 510);
    bird.cubicTo(887, 575, 905, 625, 945, 690);
    bird.cubicTo(1005, 780, 1035, 890, 1035, 1030);
    bird.cubicTo(1035, 1210, 1000, 1390, 950, 1530);
    bird.cubicTo(890, 1560, 820, 1568, 760, 1556);
    bird.cubicTo(640, 1490, 545, 1370, 515, 1200);
    bird.cubicTo(488, 1040, 486, 880, 530, 770);
    bird.cubicTo(558, 710, 570, 640, 574, 572);
    bird.closeSubpath();
    return bird;
}

// Crown, nape, the patch round the eye and the broad moustache stripe.
QPainterPath HoodOutline()
{
    // Slightly larger than the bird outline around the crown. The inner curves near x 690–800 cut
    // out the pale cheek, leaving the dark stripe down to about y 748.
    QPainterPath hood;
    hood.moveTo(585, 485);
    hood.cubicTo(600, 405, 680, 355, 765, 360);
    hood.cubicTo(850, 366, 895, 440, 894, 520);
    hood.cubicTo(893, 590, 915, 650, 945, 700);
    hood.cubicTo(895, 735, 835, 742, 800, 712);
    hood.cubicTo(782, 670, 778, 615, 770, 585);
    hood.cubicTo(760, 552, 736, 540, 712, 542);
    hood.cubicTo(698, 548, 694, 562, 692, 582);
    hood.cubicTo(690, 632, 688, 692, 670, 748);
    hood.cubicTo(646, 728, 626, 688, 615, 646);
    hood.cubicTo(606, 614, 596, 590, 578, 576);
    hood.closeSubpath();
    return hood;
}

QPainterPath CereOutline()
{
    QPainterPath cere;
    // A narrow closed shape at the base of the upper beak. PaintBeak paints it first, so the
    // beak's root overlaps it.
    cere.moveTo(614, 470);
    cere.cubicTo(596, 458, 578, 462, 572, 482);
    cere.cubicTo(566, 506, 570, 540, 582, 566);
    cere.cubicTo(596, 572, 606, 570, 612, 562);
    cere.cubicTo(604, 540, 604, 500, 614, 470);
    cere.closeSubpath();
    return cere;
}

QPainterPath BeakOutline()
{
    QPainterPath beak;
    // Runs down to the hooked tip near (520, 618), back up through the notch and along the gape,
    // and closes at the root.
    beak.moveTo(582, 470);
    beak.cubicTo(548, 462, 520, 486, 510, 528);
    beak.cubicTo(503, 562, 506, 594, 520, 618);
    beak.cubicTo(522, 602, 528, 590, 538, 584);
    beak.cubicTo(544, 586, 547, 592, 549, 594);
    beak.cubicTo(552, 584, 556, 578, 562, 574);
    beak.lineTo(590, 566);
    beak.cubicTo(586, 540, 580, 500, 582, 470);
    beak.closeSubpath();
    return beak;
}

QPainterPath LowerMandibleOutline()
{
    QPainterPath lower;
    lower.moveTo(548, 592);
    lower.cubicTo(556, 580, 574, 572, 596, 568);
    lower.cubicTo(598, 582, 592, 596, 580, 602);
    lower.cubicTo(566, 606, 554, 602, 548, 592);
    lower.closeSubpath();
    return lower;
}

QPainterPath WingOutline()
{
    QPainterPath wing;
    // The folded wing reaches down to y 1380. Below that, PaintPrimaries supplies the long feather
    // tips.
    wing.moveTo(800, 640);
    wing.cubicTo(950, 680, 1055, 830, 1060, 1040);
    wing.cubicTo(1064, 1200, 1050, 1300, 1035, 1380);
    wing.cubicTo(960, 1420, 880, 1400, 820, 1340);
    wing.cubicTo(780, 1250, 756, 1130, 752, 1000);
    wing.cubicTo(750, 880, 760, 760, 800, 640);
    wing.closeSubpath();
    return wing;
}

QPainterPath TailOutline()
{
    QPainterPath tail;
    // A straight top edge along y 1430–1440 that the body covers, widening slightly to a rounded
    // tip just below y 1890.
    tail.moveTo(850, 1430);
    tail.lineTo(990, 1440);
    tail.cubicTo(1005, 1580, 1020, 1720, 1024, 1858);
    tail.cubicTo(985, 1888, 905, 1893, 852, 1873);
    tail.cubicTo(845, 1730, 840, 1580, 850, 1430);
    tail.closeSubpath();
    return tail;
}

// The feathered thigh, its lower edge ragged with feather tips.
QPainterPath ThighOutline()
{
    QPainterPath thigh;
    // The upper curve covers the knee. Each pass of the loop adds one rounded tip 26 px wide,
    // stepping left from x 835. Six tips end at x 679, where the closing curve returns to the
    // start.
    thigh.moveTo(640, 1420);
    thigh.cubicTo(660, 1350, 770, 1330, 830, 1390);
    thigh.cubicTo(860, 1430, 858, 1500, 835, 1548);
    const double tipsY[] = {1560, 1568, 1572, 1570, 1562, 1550};
    double x = 835;
    for (double ty : tipsY) {
        thigh.quadTo(x - 12, ty + 14, x - 26, ty);
        x -= 26;
    }
    thigh.cubicTo(660, 1520, 630, 1470, 640, 1420);
    thigh.closeSubpath();
    return thigh;
}

// hood must be built before breast, because breast is bird minus hood.
FalconShapes MakeShapes()
{
    FalconShapes s;
    s.bird = BirdOutline();
    s.hood = HoodOutline();
    s.breast = s.bird.subtracted(s.hood);
    s.eye = QPointF(655, 480);
    s.cere = CereOutline();
    s.beak = BeakOutline();
    s.lowerMandible = LowerMandibleOutline();
    s.wing = WingOutline();
    s.tail = TailOutline();
    s.thigh = ThighOutline();
    return s;
}

// One covert or back feather: hidden root above, rounded tip below, a dark
// bar across it and a pale fringe. It throws a little shadow on the feather
// beneath, which was painted before it.
void PaintCovert(QPainter& p, QPointF tip, double w, double h, double tilt, const QColor& base, const QColor& bar,
                 const QColor& fringe)
{
    // The frame is moved to the feather's tip and rotated by tilt degrees. The feather then
    // extends from its root at y = -h down to its rounded tip at the origin, with the widest point
    // at 45% of its length.
    p.save();
    p.translate(tip);
    p.rotate(tilt);
    QPainterPath f;
    f.moveTo(-w / 2, -h);
    f.lineTo(-w / 2, -h * 0.45);
    f.cubicTo(-w / 2, -h * 0.08, -w * 0.22, 0, 0, 0);
    f.cubicTo(w * 0.22, 0, w / 2, -h * 0.08, w / 2, -h * 0.45);
    f.lineTo(w / 2, -h);
    f.closeSubpath();

    // The shadow copy, shifted 2 px right and 5 px down, is filled before the feather itself. Only
    // the part falling outside the feather shows, on the feather painted earlier beneath it.
    p.fillPath(f.translated(2, 5), QColor(10, 14, 22, 70));
    // The gradient runs from root to tip. A darkened root gives way to base colour, the dark bar
    // peaks at 72%, and the fringe colour sits right at the tip.
    QLinearGradient g(0, -h, 0, 0);
    g.setColorAt(0.0, base.darker(112));
    g.setColorAt(0.5, base);
    g.setColorAt(0.62, Mix(base, bar, 0.6));
    g.setColorAt(0.72, bar);
    g.setColorAt(0.82, Mix(base, bar, 0.3));
    g.setColorAt(0.93, base.lighter(106));
    g.setColorAt(1.0, fringe);
    p.fillPath(f, g);
    // The shaft.
    p.setPen(QPen(Alpha(bar, 0.45), 1.4));
    // The shaft stops 12% of h short of the tip, so the fringe stays unbroken.
    p.drawLine(QPointF(0, -h), QPointF(0, -h * 0.12));
    p.restore();
}

void PaintTail(QPainter& p, const FalconShapes& s)
{
    // Clipping to the tail trims the bands, edge lines and tip band, which are all drawn wider
    // than the tail on purpose, to its outline.
    p.save();
    p.setClipPath(s.tail);
    QLinearGradient g(850, 0, 1025, 0);
    g.setColorAt(0, QColor(104, 112, 126));
    g.setColorAt(0.5, QColor(86, 94, 108));
    g.setColorAt(1, QColor(56, 62, 74));
    p.fillPath(s.tail, g);
    // Dark bands across the tail, bowed with its fan.
    for (int band = 0; band < 8; ++band) {
        // Eight bands, 48 px apart, from y 1478 to 1814. Each is a crescent bowing down about 20
        // px in the middle.
        const double y = 1478 + band * 48;
        QPainterPath b;
        b.moveTo(830, y);
        b.quadTo(935, y + 20, 1040, y + 4);
        b.lineTo(1040, y + 18);
        b.quadTo(935, y + 36, 830, y + 15);
        b.closeSubpath();
        p.fillPath(b, QColor(36, 40, 50, 190));
    }
    // Feather edges, and the pale band at the tip.
    for (int i = 0; i < 5; ++i) {
        // Five feather edges starting 27 px apart. Each slants by i * 6 - 8 px from top to bottom,
        // so the edges fan outward towards the tip.
        const double x0 = 875 + i * 27;
        QPainterPath edge;
        edge.moveTo(x0, 1440);
        edge.lineTo(x0 + i * 6 - 8, 1885);
        SoftStroke(p, edge, QColor(28, 30, 38), 6, 0.3, 3);
    }
    QPainterPath tipBand;
    tipBand.moveTo(830, 1848);
    tipBand.quadTo(935, 1872, 1040, 1838);
    tipBand.lineTo(1040, 1920);
    tipBand.lineTo(830, 1920);
    tipBand.closeSubpath();
    p.fillPath(tipBand, QColor(218, 214, 204, 235));
    // Under the tail clip only the inner half of this 18 px outline shows, which darkens the rim.
    SoftStroke(p, s.tail, QColor(20, 22, 30), 18, 0.5, 4);
    p.restore();
}

// The long primaries of the folded wing, the outermost (longest) underneath.
void PaintPrimaries(QPainter& p)
{
    // Feather 0 is the outermost and longest, with its tip at (954, 1812). Each later feather ends
    // 40 px higher and 7 px further left, with narrower roots, so feather 5 ends at (919, 1612).
    // Later feathers cover earlier ones. The roots at y 1280 are hidden by the body and wing
    // painted afterwards.
    for (int i = 0; i < 6; ++i) {
        const QPointF tip(954 - 7 * i, 1812 - 40 * i);
        const double rootLeft = 805 + 12 * i;
        const double rootRight = 1040 - 10 * i;
        QPainterPath f;
        f.moveTo(rootLeft, 1280);
        f.cubicTo(rootLeft + 40, 1450, tip.x() - 30, tip.y() - 170, tip.x(), tip.y());
        f.cubicTo(tip.x() + 28, tip.y() - 200, rootRight, 1500, rootRight, 1280);
        f.closeSubpath();
        QLinearGradient g(rootLeft, 1400, rootRight, 1420);
        g.setColorAt(0.0, QColor(84, 90, 104));
        g.setColorAt(0.3, QColor(58, 62, 74));
        g.setColorAt(1.0, QColor(30, 32, 40));
        p.fillPath(f, g);
        // The pale outer edge.
        p.save();
        // The edge repeats the feather's left curve. Clipping to the feather keeps only the inner
        // half of the pale stroke.
        p.setClipPath(f);
        QPainterPath edge;
        edge.moveTo(rootLeft, 1280);
        edge.cubicTo(rootLeft + 40, 1450, tip.x() - 30, tip.y() - 170, tip.x(), tip.y());
        SoftStroke(p, edge, QColor(150, 158, 172), 8, 0.6, 3);
        p.restore();
        SoftStroke(p, f, QColor(14, 16, 22), 6, 0.5, 3);
    }
}

void PaintBreast(QPainter& p, const FalconShapes& s)
{
    p.save();
    // The whole body is filled here. The wing and hood painted later cover their parts of it.
    p.setClipPath(s.bird);
    QLinearGradient g(0, 560, 0, 1540);
    g.setColorAt(0.0, QColor(248, 245, 236));
    g.setColorAt(0.35, QColor(240, 230, 210));
    g.setColorAt(1.0, QColor(222, 200, 168));
    p.fillPath(s.bird, g);

    // Fine drops on the upper breast, bars below that bow with the
    // roundness of the breast.
    ArtworkRandom rng(0xBA22ED);
    // Rows are 21 px apart from y 780 up to 1560, and t runs from 0 to 1 down them. stagger
    // alternates 0 and 19 px by row parity. At y = 780, 780 / 21 is 37, which is odd, so that row
    // starts at x 509.
    for (double y = 780; y < 1560; y += 21) {
        const double t = (y - 780) / 780.0;
        const double stagger = (static_cast<int>(y) / 21 % 2) * 19;
        for (double x = 490 + stagger; x < 900; x += 38) {
            const double jx = x + rng.Uniform(-9, 9);
            const double jy = y + rng.Uniform(-5, 5);
            const QColor mark(54 + static_cast<int>(rng.Uniform(0, 22)), 46, 44);
            // In the top 22% of the rows, down to about y 951, marks are dots. Each is drawn with
            // probability 0.25 + 3t, for example 0.55 at t = 0.1. The dots grow with t. The jitter
            // and colour are drawn from rng before this test, so skipped dots still consume
            // values.
            if (t < 0.22) {
                if (rng.Uniform(0, 1) < 0.25 + t * 3)
                    SoftBlob(p, QPointF(jx, jy), 4 + t * 22, 8 + t * 24, mark, 0.85);
                continue;
            }
            const double w = rng.Uniform(20, 28) + 12 * t;
            const double h = 6 + 6 * t;
            // Bars right of x 720 tilt down to the right and bars left of it tilt the other way.
            // At jx = 900, bow is about 6.6 px, which follows the roundness of the breast.
            const double bow = (jx - 720) / 380.0 * 14;
            QPainterPath bar;
            bar.moveTo(jx - w / 2, jy - bow);
            bar.quadTo(jx, jy + h * 1.1, jx + w / 2, jy + bow);
            // The two quadratic curves bulge down by h * 1.1 and h * 0.25. The gap between them
            // makes a crescent, thick in the middle and pointed at both ends.
            bar.quadTo(jx, jy + h * 0.25, jx - w / 2, jy - bow);
            p.fillPath(bar, Alpha(mark, rng.Uniform(0.7, 0.9)));
        }
    }
    // Soft feather texture.
    for (int i = 0; i < 900; ++i) {
        // 900 short strokes, half pale and half brown, at random points over the body's bounding
        // box. The body clip removes those falling outside.
        const QPointF at(rng.Uniform(500, 960), rng.Uniform(560, 1540));
        QPainterPath tuft;
        tuft.moveTo(at);
        tuft.quadTo(at + QPointF(4, 8), at + QPointF(2, 18));
        p.setPen(QPen(rng.Uniform(0, 1) < 0.5 ? QColor(255, 255, 250, 70) : QColor(150, 130, 110, 45), 2));
        p.drawPath(tuft);
    }

    // Light from the upper left; shade under the chin, towards the back and
    // the belly, and round the edge of the body.
    QRadialGradient light(QPointF(600, 820), 700);
    // Lit up to 45% of the 700 px radius, clear after that, darkening towards the rim. The 70 px
    // outline stroke that follows shows only its inner 35 px under the clip, rounding the body's
    // edge.
    light.setColorAt(0.0, QColor(255, 252, 240, 70));
    light.setColorAt(0.45, QColor(255, 252, 240, 0));
    light.setColorAt(0.8, QColor(60, 50, 60, 60));
    light.setColorAt(1.0, QColor(40, 34, 44, 150));
    p.fillPath(s.bird, light);
    SoftStroke(p, s.bird, QColor(60, 48, 50), 70, 0.55);
    QPainterPath chin;
    chin.moveTo(575, 690);
    chin.cubicTo(620, 740, 700, 760, 800, 730);
    SoftStroke(p, chin, QColor(110, 96, 90), 40, 0.25);
    p.restore();
}

void PaintThigh(QPainter& p, const FalconShapes& s)
{
    // Shadow of the thigh on the belly.
    p.save();
    p.setClipPath(s.bird);
    // The thigh shape is shifted right and up and clipped to the body, so its shadow falls only on
    // the belly.
    p.fillPath(s.thigh.translated(14, -8), QColor(70, 54, 50, 60));
    p.restore();

    p.save();
    // Bars on 17 px rows alternate a 14 px offset by row parity. Together with the shade and
    // outline, they are trimmed to the thigh by this clip.
    p.setClipPath(s.thigh);
    QLinearGradient g(640, 1340, 830, 1570);
    g.setColorAt(0, QColor(236, 220, 192));
    g.setColorAt(1, QColor(196, 170, 138));
    p.fillPath(s.thigh, g);
    ArtworkRandom rng(0x7416);
    for (double y = 1352; y < 1580; y += 17) {
        for (double x = 630 + (static_cast<int>(y) / 17 % 2) * 14; x < 860; x += 29) {
            const double jx = x + rng.Uniform(-5, 5);
            QPainterPath bar;
            bar.moveTo(jx - 12, y);
            bar.quadTo(jx, y + 9, jx + 12, y + 2);
            bar.quadTo(jx, y + 4, jx - 12, y);
            p.fillPath(bar, QColor(62, 52, 48, 200));
        }
    }
    QRadialGradient shade(QPointF(700, 1410), 230);
    shade.setColorAt(0.0, QColor(255, 250, 240, 40));
    shade.setColorAt(0.55, QColor(0, 0, 0, 0));
    shade.setColorAt(1.0, QColor(40, 30, 30, 120));
    p.fillPath(s.thigh, shade);
    SoftStroke(p, s.thigh, QColor(70, 56, 50), 24, 0.5, 4);
    p.restore();
}

void PaintWing(QPainter& p, const FalconShapes& s)
{
    // These three colours feed every covert. Only the covert base varies, mixed towards a paler
    // slate at random.
    const QColor slate(88, 100, 120);
    const QColor bar(46, 52, 66);
    const QColor fringe(150, 162, 178);

    // The back behind the wing is slate too, where it shows past the wing.
    QPainterPath behind;
    // A polygon covering everything behind the wing's front edge. Intersected with the body, it
    // gives the mantle, the slate back seen past the wing.
    behind.moveTo(790, 600);
    behind.lineTo(1120, 600);
    behind.lineTo(1120, 1600);
    behind.lineTo(900, 1600);
    behind.lineTo(820, 1340);
    behind.closeSubpath();
    const QPainterPath mantle = s.bird.intersected(behind);
    QLinearGradient back(800, 700, 1040, 1000);
    back.setColorAt(0, QColor(78, 88, 106));
    back.setColorAt(1, QColor(40, 46, 58));
    p.fillPath(mantle, back);

    // The folded wing shades the flank beside it.
    p.save();
    // The 60 px stroke along the wing outline is clipped to the body, not the wing. It darkens the
    // flank next to the wing as well as the wing's own rim, and the wing fill then covers the
    // inner half.
    p.setClipPath(s.bird);
    SoftStroke(p, s.wing, QColor(40, 32, 40), 60, 0.45);
    p.restore();

    p.save();
    p.setClipPath(s.wing);
    p.fillPath(s.wing, QColor(60, 68, 82));

    // Coverts, scapulars and tertials in overlapping rows, lowest first so
    // each row lies over the one below it. They grow and lean back down the wing.
    ArtworkRandom rng(0xC0BE27);
    // Thirty rows from y 1440 up to 620, 28 px apart. A covert's root lies above its tip, so each
    // later, higher row covers the roots of the row below and leaves that row's bars and fringes
    // showing. At y 1440, t = 1 and coverts are 96 by 112 px. At y 620, t = 0 and they are 46 by
    // 52 px.
    for (double y = 1440; y >= 620; y -= 28) {
        const double t = (y - 620) / 820.0;
        const double w = 46 + 50 * t;
        const double h = 52 + 60 * t;
        const double stagger = (static_cast<int>(y) / 28 % 2) * w * 0.5;
        // Coverts sit 0.85 widths apart, so neighbours overlap by 15%. Alternate rows shift by
        // half a width.
        for (double x = 730 + stagger; x < 1100; x += w * 0.85) {
            // The mix fraction can fall below 0, lower down the wing. Mix clamps it, so those
            // coverts come out as plain slate.
            const QColor base = Mix(slate, QColor(116, 128, 146), rng.Uniform(-0.1, 0.6) - 0.2 * t);
            const double size = rng.Uniform(0.85, 1.15);
            PaintCovert(p, QPointF(x + rng.Uniform(-8, 8), y + rng.Uniform(-8, 8)), w * size, h * size,
                        rng.Uniform(-10, 6) - 6 * t, base, bar, fringe);
        }
    }

    // Roundness of the folded wing: lit at the shoulder, dark at the back.
    QLinearGradient shade(760, 700, 1060, 1300);
    // Light at the shoulder, clear by 35% of the way, then dark towards the back.
    shade.setColorAt(0.0, QColor(230, 236, 246, 80));
    shade.setColorAt(0.35, QColor(0, 0, 0, 0));
    shade.setColorAt(1.0, QColor(10, 12, 20, 130));
    p.fillPath(s.wing, shade);
    SoftStroke(p, s.wing, QColor(16, 18, 26), 40, 0.6);
    p.restore();
}

void PaintHood(QPainter& p, const FalconShapes& s)
{
    p.save();
    // The hood gradient, tufts and sheen are all clipped to the hood outline.
    p.setClipPath(s.hood);
    QLinearGradient hood(620, 380, 880, 720);
    hood.setColorAt(0.0, QColor(70, 78, 94));
    hood.setColorAt(0.35, QColor(44, 48, 60));
    hood.setColorAt(1.0, QColor(26, 28, 36));
    p.fillPath(s.hood, hood);

    // Fine feathering over the hood.
    ArtworkRandom rng(0x400D);
    // 700 short diagonal strokes over the hood's bounding box, alternating pale and dark at
    // random. The clip keeps only those on the hood.
    for (int i = 0; i < 700; ++i) {
        const QPointF at(rng.Uniform(570, 950), rng.Uniform(350, 750));
        QPainterPath tuft;
        tuft.moveTo(at);
        tuft.quadTo(at + QPointF(6, 3), at + QPointF(10, 9));
        p.setPen(QPen(rng.Uniform(0, 1) < 0.5 ? QColor(110, 122, 144, 55) : QColor(8, 10, 16, 60), 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tuft);
    }
    // Sheen on the crown, and the soft edge where the hood meets the cheek.
    QRadialGradient sheen(QPointF(700, 410), 170);
    sheen.setColorAt(0, QColor(190, 205, 228, 80));
    sheen.setColorAt(1, QColor(190, 205, 228, 0));
    p.fillPath(s.hood, sheen);
    p.restore();

    p.save();
    // The hood edge is softened only where it lies on the body, not where it meets the sky.
    p.setClipPath(s.bird);
    SoftStroke(p, s.hood, QColor(40, 44, 56), 8, 0.6, 3);
    p.restore();
}

// A dark iris in a bare yellow ring, under the shadow of the brow.
void PaintEye(QPainter& p, QPointF e)
{
    // A flattened dark blob 26 px above the eye's centre forms the brow shadow.
    SoftBlob(p, e + QPointF(4, -26), 60, 28, QColor(10, 12, 16), 0.5);

    // With no pen, each ellipse is filled only. Each is drawn smaller than the one before it and
    // centred on e, so it leaves a ring of the larger one visible. The two white dots are
    // catchlights.
    p.setPen(Qt::NoPen);
    QRadialGradient ring(e + QPointF(-8, -8), 52);
    ring.setColorAt(0.5, QColor(250, 214, 84));
    ring.setColorAt(1.0, QColor(206, 150, 34));
    p.setBrush(ring);
    p.drawEllipse(e, 45, 42);
    p.setBrush(QColor(120, 80, 30, 120));
    p.drawEllipse(e, 35, 34);
    QRadialGradient iris(e + QPointF(-6, -6), 36);
    iris.setColorAt(0, QColor(66, 42, 28));
    iris.setColorAt(0.6, QColor(24, 16, 12));
    iris.setColorAt(1, QColor(6, 5, 5));
    p.setBrush(iris);
    p.drawEllipse(e, 31, 30);
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawEllipse(e + QPointF(-11, -12), 8, 6);
    p.setBrush(QColor(255, 255, 255, 90));
    p.drawEllipse(e + QPointF(13, 12), 4, 3);
}

// Cere with its nostril, then the beak over it.
void PaintBeak(QPainter& p, const FalconShapes& s)
{
    // The nostril is two ellipses laid over the cere: a dark hole with a small lighter centre.
    p.setPen(Qt::NoPen);
    QLinearGradient cere(570, 460, 610, 570);
    cere.setColorAt(0, QColor(252, 216, 86));
    cere.setColorAt(1, QColor(210, 156, 36));
    p.fillPath(s.cere, cere);
    p.setBrush(QColor(30, 22, 16));
    p.drawEllipse(QPointF(597, 503), 7, 8);
    p.setBrush(QColor(150, 110, 40));
    p.drawEllipse(QPointF(597, 504), 2.5, 3);

    // The lower mandible is filled before the upper beak, so the beak overlaps it at the gape.
    // Both outlines are drawn afterwards with the dark 3 px pen, so neither outline is covered.
    QLinearGradient lower(548, 570, 596, 600);
    lower.setColorAt(0, QColor(120, 126, 138));
    lower.setColorAt(1, QColor(196, 176, 110));
    p.fillPath(s.lowerMandible, lower);
    QLinearGradient beak(585, 470, 512, 615);
    beak.setColorAt(0.0, QColor(168, 178, 194));
    beak.setColorAt(0.45, QColor(112, 120, 138));
    beak.setColorAt(0.8, QColor(42, 44, 52));
    beak.setColorAt(1.0, QColor(16, 16, 20));
    p.fillPath(s.beak, beak);
    p.setPen(QPen(QColor(18, 18, 24, 210), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(s.beak);
    p.drawPath(s.lowerMandible);
    QPainterPath highlight;
    highlight.moveTo(576, 478);
    highlight.cubicTo(554, 474, 530, 492, 521, 526);
    // The highlight follows the top curve of the beak towards its tip.
    SoftStroke(p, highlight, QColor(235, 240, 248), 9, 0.7, 3);
}

void PaintHead(QPainter& p, const FalconShapes& s)
{
    // The eye and beak go after the hood, so they sit on top of the dark feathering.
    PaintHood(p, s);
    PaintEye(p, s.eye);
    PaintBeak(p, s);
}

QPainterPath BranchPath()
{
    // The band starts 20 px left of the canvas and ends at x 1510, past the right edge at 1488, so
    // neither end shows. It is about 153 px thick on the left and 134 px on the right, and slopes
    // up towards the right.
    QPainterPath branch;
    branch.moveTo(-20, 1622);
    branch.cubicTo(300, 1600, 600, 1570, 900, 1545);
    branch.cubicTo(1100, 1528, 1300, 1498, 1510, 1462);
    branch.lineTo(1510, 1596);
    branch.cubicTo(1300, 1630, 1100, 1660, 900, 1678);
    branch.cubicTo(600, 1700, 300, 1735, -20, 1775);
    branch.closeSubpath();
    return branch;
}

// A broken side twig with a fork.
QPainterPath TwigPath()
{
    // A side twig and a fork are built as two closed shapes and joined with united, so that
    // filling and outlining treat them as one.
    QPainterPath twig;
    twig.moveTo(1138, 1540);
    twig.cubicTo(1210, 1450, 1320, 1330, 1432, 1242);
    twig.lineTo(1440, 1238);
    twig.lineTo(1446, 1252);
    twig.lineTo(1441, 1258);
    twig.cubicTo(1340, 1350, 1250, 1460, 1196, 1548);
    twig.closeSubpath();
    QPainterPath fork;
    fork.moveTo(1318, 1350);
    fork.cubicTo(1350, 1346, 1390, 1360, 1430, 1384);
    fork.lineTo(1426, 1394);
    fork.cubicTo(1390, 1378, 1350, 1370, 1308, 1372);
    fork.closeSubpath();
    return twig.united(fork);
}

// The twig, with light on its upper side.
void PaintTwig(QPainter& p, const QPainterPath& twig)
{
    // The gradient axis is only about 40 px long. Qt's default pad spread holds the end colours
    // beyond it, so the upper-left side of the twig is pale and the lower-right side dark.
    QLinearGradient tg(1262, 1388, 1290, 1416);
    tg.setColorAt(0, QColor(176, 160, 140));
    tg.setColorAt(0.5, QColor(112, 96, 82));
    tg.setColorAt(1, QColor(60, 50, 42));
    p.fillPath(twig, tg);
    p.save();
    // IntersectClip narrows the clip already set by PaintBranch instead of replacing it. The
    // outline stays inside the twig and still outside the bird.
    p.setClipPath(twig, Qt::IntersectClip);
    SoftStroke(p, twig, QColor(30, 24, 20), 10, 0.5, 3);
    p.restore();
}

// Weathered grain and cracks along the branch.
void PaintBarkGrain(QPainter& p)
{
    // A fixed seed keeps the grain identical on each run.
    ArtworkRandom rng(0xB2A4C4);
    for (int i = 0; i < 420; ++i) {
        const double x = rng.Uniform(-80, 1500);
        const double off = rng.Uniform(-0.05, 1.05);
        const double slope = 0.105;
        // With a slope of 0.105, the lines follow the branch's top edge, which drops about 160 px
        // over 1530 px. off spreads them across the roughly 140 px band and a little beyond, where
        // the branch clip trims them.
        const double y = 1622 - x * slope + off * 140;
        const double len = rng.Uniform(50, 240);
        // r picks the colour: 55% are dark cracks at alpha 0.5, 30% pale grain and 15% a
        // grey-green, both at 0.3.
        const double r = rng.Uniform(0, 1);
        const QColor c = r < 0.55 ? QColor(36, 28, 22) : (r < 0.85 ? QColor(206, 192, 172) : QColor(110, 120, 90));
        const double a = r < 0.55 ? 0.5 : 0.3;
        QPainterPath line;
        line.moveTo(x, y);
        line.quadTo(x + len / 2, y - len * slope / 2 + rng.Uniform(-5, 5), x + len, y - len * slope);
        SoftStroke(p, line, c, rng.Uniform(2, 6), a, 2);
    }
}

// A dead branch across the picture, and a broken side twig.
void PaintBranch(QPainter& p, const QPainterPath& keepClear)
{
    const QPainterPath branch = BranchPath();
    const QPainterPath twig = TwigPath();

    // The clip covers everything from y 1200 downwards, minus the body and thigh. The twig and
    // branch therefore pass behind the bird while the feet, painted later, stay in front.
    QPainterPath clip;
    clip.addRect(QRectF(-50, 1200, W + 100, H));
    clip = clip.subtracted(keepClear);

    p.save();
    p.setClipPath(clip);
    PaintTwig(p, twig);

    // The branch is first filled black and then with the opaque gradient. Only the anti-aliased
    // rim keeps a trace of the black.
    p.fillPath(branch, Qt::black);
    QLinearGradient g(0, 1500, 0, 1760);
    g.setColorAt(0.0, QColor(178, 164, 146));
    g.setColorAt(0.25, QColor(128, 112, 96));
    g.setColorAt(0.6, QColor(88, 74, 62));
    g.setColorAt(1.0, QColor(44, 36, 30));
    p.save();
    // The second save narrows the clip to the branch for the gradient, grain, knot and outline.
    // The two restores unwind in reverse order.
    p.setClipPath(branch, Qt::IntersectClip);
    p.fillPath(branch, g);
    PaintBarkGrain(p);
    // A knot.
    SoftBlob(p, QPointF(330, 1668), 46, 22, QColor(40, 30, 24), 0.7);
    SoftBlob(p, QPointF(326, 1662), 26, 11, QColor(190, 176, 156), 0.6);
    SoftStroke(p, branch, QColor(20, 16, 12), 30, 0.35, 4);
    p.restore();
    p.restore();
}

void PaintFeet(QPainter& p)
{
    // The feet are drawn last before the vignette, with no clip, so they lie over both the branch
    // and the belly.
    const QColor skin(238, 192, 58);
    const QColor skinDark(170, 122, 28);

    // Shadow of the feet and belly on the bark.
    SoftBlob(p, QPointF(760, 1590), 150, 34, QColor(20, 14, 10), 0.45);

    struct Toe {
        QPointF from, ctrl, to;
        double width;
    };
    // Each toe is a quadratic curve from its base to its tip. width is the stroke width of the
    // skin.
    const Toe toes[] = {
        // left foot: outer, middle and inner toe fanning over the bark
        {{690, 1552}, {652, 1562}, {640, 1596}, 19},
        {{708, 1556}, {694, 1586}, {698, 1618}, 21},
        {{728, 1554}, {748, 1574}, {748, 1606}, 18},
        // right foot, half behind the left
        {{792, 1548}, {778, 1570}, {784, 1600}, 18},
        {{810, 1546}, {830, 1562}, {832, 1594}, 17},
    };
    for (const Toe& t : toes) {
        QPainterPath toe;
        toe.moveTo(t.from);
        toe.quadTo(t.ctrl, t.to);
        p.setBrush(Qt::NoBrush);
        // A dark stroke 6 px wider goes under the skin stroke, leaving a 3 px dark rim on each
        // side. The highlight is the same curve moved 3 px up and to the left.
        p.setPen(QPen(skinDark, t.width + 6, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(toe);
        p.setPen(QPen(skin, t.width, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(toe);
        SoftStroke(p, toe.translated(-3, -3), QColor(255, 240, 170), 6, 0.7, 3);
        // Scales across the toe.
        for (double k = 0.2; k < 0.9; k += 0.16) {
            // For k = 0.2, 0.36, 0.52, 0.68 and 0.84, a is the point on the curve and d its
            // tangent. A line along the unit normal n, spanning 90% of the toe width, draws one
            // scale across the toe.
            const QPointF a = t.from * (1 - k) * (1 - k) + t.ctrl * 2 * k * (1 - k) + t.to * k * k;
            const QPointF d = (t.ctrl - t.from) * 2 * (1 - k) + (t.to - t.ctrl) * 2 * k;
            const double len = std::hypot(d.x(), d.y());
            const QPointF n(-d.y() / len, d.x() / len);
            p.setPen(QPen(Alpha(skinDark, 0.6), 1.6));
            p.drawLine(a + n * (t.width * 0.45), a - n * (t.width * 0.45));
        }
        // The talon hooks into the bark.
        const QPointF d = t.to - t.ctrl;
        const double len = std::hypot(d.x(), d.y());
        const QPointF u(d.x() / len, d.y() / len);
        const QPointF n(-u.y(), u.x());
        QPainterPath claw;
        claw.moveTo(t.to + n * 8);
        claw.quadTo(t.to + u * 26 + n * 4, t.to + u * 20 - n * 16);
        claw.quadTo(t.to + u * 10, t.to - n * 8);
        claw.closeSubpath();
        p.setPen(Qt::NoPen);
        p.fillPath(claw, QColor(22, 20, 22));
    }
}

} // namespace

QImage PaintFalcon()
{
    // Painting order is sky, clouds, hills, tail, primaries, breast, thigh, wing, head, branch,
    // feet, then the vignette. Each layer covers the ones before it.
    QImage image(FalconWidth, FalconHeight, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    PaintSky(p);
    PaintClouds(p);
    PaintHills(p);

    // The tail and the wing tips hang behind the branch; the belly and the
    // feet are in front of it.
    const FalconShapes s = MakeShapes();
    PaintTail(p, s);
    PaintPrimaries(p);
    PaintBreast(p, s);
    PaintThigh(p, s);
    PaintWing(p, s);
    PaintHead(p, s);
    // The branch is kept clear of the body and thigh, which leaves it behind them. Meanwhile the
    // tail and primaries, painted earlier, are covered by it.
    PaintBranch(p, s.bird.united(s.thigh));
    PaintFeet(p);

    // The lens darkens the corners a little.
    QRadialGradient vignette(QPointF(W * 0.5, H * 0.45), H * 0.75);
    // Centred at (744, 892.8) with a radius of 1488. It is clear out to 892.8 px and reaches alpha
    // 70 at 1488. A bottom corner about 1320 px away gets roughly alpha 50.
    vignette.setColorAt(0.0, QColor(0, 0, 0, 0));
    vignette.setColorAt(0.6, QColor(0, 0, 0, 0));
    vignette.setColorAt(1.0, QColor(0, 10, 30, 70));
    p.fillRect(QRectF(0, 0, W, H), vignette);
    // end finishes painting before the image is handed out.
    p.end();
    return image;
}

std::vector<std::uint8_t> FalconPixels()
{
    // Scanlines of a QImage may be padded. Rows are therefore copied one at a time into a tightly
    // packed buffer of width * 3 bytes per row.
    const QImage image = PaintFalcon().convertToFormat(QImage::Format_RGB888);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(FalconWidth) * FalconHeight * 3);
    for (int y = 0; y < FalconHeight; ++y) {
        const uchar* src = image.constScanLine(y);
        std::uint8_t* dst = pixels.data() + static_cast<std::size_t>(y) * FalconWidth * 3;
        for (int x = 0; x < FalconWidth; ++x) {
            // Luminance grain, as on film: it keeps the large smooth areas
            // from looking flat and from banding when scaled down.
            const double grain = GrainAt(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), 1) * 3.0;
            for (int c = 0; c < 3; ++c) {
                const double v = src[x * 3 + c] + grain;
                // Values are rounded and then clamped. For example, 254 plus a grain of 2.6 is
                // 256.6, which rounds to 257 and is clamped to 255.
                dst[x * 3 + c] = static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
            }
        }
    }
    return pixels;
}

std::vector<std::uint8_t> FalconJpeg()
{
    const std::vector<std::uint8_t> pixels = FalconPixels();
    // The packed RGB buffer is passed with the canvas size and FalconJpegQuality of 85.
    return EncodeJpeg(pixels.data(), FalconWidth, FalconHeight, JpegEncodeOptions{FalconJpegQuality, false, false});
}
