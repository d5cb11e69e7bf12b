// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/class/HeatMap.h"

#include <algorithm>
#include <cmath>

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include "text/Utf8Text.h"

const std::array<std::int32_t, SeedCount>& HeatMapOrder()
{
    // Built once, on the first call. Place i holds the index in SeedNames of the pick list's i-th
    // name.
    static const std::array<std::int32_t, SeedCount> order = [] {
        std::array<std::int32_t, SeedCount> seeds{};
        for (std::size_t place = 0; place < PickList.size(); ++place) {
            const auto name = std::find(SeedNames.begin(), SeedNames.end(), PickList[place]);
            seeds[place] = static_cast<std::int32_t>(name - SeedNames.begin());
        }
        return seeds;
    }();
    return order;
}

namespace {

// Inverse of HeatMapOrder by linear search. A seed that is not in the order gives SeedCount, one
// past the last place.
int PlaceOf(std::int32_t seed)
{
    const auto& order = HeatMapOrder();
    return static_cast<int>(std::find(order.begin(), order.end(), seed) - order.begin());
}

} // namespace

QRectF HeatMapGeometry::CellRect(const HeatCell& c) const
{
    // The given name's place sets the column and the shown seed's place sets the row, both in
    // HeatMapOrder places rather than seed numbers.
    return {grid.left() + PlaceOf(c.given) * cell, grid.top() + PlaceOf(c.shown) * cell, cell, cell};
}

std::optional<HeatCell> HeatMapGeometry::CellAt(const QPointF& point) const
{
    // A cell size of 0 means the area had no room for the grid, so no point can hit a cell.
    if (cell <= 0 || !grid.contains(point))
        return std::nullopt;
    // contains() accepts points on the right and bottom edges, where the division gives SeedCount.
    // The min pulls those points back into the last column or row.
    const int column = std::min(SeedCount - 1, static_cast<int>((point.x() - grid.left()) / cell));
    const int row = std::min(SeedCount - 1, static_cast<int>((point.y() - grid.top()) / cell));
    // Places are turned back into seeds. The row gives the shown seed and the column the given
    // one, matching CellRect.
    return HeatCell{HeatMapOrder()[static_cast<std::size_t>(row)], HeatMapOrder()[static_cast<std::size_t>(column)]};
}

HeatMapGeometry LayOutHeatMap(const QRectF& area, double labels)
{
    HeatMapGeometry geometry;
    geometry.labels = labels;
    // The smaller side of the area, less the label room, keeps the grid square and inside the
    // area. Too small an area gives 0.
    const double side = std::max(0.0, std::min(area.width(), area.height()) - labels);
    // Cells are rounded down to quarter units, so the grid never outgrows the side. For example,
    // 23.37 per cell becomes 23.25.
    geometry.cell = std::floor(side / SeedCount * 4) / 4;
    geometry.grid =
        QRectF(area.left() + labels, area.top() + labels, geometry.cell * SeedCount, geometry.cell * SeedCount);
    return geometry;
}

QColor HeatColour(std::int32_t count, std::int32_t largest)
{
    // An empty cell, or a map with no counts at all, is plain white.
    if (count <= 0 || largest <= 0)
        return Qt::white;
    // The square root keeps a cell of one wrong answer visible beside one of fifty.
    const double t = std::sqrt(std::min(1.0, static_cast<double>(count) / largest));
    // Each channel moves linearly from low to high by t. A count of 1 against 50 gives t ≈ 0.14,
    // 25 gives ≈ 0.71, and counts above the largest stop at 1.
    const QColor low(255, 237, 160);
    const QColor high(165, 0, 38);
    return QColor::fromRgbF(static_cast<float>(low.redF() + (high.redF() - low.redF()) * t),
                            static_cast<float>(low.greenF() + (high.greenF() - low.greenF()) * t),
                            static_cast<float>(low.blueF() + (high.blueF() - low.blueF()) * t));
}

double HeatMapLabelRoom(const QFont& font)
{
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (std::int32_t seed = 0; seed < SeedCount; ++seed)
        widest = std::max(widest, metrics.horizontalAdvance(SeedNameText(seed)));
    // The widest name plus half a line height, rounded up. PaintLabels keeps a quarter line of
    // this as the gap to the grid.
    return std::ceil(widest + metrics.height() / 2);
}

namespace {

void PaintLabels(QPainter& painter, const HeatMapGeometry& g, const QFont& font)
{
    painter.setFont(font);
    painter.setPen(Qt::black);
    const double gap = QFontMetricsF(font).height() / 4;
    for (int place = 0; place < SeedCount; ++place) {
        const QString name = SeedNameText(HeatMapOrder()[static_cast<std::size_t>(place)]);
        // Each row's name is right-aligned in the label room left of the grid and ends a gap short
        // of it.
        const QRectF row(g.grid.left() - g.labels, g.grid.top() + place * g.cell, g.labels - gap, g.cell);
        painter.drawText(row, Qt::AlignRight | Qt::AlignVCenter, name);
        painter.save();
        // The column's name upright, reading upwards, ending just above the grid.
        painter.translate(g.grid.left() + place * g.cell, g.grid.top() - gap);
        // After the rotation the local x axis points up the screen and y points right. The box
        // therefore rises from the grid top and spans the column's width.
        painter.rotate(-90);
        painter.drawText(QRectF(0, 0, g.labels - gap, g.cell), Qt::AlignLeft | Qt::AlignVCenter, name);
        painter.restore();
    }
}

} // namespace

void PaintHeatMap(QPainter& painter, const HeatMapGeometry& g, const ClassSummary& summary, const QFont& font,
                  std::optional<HeatCell> selected)
{
    painter.save();
    // The map's largest count is read from the first entry of summary.cells. An empty list gives
    // 0, which leaves every cell off the diagonal white.
    const std::int32_t largest = summary.cells.empty() ? 0 : summary.cells.front().count;
    QFont numbers = font;
    // The numbers use 80% of the name size, never below 1 point.
    numbers.setPointSizeF(std::max(1.0, font.pointSizeF() * 0.8));
    for (std::int32_t shown = 0; shown < SeedCount; ++shown) {
        for (std::int32_t given = 0; given < SeedCount; ++given) {
            // The loops go by seed number. CellRect turns each seed into its place in the order.
            const QRectF rect = g.CellRect({shown, given});
            const std::int32_t count = summary.Cell(shown, given);
            // The diagonal holds right answers, so it is grey whatever its count.
            painter.fillRect(rect, shown == given ? QColor(215, 215, 215) : HeatColour(count, largest));
            // A count is written only when the cell is at least one line of the smaller font high.
            // Otherwise the colour alone carries it.
            if (count > 0 && g.cell >= QFontMetricsF(numbers).height()) {
                painter.setFont(numbers);
                // Counts above three quarters of the largest sit on dark red and get white text.
                // With a largest of 20, a count of 16 gives 64 > 60 and turns white, while 15
                // stays black.
                painter.setPen(count * 4 > largest * 3 ? Qt::white : Qt::black);
                painter.drawText(rect, Qt::AlignCenter, QString::number(count));
            }
        }
    }
    painter.setPen(QPen(QColor(200, 200, 200), 0));
    // SeedCount + 1 lines close both outer edges. They are drawn after the fills so the fills
    // cannot cover them.
    for (int i = 0; i <= SeedCount; ++i) {
        painter.drawLine(QPointF(g.grid.left() + i * g.cell, g.grid.top()),
                         QPointF(g.grid.left() + i * g.cell, g.grid.bottom()));
        painter.drawLine(QPointF(g.grid.left(), g.grid.top() + i * g.cell),
                         QPointF(g.grid.right(), g.grid.top() + i * g.cell));
    }
    PaintLabels(painter, g, font);
    // The selection frame is drawn last, over the grid lines. It is at least 2 units wide, or a
    // sixth of a cell.
    if (selected) {
        painter.setPen(QPen(QColor(0, 90, 200), std::max(2.0, g.cell / 6)));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(g.CellRect(*selected));
    }
    painter.restore();
}
