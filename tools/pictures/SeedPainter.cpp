// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/pictures/SeedPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRect>
#include <QTransform>

#include "tools/pictures/DemoRandom.h"
#include "tools/pictures/SeedLooks.h"

namespace {

constexpr double Pi = std::numbers::pi;

// One seed as drawn: the look with this seed's own variation applied.
struct Instance {
    // Points into the look passed to MakeInstance, so the look must outlive this instance.
    // PaintSeed keeps both for one call only.
    const SeedLook* look = nullptr;
    double length = 0; ///< mm
    double width = 0;  ///< mm
    // Signed: MakeInstance picks the sign at random, so kidney-shaped seeds curve either way. At
    // adds it times (1 - u²), so the middle moves by the full amount and the two ends stay on the
    // axis.
    double bend = 0;   ///< mm the middle is lifted
    QColor body;
    QColor mark;
    QColor scar;
    // Amplitude and phase of the 2nd, 3rd and 4th harmonics that Lump sums into the outline's
    // wobble.
    double lumpAmp[3] = {};
    double lumpPhase[3] = {};
    // Chooses one face per seed. PaintCrease draws only when this is true, while PaintGerm and the
    // maize germ face draw only when it is false, so a seed with both marks shows just one of
    // them.
    bool backUp = false; ///< the belly (crease, germ-less) side faces up
    // Gates PaintHilum and PaintGlumes. MakeInstance sets it with a 0.6 chance, against 0.5 for
    // backUp.
    bool scarUp = false; ///< the hilum faces up
    // PaintSeed starts a second DemoRandom from this for appendages and marks. The caller's stream
    // therefore moves only through MakeInstance's draws, however many draws the marks take.
    std::uint64_t markSeed = 0;
};

// Converts to HSV, adds `hue` in degrees, multiplies saturation and value, and clamps both to [0,
// 1]. For example, value 0.9 times 1.2 becomes 1.0, not 1.08.
QColor Shifted(const Rgb& rgb, double hue, double sat, double value)
{
    QColor c(rgb.r, rgb.g, rgb.b);
    float h = 0, s = 0, v = 0, a = 0;
    c.getHsvF(&h, &s, &v, &a);
    // Qt reports hue -1 for achromatic colours (greys). It is read as 0 here, so the shift still
    // starts inside the range.
    double hh = (h < 0 ? 0.0 : h) + hue / 360.0;
    // Wraps the hue into [0, 1). For example, 0.98 + 10/360 ≈ 1.008 becomes 0.008, and -0.01
    // becomes 0.99.
    hh -= std::floor(hh);
    return QColor::fromHsvF(static_cast<float>(hh), static_cast<float>(std::clamp(s * sat, 0.0, 1.0)),
                            static_cast<float>(std::clamp(v * value, 0.0, 1.0)));
}

// Clamps so callers can pass computed or random alphas without checking the range themselves.
QColor WithAlpha(QColor c, int alpha)
{
    c.setAlpha(std::clamp(alpha, 0, 255));
    return c;
}

// The draws from `random` come in a fixed order: size, width, bend, hue/sat/value, lumps, faces,
// mark seed. One size factor scales length and width together, and the width takes a further small
// spread so proportions vary. The same hue, saturation and value shift goes to body and mark, so
// the two colours stay in step.
Instance MakeInstance(const SeedLook& look, DemoRandom& random)
{
    Instance in;
    in.look = &look;
    const double size = 1.0 + random.Spread(look.sizeSpread);
    in.length = look.length * size;
    in.width = look.width * size * (1.0 + random.Spread(0.05));
    // Bend in mm is the look's fraction of the width, a random sign, and a factor from Range(0.6,
    // 1.2). For a common bean, 0.16 × 7.8 mm gives 1.248 mm before sign and factor.
    in.bend = look.bend * in.width * (random.Chance(0.5) ? 1.0 : -1.0) * random.Range(0.6, 1.2);
    const double hue = random.Spread(look.hueSpread);
    const double sat = 1.0 + random.Spread(look.satSpread);
    const double value = 1.0 + random.Spread(look.valueSpread);
    in.body = Shifted(look.body, hue, sat, value);
    in.mark = Shifted(look.mark, hue, sat, value);
    // An own scar colour is used as given, without this seed's colour shift. Otherwise the hilum
    // takes the shifted mark colour.
    in.scar = look.ownScar ? QColor(look.scar.r, look.scar.g, look.scar.b) : in.mark;
    for (int i = 0; i < 3; ++i) {
        in.lumpAmp[i] = random.Range(0.3, 1.0);
        in.lumpPhase[i] = random.Range(0, 2 * Pi);
    }
    in.backUp = random.Chance(0.5);
    in.scarUp = random.Chance(0.6);
    // Drawn last, after every other draw of this instance.
    in.markSeed = random.Next();
    return in;
}

// Half width, in units of width / 2, at u in [-1, 1] along the seed.
double HalfWidth(const SeedLook& k, double u)
{
    // |u| is clamped to 1, and the max below keeps the base at or above zero. Callers that reach
    // past the tips, such as PaintFacets with u = ±1.05, get zero width instead of a power of a
    // negative number.
    const double a = std::min(std::abs(u), 1.0);
    const double q = u >= 0 ? k.headQ : k.tailQ;
    const double p = u >= 0 ? k.headPower : k.tailPower;
    // Worked case, wheat (headQ 0.55, headPower 2, taper 0.08) at u = 0.5: (1 - 0.25)^0.55 ≈
    // 0.854, times 1.04 ≈ 0.888. At u = 0 the result is always 1.
    return std::pow(std::max(0.0, 1.0 - std::pow(a, p)), q) * (1.0 + k.taper * u);
}

// A point on the seed: u along it (-1 tail .. 1 head), v across (-1 .. 1 edge to edge).
QPointF At(const Instance& in, double u, double v)
{
    // x runs from -L/2 at the tail to +L/2 at the head. For y, v scales the local half width, and
    // the bend offset bows the v = 0 midline. For example, L = 10 and u = 0.5 give x = 2.5.
    return {0.5 * in.length * u, v * 0.5 * in.width * HalfWidth(*in.look, u) + in.bend * (1 - u * u)};
}

double Lump(const Instance& in, double theta)
{
    // The lowest harmonic is 2, so the wobble never shifts the whole seed sideways. Higher
    // harmonics get smaller weights.
    static constexpr int Harmonics[3] = {2, 3, 4};
    static constexpr double Weights[3] = {1.0, 0.7, 0.4};
    double sum = 0;
    for (int i = 0; i < 3; ++i)
        sum += Weights[i] * in.lumpAmp[i] * std::sin(Harmonics[i] * theta + in.lumpPhase[i]);
    // With amplitudes at most 1, |sum| ≤ 2.1. Dividing by 1.4 keeps the radius factor within 1 ±
    // 1.5·lumps. For oil radish, lumps 0.13 allows ±0.195.
    return 1.0 + in.look->lumps * sum / 1.4;
}

QPainterPath Outline(const Instance& in)
{
    // u = cos θ below puts more samples near the ends, where the profile bends fastest.
    constexpr int Points = 144;
    QPolygonF polygon;
    polygon.reserve(Points);
    for (int i = 0; i < Points; ++i) {
        const double theta = 2 * Pi * i / Points;
        QPointF p;
        if (in.look->shape == SeedShape::RamHead) {
            // A lumpy ball with a beak at the upper right and the hollow under it.
            auto bump = [theta](double at, double spread) {
                // remainder wraps the angle difference into [-π, π], so a bump near θ = 0 does not
                // break where θ wraps at 2π.
                double d = std::remainder(theta - at, 2 * Pi);
                return std::exp(-(d * d) / (spread * spread));
            };
            // A bump of +0.3 at θ = 0.55 forms the beak, -0.13 at θ = 1.1 forms the hollow, and
            // +0.05 at θ = 2.6 swells the back. Traced: r ≈ 1.23 at θ = 0.55 and r ≈ 0.73 at θ =
            // 1.1.
            const double r = 0.9 + 0.06 * std::cos(2 * theta) + 0.3 * bump(0.55, 0.2) - 0.13 * bump(1.1, 0.25)
                + 0.05 * bump(2.6, 0.5);
            p = {0.5 * in.length * r * std::cos(theta), 0.5 * in.width * r * std::sin(theta)};
        } else {
            const double u = std::cos(theta);
            // The sign of sin θ picks the upper or lower edge. At θ = 0 and π the half width is
            // zero, so the choice there does not matter.
            p = At(in, u, std::sin(theta) >= 0 ? 1.0 : -1.0);
        }
        // Scales the point about the origin, so the bend offset wobbles with the edge.
        polygon.append(p * Lump(in, theta));
    }
    QPainterPath path;
    path.addPolygon(polygon);
    path.closeSubpath();
    return path;
}

// A polyline at constant v from u0 to u1 in steps + 1 points. It follows the profile and the bend,
// so lines curve with the seed and stay inside it.
QPainterPath Line(const Instance& in, double v, double u0, double u1, int steps = 28)
{
    QPainterPath path;
    for (int i = 0; i <= steps; ++i) {
        const double u = u0 + (u1 - u0) * i / steps;
        const QPointF p = At(in, u, v);
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    return path;
}

QPen Pen(const QColor& colour, double width)
{
    QPen pen(colour, width);
    // Round caps give short strokes such as hairs and dashes soft ends.
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void FillEllipse(QPainter& p, const QPointF& centre, double rx, double ry, const QColor& colour, double angle = 0)
{
    // save and restore leave the caller's transform, pen and brush as they were. The angle is in
    // degrees about the centre.
    p.save();
    p.translate(centre);
    p.rotate(angle);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QPointF(0, 0), rx, ry);
    p.restore();
}

void SoftEllipse(QPainter& p, const QPointF& centre, double rx, double ry, const QColor& colour)
{
    p.save();
    p.translate(centre);
    // Squashes a circular gradient by ry/rx, so the fade follows the ellipse. For example, rx 2
    // and ry 1 turn a circle of radius 2 into a 2 × 1 ellipse. rx must not be zero.
    p.scale(1.0, ry / rx);
    QRadialGradient g(QPointF(0, 0), rx);
    g.setColorAt(0, colour);
    // Half the colour's own alpha at 0.6 of the radius, so a colour of alpha 150 fades to 75 there
    // and reaches 0 at the rim.
    g.setColorAt(0.6, WithAlpha(colour, colour.alpha() / 2));
    g.setColorAt(1, WithAlpha(colour, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(0, 0), rx, rx);
    p.restore();
}

// What sticks out beyond the outline, drawn under the body.
void PaintAppendages(QPainter& p, const Instance& in, DemoRandom& r)
{
    // Drawn before the body fill, so the body covers the inner part and only what lies beyond the
    // outline remains.
    const auto marks = in.look->marks;
    const double L = in.length;
    const double W = in.width;
    if (marks & MarkBrush) {
        const QColor hair = WithAlpha(in.body.lighter(118), 210);
        // Eleven hairs start 3% of the length inside the head tip and fan out around the +x
        // direction.
        const QPointF tip = At(in, 1.0, 0.0) - QPointF(0.03 * L, 0);
        for (int i = 0; i < 11; ++i) {
            const double a = r.Spread(0.9);
            const double len = r.Range(0.05, 0.1) * L;
            p.setPen(Pen(hair, 0.012 * L));
            p.drawLine(tip, tip + QPointF(std::cos(a) * len, std::sin(a) * len));
        }
    }
    if (marks & MarkStub) {
        p.setPen(Qt::NoPen);
        p.setBrush(in.mark.darker(125));
        // A box from -0.58 L to -0.44 L, reaching past the tail tip at -0.5 L.
        p.drawRoundedRect(QRectF(-0.58 * L, -0.05 * W, 0.14 * L, 0.1 * W), 0.03 * W, 0.03 * W);
    }
}

void PaintWrinkles(QPainter& p, const Instance& in, DemoRandom& r)
{
    const double W = in.width;
    // Six wrinkles start in the tail half. Each is capped at u = 0.85, so it stops before the head
    // point.
    for (int i = 0; i < 6; ++i) {
        const double v = r.Range(-0.75, 0.75);
        const double u0 = r.Range(-0.8, -0.2);
        const double u1 = u0 + r.Range(0.4, 1.0);
        QPainterPath path = Line(in, v, u0, std::min(u1, 0.85), 16);
        p.setPen(Pen(WithAlpha(in.body.darker(150), 60), 0.03 * W));
        p.drawPath(path);
    }
}

void PaintHuskLines(QPainter& p, const Instance& in, DemoRandom& r)
{
    const double W = in.width;
    // Five nerves. The middle one is darker (alpha 150 against 110), and v is compared before the
    // jitter, so that test is exact. Each nerve gets a lighter companion 0.09 to one side as its
    // lit edge.
    for (double v : {-0.66, -0.33, 0.0, 0.33, 0.66}) {
        const double vv = v + r.Spread(0.05);
        p.setPen(Pen(WithAlpha(in.mark, v == 0.0 ? 150 : 110), 0.035 * W));
        p.drawPath(Line(in, vv, -0.9, 0.93));
        p.setPen(Pen(WithAlpha(in.body.lighter(125), 70), 0.03 * W));
        p.drawPath(Line(in, vv + 0.09, -0.85, 0.9));
    }
}

// Draws nothing from the random stream, so the marks after it keep their place in it.
void PaintRidges(QPainter& p, const Instance& in, DemoRandom& /*r*/)
{
    const double W = in.width;
    for (double v : {-0.55, 0.0, 0.55}) {
        p.setPen(Pen(WithAlpha(in.mark, 120), 0.04 * W));
        p.drawPath(Line(in, v, -0.95, 0.9));
        p.setPen(Pen(WithAlpha(QColor(255, 255, 255), 90), 0.04 * W));
        p.drawPath(Line(in, v + 0.1, -0.9, 0.88));
    }
}

void PaintRibs(QPainter& p, const Instance& in, DemoRandom& /*r*/)
{
    const double W = in.width;
    for (double v : {-0.78, -0.47, -0.16, 0.16, 0.47, 0.78}) {
        p.setPen(Pen(WithAlpha(in.mark, 140), 0.05 * W));
        p.drawPath(Line(in, v, -0.98, 0.98));
        p.setPen(Pen(WithAlpha(in.body.lighter(125), 70), 0.05 * W));
        p.drawPath(Line(in, v + 0.13, -0.95, 0.95));
    }
}

void PaintStripes(QPainter& p, const Instance& in, DemoRandom& r)
{
    const double W = in.width;
    for (double v : {-0.86, -0.56, -0.22, 0.22, 0.56, 0.86}) {
        // Only the outer pair (±0.86) counts as edge stripes, and those get wider, more opaque
        // pens.
        const bool edge = std::abs(v) > 0.7;
        const double vv = v + r.Spread(0.05);
        const double w = (edge ? r.Range(0.06, 0.09) : r.Range(0.025, 0.05)) * W;
        p.setPen(Pen(WithAlpha(in.mark, edge ? r.Range(150, 210) : r.Range(70, 150)), w));
        double u = -0.95;
        // Each stripe is broken into dashes. Starting at u = -0.95, a run of 1.2 and a gap of 0.1
        // give one dash to 0.25, and the next dash starts at 0.35. The last dash is clipped at
        // 0.97.
        while (u < 0.95) {
            const double run = r.Range(0.5, 1.6);
            p.drawPath(Line(in, vv, u, std::min(u + run, 0.97), 16));
            u += run + r.Range(0.04, 0.15);
        }
    }
}

void PaintSpeckles(QPainter& p, const Instance& in, DemoRandom& r)
{
    const double L = in.length;
    const double W = in.width;
    // Dot size follows the larger side, so round and long seeds get dots of similar size. Dots
    // that fall off the seed are cut away by the layer's source-atop mode.
    const double big = std::max(L, W);
    for (int i = 0; i < 34; ++i) {
        const QPointF c(r.Spread(0.5) * L, r.Spread(0.5) * W);
        const double s = r.Range(0.02, 0.06) * big;
        FillEllipse(p, c, s, s * r.Range(0.6, 1.0), WithAlpha(in.mark, static_cast<int>(r.Range(120, 220))),
                    r.Range(0, 180));
    }
}

void PaintStreaks(QPainter& p, const Instance& in, DemoRandom& r)
{
    const double L = in.length;
    const double W = in.width;
    // Sixteen long blotches, turned no more than ±40° from the long axis, then ten small round
    // dots.
    for (int i = 0; i < 16; ++i) {
        const QPointF c(r.Spread(0.5) * L, r.Spread(0.5) * W);
        FillEllipse(p, c, r.Range(0.05, 0.16) * L, r.Range(0.02, 0.06) * W,
                    WithAlpha(in.mark, static_cast<int>(r.Range(150, 230))), r.Range(-40, 40));
    }
    for (int i = 0; i < 10; ++i) {
        const QPointF c(r.Spread(0.5) * L, r.Spread(0.5) * W);
        FillEllipse(p, c, r.Range(0.01, 0.03) * L, r.Range(0.01, 0.03) * L,
                    WithAlpha(in.mark, static_cast<int>(r.Range(150, 230))));
    }
}

void PaintVeins(QPainter& p, const Instance& in, DemoRandom& r)
{
    const double L = in.length;
    const double W = in.width;
    // The pen is set once, because all the veins share it.
    p.setPen(Pen(WithAlpha(in.mark, 115), 0.016 * W));
    for (int i = 0; i < 18; ++i) {
        QPointF at(r.Spread(0.5) * L, r.Spread(0.5) * W);
        double dir = r.Range(0, 2 * Pi);
        QPainterPath path(at);
        // Each vein is a random walk of six steps, each 0.09 L long, turning a little at every
        // step.
        for (int s = 0; s < 6; ++s) {
            dir += r.Spread(1.0);
            at += QPointF(std::cos(dir), std::sin(dir)) * 0.09 * L;
            path.lineTo(at);
        }
        p.drawPath(path);
    }
}

// Each dimple: shadow on the side away from the light, a lit rim toward it.
void PaintDimples(QPainter& p, const Instance& in, DemoRandom& r)
{
    const double L = in.length;
    const double W = in.width;
    for (int i = 0; i < 14; ++i) {
        const QPointF c(r.Spread(0.42) * L, r.Spread(0.42) * W);
        const double rad = r.Range(0.07, 0.14) * L;
        // The shadow is offset toward +x, +y and the lit part toward -x, -y. These offsets lie in
        // the seed's own frame and turn with it.
        SoftEllipse(p, c + QPointF(0.25 * rad, 0.25 * rad), rad, rad * r.Range(0.6, 1.0),
                    WithAlpha(in.body.darker(150), 90));
        SoftEllipse(p, c - QPointF(0.35 * rad, 0.35 * rad), 0.7 * rad, 0.5 * rad, WithAlpha(in.body.lighter(130), 70));
    }
}

void PaintFurrow(QPainter& p, const Instance& in, DemoRandom& /*r*/)
{
    const double L = in.length;
    const double W = in.width;
    // A fixed curve with no random draws. The second, lighter stroke is nudged up-left as the
    // furrow's lit lip.
    QPainterPath furrow(QPointF(0.3 * L, 0.28 * W));
    furrow.cubicTo(QPointF(0.05 * L, 0.1 * W), QPointF(-0.05 * L, -0.05 * W), QPointF(0.06 * L, -0.42 * W));
    p.setPen(Pen(WithAlpha(in.body.darker(170), 130), 0.05 * L));
    p.drawPath(furrow);
    p.setPen(Pen(WithAlpha(in.body.lighter(130), 80), 0.03 * L));
    p.drawPath(furrow.translated(-0.04 * L, -0.02 * L));
}

void PaintFacets(QPainter& p, const Instance& in, DemoRandom& /*r*/)
{
    const double L = in.length;
    const double W = in.width;
    QPainterPath face;
    // Runs from beyond the head tip to beyond the tail tip along the midline, then out to -0.6 W.
    // It covers the whole -y half, which the 55-alpha black then shades as one face.
    face.addPolygon(
        QPolygonF({At(in, 1.05, 0), At(in, -1.05, 0), QPointF(-0.6 * L, -0.6 * W), QPointF(0.6 * L, -0.6 * W)}));
    p.fillPath(face, WithAlpha(QColor(0, 0, 0), 55));
    p.setPen(Pen(WithAlpha(in.body.lighter(150), 130), 0.035 * W));
    p.drawPath(Line(in, 0.04, -0.92, 0.95));
}

// The soft starch of the crown shrinks as it dries and leaves a pale, pinched dent.
void PaintDent(QPainter& p, const Instance& in, DemoRandom& r)
{
    const double L = in.length;
    const double W = in.width;
    // The crown sits at the head end (+0.4 L). A soft pale halo goes first, then a firmer pale
    // core, then the dent's shadow and a white sheen just beside it, shifted together by the
    // random y.
    SoftEllipse(p, QPointF(0.4 * L, 0), 0.28 * L, 0.6 * W, WithAlpha(in.mark, 255));
    FillEllipse(p, QPointF(0.43 * L, 0), 0.14 * L, 0.4 * W, WithAlpha(in.mark, 190));
    const double y = r.Spread(0.05) * W;
    FillEllipse(p, QPointF(0.4 * L, y), 0.06 * L, 0.24 * W, WithAlpha(in.body.darker(140), 110));
    FillEllipse(p, QPointF(0.37 * L, y), 0.03 * L, 0.18 * W, WithAlpha(QColor(255, 255, 255), 90));
    p.setPen(Pen(WithAlpha(in.body.darker(150), 70), 0.015 * L));
    for (int i = 0; i < 4; ++i) {
        const double a = r.Range(0.3, 0.5);
        p.drawLine(QPointF(a * L, y + r.Spread(0.3) * W), QPointF((a + 0.06) * L, y + r.Spread(0.3) * W));
    }
}

void PaintKernelGerm(QPainter& p, const Instance& in, DemoRandom& /*r*/)
{
    const double L = in.length;
    const double W = in.width;
    // The dark tip cap at the tail is drawn on every kernel. The germ face is drawn only on seeds
    // with backUp false.
    FillEllipse(p, QPointF(-0.47 * L, 0), 0.08 * L, 0.16 * W, WithAlpha(in.body.darker(190), 170));
    if (!in.backUp) {
        SoftEllipse(p, QPointF(-0.1 * L, 0), 0.3 * L, 0.25 * W, WithAlpha(in.mark, 150));
        p.setPen(Pen(WithAlpha(in.body.darker(130), 70), 0.02 * W));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(-0.12 * L, 0), 0.26 * L, 0.2 * W);
    }
}

void PaintCrease(QPainter& p, const Instance& in, DemoRandom& /*r*/)
{
    if (!in.backUp)
        return;
    const double W = in.width;
    p.setPen(Pen(WithAlpha(in.mark, 200), 0.08 * W));
    // The dark groove runs along the midline. The lighter line at v = 0.2 is its lit lip.
    p.drawPath(Line(in, 0.0, -0.8, 0.88));
    p.setPen(Pen(WithAlpha(in.body.lighter(130), 80), 0.05 * W));
    p.drawPath(Line(in, 0.2, -0.78, 0.85));
}

void PaintGerm(QPainter& p, const Instance& in, DemoRandom& /*r*/)
{
    if (in.backUp)
        return;
    SoftEllipse(p, QPointF(-0.36 * in.length, 0), 0.16 * in.length, 0.26 * in.width, WithAlpha(in.mark, 150));
}

void PaintGroove(QPainter& p, const Instance& in, DemoRandom& /*r*/)
{
    p.setPen(Pen(WithAlpha(in.mark, 170), 0.07 * in.width));
    // One groove at a fixed v = 0.25, with no random draws.
    p.drawPath(Line(in, 0.25, -0.85, 0.85));
}

void PaintChalk(QPainter& p, const Instance& in, DemoRandom& /*r*/)
{
    const double L = in.length;
    const double W = in.width;
    // A chalky spot a little off centre, and a small dark spot at one tail corner.
    SoftEllipse(p, QPointF(0.05 * L, 0.1 * W), 0.2 * L, 0.3 * W, WithAlpha(in.mark, 200));
    FillEllipse(p, QPointF(-0.47 * L, -0.28 * W), 0.05 * L, 0.16 * W, WithAlpha(in.body.darker(135), 130));
}

void PaintGlumes(QPainter& p, const Instance& in, DemoRandom& /*r*/)
{
    if (!in.scarUp)
        return;
    const double L = in.length;
    const double W = in.width;
    for (double side : {-1.0, 1.0}) {
        // One glume on each side of the tail, mirrored: y and the 22° tilt both take their sign
        // from `side`. A faint white sheen on each gives it some gloss.
        FillEllipse(p, QPointF(-0.36 * L, side * 0.2 * W), 0.2 * L, 0.17 * W, WithAlpha(in.mark, 235), side * 22);
        FillEllipse(p, QPointF(-0.33 * L, side * 0.16 * W), 0.1 * L, 0.04 * W, WithAlpha(QColor(255, 255, 255), 50),
                    side * 22);
    }
}

void PaintHairs(QPainter& p, const Instance& in, DemoRandom& r)
{
    const double L = in.length;
    const double W = in.width;
    const QColor hair = WithAlpha(QColor(255, 250, 235), 70);
    for (int i = 0; i < 40; ++i) {
        const QPointF c(r.Spread(0.48) * L, r.Spread(0.45) * W);
        // Small angles keep the hairs lying roughly along the length.
        const double a = r.Spread(0.3);
        p.setPen(Pen(hair, 0.012 * L));
        p.drawLine(c, c + QPointF(std::cos(a), std::sin(a)) * 0.035 * L);
    }
}

void PaintNet(QPainter& p, const Instance& in, DemoRandom& /*r*/)
{
    const double big = std::max(in.length, in.width);
    // Dots on a hexagonal grid, spaced 9% of the larger side. Rows are 0.87 (about √3/2) apart,
    // and odd rows shift half a step. In two's complement, -1 & 1 is 1, so negative odd rows shift
    // too. A span of ±7 steps reaches ±0.63 of the larger side, past the seed's half size of 0.5.
    const double d = 0.09 * big;
    const QColor dot = WithAlpha(in.mark, 85);
    for (int row = -7; row <= 7; ++row)
        for (int col = -7; col <= 7; ++col) {
            const QPointF c((col + 0.5 * (row & 1)) * d, row * d * 0.87);
            FillEllipse(p, c, 0.024 * big, 0.024 * big, dot);
        }
}

void PaintRim(QPainter& p, const Instance& in, DemoRandom& /*r*/)
{
    QTransform inset;
    // Scaling the outline about the centre by 0.86 × 0.8 puts a ring just inside the edge. Outline
    // depends only on the instance, so it rebuilds the same shape.
    inset.scale(0.86, 0.8);
    p.setPen(Pen(WithAlpha(in.mark, 75), 0.05 * std::min(in.length, in.width)));
    p.setBrush(Qt::NoBrush);
    p.drawPath(inset.map(Outline(in)));
}

void PaintHilum(QPainter& p, const Instance& in, DemoRandom& /*r*/)
{
    if (!in.scarUp)
        return;
    const double L = in.length;
    const double W = in.width;
    // Placed on the -v side near the middle. Going through At, the scar follows the bend of a
    // kidney-shaped seed.
    const QPointF c = At(in, 0.04, -0.6);
    // Uses scar, which is the look's own scar colour when ownScar is set and the shifted mark
    // colour otherwise.
    FillEllipse(p, c, 0.14 * L, 0.065 * W, WithAlpha(in.scar, 215));
    p.setPen(Pen(WithAlpha(in.scar.darker(140), 150), 0.015 * L));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 0.14 * L, 0.065 * W);
}

void PaintHilumEnd(QPainter& p, const Instance& in, DemoRandom& /*r*/)
{
    const double L = in.length;
    const double W = in.width;
    // Drawn on every seed that has this mark, with no face test. A dark bar lies across the head
    // end, with a light slit inside it.
    FillEllipse(p, QPointF(0.45 * L, 0), 0.05 * L, 0.26 * W, WithAlpha(in.mark, 235));
    FillEllipse(p, QPointF(0.43 * L, 0), 0.012 * L, 0.2 * W, WithAlpha(in.body.lighter(140), 120));
}

void PaintHilumNotch(QPainter& p, const Instance& in, DemoRandom& /*r*/)
{
    // A small dark scar, tilted 20°, near the rim on the tail half.
    FillEllipse(p, At(in, -0.5, -0.88), 0.07 * in.length, 0.05 * in.width, WithAlpha(in.mark, 210), 20);
}

using MarkPainter = void (*)(QPainter&, const Instance&, DemoRandom&);

// Pairs one surface-mark bit with the function that paints it.
struct MarkStep {
    SeedMark mark;
    MarkPainter paint;
};

// In painting order: later marks lie over earlier ones, and each one that
// draws from the seed's random stream must keep its place in it.
constexpr MarkStep MarkSteps[] = {
    {MarkWrinkles, PaintWrinkles},
    {MarkHuskLines, PaintHuskLines},
    {MarkRidges, PaintRidges},
    {MarkRibs, PaintRibs},
    {MarkStripes, PaintStripes},
    {MarkSpeckles, PaintSpeckles},
    {MarkStreaks, PaintStreaks},
    {MarkVeins, PaintVeins},
    {MarkDimples, PaintDimples},
    {MarkFurrow, PaintFurrow},
    {MarkFacets, PaintFacets},
    {MarkDent, PaintDent},
    {MarkKernelGerm, PaintKernelGerm},
    {MarkCrease, PaintCrease},
    {MarkGerm, PaintGerm},
    {MarkGroove, PaintGroove},
    {MarkChalk, PaintChalk},
    {MarkGlumes, PaintGlumes},
    {MarkHairs, PaintHairs},
    {MarkNet, PaintNet},
    {MarkRim, PaintRim},
    {MarkHilum, PaintHilum},
    {MarkHilumEnd, PaintHilumEnd},
    {MarkHilumNotch, PaintHilumNotch},
};

void PaintMarks(QPainter& p, const Instance& in, DemoRandom& r)
{
    // drawPath also fills with the current brush, and the stub leaves a brush set. Clearing it
    // keeps open line paths from being filled.
    p.setBrush(Qt::NoBrush);
    for (const MarkStep& step : MarkSteps) {
        if (in.look->marks & step.mark)
            step.paint(p, in, r);
    }
}

// Blurs the alpha of a mask drawn in one colour and gives it back as black
// with that alpha, scaled by `weight` and inverted when asked: two passes of a
// box of the given radius, across then down, which comes close enough to a
// Gaussian for shadows and shading.
void BlurMask(QImage& image, int radius, double weight, bool invert)
{
    // Reads only alpha, so the mask's colour does not matter. The image must hold 32-bit pixels
    // that can be read as QRgb.
    const int w = image.width();
    const int h = image.height();
    // Indices use size_t, so w × h cannot overflow int on large layers.
    std::vector<int> alpha(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x)
            alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
                qAlpha(row[x]);
    }
    // One scratch buffer sized to the longer side serves both rows and columns.
    std::vector<int> line(static_cast<std::size_t>(std::max(w, h)));
    const int window = 2 * radius + 1;
    // One pass over n values spaced `step` apart from `first`, edges repeated.
    const auto pass = [&](std::size_t first, std::size_t step, int n) {
        for (int i = 0; i < n; ++i)
            line[static_cast<std::size_t>(i)] = alpha[first + step * static_cast<std::size_t>(i)];
        const auto at = [&](int i) { return line[static_cast<std::size_t>(std::clamp(i, 0, n - 1))]; };
        int sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += at(i);
        for (int i = 0; i < n; ++i) {
            alpha[first + step * static_cast<std::size_t>(i)] = sum / window;
            // A running sum: add the value entering the window and drop the one leaving it. Worked
            // with radius 1 on 0, 0, 255, 0: the output is 0, 85, 85, 85, since integer division
            // truncates.
            sum += at(i + radius + 1) - at(i - radius);
        }
    };
    // Two rounds of across then down spread each pixel in a tent shape, closer to a Gaussian than
    // one box.
    for (int round = 0; round < 2; ++round) {
        for (int y = 0; y < h; ++y)
            pass(static_cast<std::size_t>(y) * static_cast<std::size_t>(w), 1, w);
        for (int x = 0; x < w; ++x)
            pass(static_cast<std::size_t>(x), static_cast<std::size_t>(w), h);
    }
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int a =
                alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
            // Premultiplied black with any alpha is a valid pixel. Inverting makes the seed's
            // interior 0 and its surroundings dark. For EdgeShade with relief 1, an edge pixel
            // blurred to a ≈ 128 gives 127 × 150/255 ≈ 74.
            row[x] = qRgba(0, 0, 0, static_cast<int>((invert ? 255 - a : a) * weight));
        }
    }
}

// Darkening that grows toward the seed's edge, where a rounded seed turns away
// from the light: the inverse of the blurred outline.
QImage EdgeShade(const QSize& size, const QTransform& local, const QPainterPath& outline, double depthPx, double relief)
{
    // Same size and transform as the seed layer, so the shade lines up with it pixel for pixel.
    QImage shade(size, QImage::Format_ARGB32_Premultiplied);
    shade.fill(Qt::transparent);
    {
        // The scope ends this painter before BlurMask reads the pixels.
        QPainter p(&shade);
        p.setRenderHint(QPainter::Antialiasing);
        p.setTransform(local);
        p.fillPath(outline, Qt::white);
    }
    // The blur radius is at least 1 px, so even tiny seeds get shaded edges.
    BlurMask(shade, std::max(1, static_cast<int>(std::lround(depthPx))), 150 * relief / 255.0, true);
    return shade;
}

// The pixel box of the seed's layers, with room beyond the outline for brush,
// stub and shadow.
QRect LayerBox(const Instance& in, const SeedPose& pose, const QRectF& bounds)
{
    // A margin of 20% of the seed's length in pixels plus 4 px. For a 10 mm seed at 4 px/mm, that
    // is 12 px on every side.
    const double reach = 0.2 * in.length * pose.pxPerMm + 4.0;
    // bounds is relative to the seed's centre, so it is offset by the pose. Rounding outward with
    // floor and ceil covers fractional edges.
    const int left = static_cast<int>(std::floor(pose.x + bounds.left() - reach));
    const int top = static_cast<int>(std::floor(pose.y + bounds.top() - reach));
    const int right = static_cast<int>(std::ceil(pose.x + bounds.right() + reach));
    const int bottom = static_cast<int>(std::ceil(pose.y + bounds.bottom() + reach));
    return {left, top, right - left, bottom - top};
}

// A soft shadow, cast away from the light.
void PaintShadow(QPainter& canvas, const Instance& in, const SeedPose& pose, const QPainterPath& outline,
                 const QTransform& shape, const QRect& box)
{
    // The offset is at least 0.8 px. For a 10 mm seed at 4 px/mm: drop 2, offset (1.2, 1.8) px,
    // blur radius lround(1.4) = 1.
    const double drop = std::max(0.8, 0.05 * in.length * pose.pxPerMm);
    QImage shadow(box.size(), QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    QPainter p(&shadow);
    p.setRenderHint(QPainter::Antialiasing);
    p.setTransform(shape
                   * QTransform::fromTranslate(pose.x - box.left() + 0.6 * drop, pose.y - box.top() + 0.9 * drop));
    p.fillPath(outline, Qt::black);
    // The painter must end before BlurMask reads the image.
    p.end();
    // Weight 100/255: a fully covered pixel ends at alpha 100.
    BlurMask(shadow, std::max(1, static_cast<int>(std::lround(0.7 * drop))), 100 / 255.0, false);
    // Drawn onto the canvas before the seed's layer, so the seed hides the shadow's near part.
    canvas.drawImage(box.left(), box.top(), shadow);
}

// Rounded edges darken and the light comes from the upper left.
void PaintRelief(QPainter& p, const Instance& in, const SeedPose& pose, const QPainterPath& outline,
                 const QTransform& local, const QRect& area, const QPointF& centre, const QRectF& bounds)
{
    const SeedLook& look = *in.look;
    const double minor = std::min(in.length, in.width);
    p.setBrush(Qt::NoBrush);
    p.resetTransform();
    // The transform is reset because EdgeShade's image is already in layer pixels. The depth is
    // 10% of the seed's smaller side.
    p.drawImage(0, 0, EdgeShade(area.size(), local, outline, 0.1 * minor * pose.pxPerMm, look.relief));

    p.resetTransform();
    const double radius = 0.5 * std::max(bounds.width(), bounds.height());
    // The focal point is shifted up-left from the centre: white gloss near it fades out by 0.45,
    // and a darkening ring grows from 0.75 to the rim. For example, gloss 1 gives alpha 90 and
    // gloss 0.05 gives 37. Relief 1 darkens the rim by 95.
    QRadialGradient light(centre, radius * 1.05, centre + QPointF(-0.45, -0.5) * radius * 0.7);
    light.setColorAt(0, QColor(255, 255, 255, static_cast<int>(35 + 55 * look.gloss)));
    light.setColorAt(0.45, QColor(255, 255, 255, 0));
    light.setColorAt(0.75, QColor(0, 0, 0, static_cast<int>(35 * look.relief)));
    light.setColorAt(1, QColor(0, 0, 0, static_cast<int>(95 * look.relief)));
    // Fills the whole layer. Source-atop keeps the effect to what is already painted.
    p.fillRect(area, light);
}

// The highlight sits toward the light, inside the seed's own frame.
void PaintHighlight(QPainter& p, const Instance& in, const QTransform& shape, const QTransform& local)
{
    const QTransform toLocal = shape.inverted();
    // Maps the canvas's up-left direction into the seed's frame, so the highlight stays up-left
    // whatever the angle or flip.
    QPointF dir = toLocal.map(QPointF(-1, -1)) - toLocal.map(QPointF(0, 0));
    const double n = std::hypot(dir.x() / in.length, dir.y() / in.width);
    // Normalised in units of length and width: for example, a pure +x direction ends at 0.26 L,
    // about halfway to the tip.
    dir = QPointF(dir.x() / n * 0.26, dir.y() / n * 0.26);
    p.setTransform(local);
    SoftEllipse(p, dir, 0.16 * in.length, 0.12 * in.width,
                QColor(255, 255, 255, static_cast<int>(170 * in.look->gloss)));
}

} // namespace

// Uses the nominal size, before sizeSpread, lumps and appendages. For example, a broad bean at 4
// px/mm gives 0.5 × 14.5 × 4 = 29 px.
double SeedRadius(const SeedLook& look, double pxPerMm)
{
    return 0.5 * std::max(look.length, look.width) * pxPerMm;
}

void PaintSeed(QPainter& canvas, const SeedLook& look, const SeedPose& pose, DemoRandom& random)
{
    // Every draw from `random` happens here. Marks draw from their own stream below.
    const Instance in = MakeInstance(look, random);
    const QPainterPath outline = Outline(in);

    QTransform shape;
    shape.rotate(pose.angle);
    // The scale acts in the seed's own axes before the rotation. Tilt squashes the seed across its
    // width, and a negative factor mirrors it across its long axis.
    shape.scale(pose.pxPerMm, pose.pxPerMm * pose.tilt * (pose.flip ? -1.0 : 1.0));

    const QRectF bounds = shape.map(outline).boundingRect();
    const QRect box = LayerBox(in, pose, bounds);
    PaintShadow(canvas, in, pose, outline, shape, box);

    // The seed is drawn on a layer of its own so that marks and shading, drawn
    // "source atop", stay inside its antialiased edge.
    QImage layer(box.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    // The seed's centre in layer pixels. `local` places the seed there.
    const QPointF centre(pose.x - box.left(), pose.y - box.top());
    const QTransform local = shape * QTransform::fromTranslate(centre.x(), centre.y());
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        p.setTransform(local);
        DemoRandom marks(in.markSeed);
        // Painted in source-over mode before the body fill. The later marks and shading then also
        // tint the hairs and stub, since source-atop keeps everything already drawn.
        PaintAppendages(p, in, marks);
        p.fillPath(outline, in.body);

        // From here on, paint lands only where the layer already has alpha, weighted by it.
        p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        PaintMarks(p, in, marks);
        PaintRelief(p, in, pose, outline, local, layer.rect(), centre, bounds);
        // Glossy looks only: a matte seed gets no separate highlight.
        if (look.gloss > 0.25)
            PaintHighlight(p, in, shape, local);

        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // PaintRelief reset the transform, so `local` is restored for the edge stroke.
        p.setTransform(local);
        p.setBrush(Qt::NoBrush);
        // The width in mm is 0.7 divided by the scale, about 0.7 px on the canvas along the
        // length.
        p.setPen(Pen(WithAlpha(in.body.darker(170), 130), 0.7 / pose.pxPerMm));
        p.drawPath(outline);
    }
    // The finished layer goes over its own shadow, already on the canvas.
    canvas.drawImage(box.left(), box.top(), layer);
}
