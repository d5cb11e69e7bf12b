// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include <QColor>
#include <QRectF>

#include "classroom/ClassSummary.h"
#include "core/SeedCatalogue.h"

class QFont;
class QPainter;

// The confusion matrix as a heat map: a row for each seed shown, a column
// for each name given, a cell the darker the more often. Drawn the same in
// the window and in the report.

// The seeds in the order they stand along both sides: the pick list's, so
// that names alike stand together and their confusions near the diagonal.
const std::array<std::int32_t, SeedCount>& HeatMapOrder();

struct HeatCell {
    std::int32_t shown = 0;
    std::int32_t given = 0;

    bool operator==(const HeatCell&) const = default;
};

// Where the parts of the map go in an area: the names on the left, the same
// names turned upright along the top, square cells.
struct HeatMapGeometry {
    QRectF grid;
    double cell = 0;
    double labels = 0; ///< the room for the names, on the left and at the top

    QRectF CellRect(const HeatCell& cell) const;
    std::optional<HeatCell> CellAt(const QPointF& point) const;
};
HeatMapGeometry LayOutHeatMap(const QRectF& area, double labels);

// The cell's colour for a count, against the largest count of the map:
// white for none, through yellow to dark red.
QColor HeatColour(std::int32_t count, std::int32_t largest);

// Paints the map; `font` for the names. A selected cell is framed.
void PaintHeatMap(QPainter& painter, const HeatMapGeometry& geometry, const ClassSummary& summary, const QFont& font,
                  std::optional<HeatCell> selected = std::nullopt);
// The room the names need in `font`.
double HeatMapLabelRoom(const QFont& font);
