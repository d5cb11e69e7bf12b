// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/class/window/HeatMapView.h"

#include <algorithm>

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "tools/class/ClassTables.h"

namespace {

// Gives the place of `seed` in HeatMapOrder(), which is the row or column it has on the map. A
// seed not in the order gives the order's size, one past its last place.
int PlaceOf(std::int32_t seed)
{
    const auto& order = HeatMapOrder();
    return static_cast<int>(std::find(order.begin(), order.end(), seed) - order.begin());
}

} // namespace

HeatMapView::HeatMapView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HeatMap"));
    // StrongFocus lets both Tab and a click give the view the keyboard, so the arrow keys reach
    // keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setMinimumSize(420, 420);
    setAccessibleName(tr("Mapa záměn"));
    setAccessibleDescription(tr("Řádek je zobrazené semínko, sloupec název, který žáci uvedli; čím tmavší políčko, "
                                "tím častěji. Šipky přecházejí mezi políčky, Enter vypíše odpovědi."));
}

void HeatMapView::SetSummary(const ClassSummary* summary)
{
    // Only the pointer is kept. With null, paintEvent draws just the background and tooltips fall
    // through to QWidget::event.
    summary_ = summary;
    update();
}

// Selecting redraws but emits nothing. CellChosen comes only from a click or from Enter, Return or
// Space.
void HeatMapView::Select(std::optional<HeatCell> cell)
{
    selected_ = cell;
    update();
}

QFont HeatMapView::LabelFont() const
{
    // The same smaller font sizes the label room in Geometry and draws the labels, so the layout
    // matches what is painted.
    QFont labels = font();
    labels.setPointSizeF(font().pointSizeF() * 0.85);
    return labels;
}

HeatMapGeometry HeatMapView::Geometry() const
{
    // A square, in the middle of the room there is.
    const double side = std::min(width(), height()) - 8;
    QRectF square(0, 0, side, side);
    square.moveCenter(QRectF(rect()).center());
    return LayOutHeatMap(square, HeatMapLabelRoom(LabelFont()));
}

void HeatMapView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    if (summary_)
        PaintHeatMap(painter, Geometry(), *summary_, LabelFont(), selected_);
    if (hasFocus()) {
        painter.setPen(QPen(palette().highlight(), 1, Qt::DotLine));
        // Drawn last, over the map. The -1 adjustment keeps the 1 px dotted frame inside the
        // widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void HeatMapView::mousePressEvent(QMouseEvent* event)
{
    // A press outside every cell, on the labels or the margin, changes nothing.
    if (const std::optional<HeatCell> cell = Geometry().CellAt(event->position())) {
        Select(cell);
        emit CellChosen(*cell);
    }
}

void HeatMapView::keyPressEvent(QKeyEvent* event)
{
    // With nothing selected, moves start from the first diagonal cell. So a first Down selects row
    // 1, column 0 of the order.
    const HeatCell at = selected_.value_or(HeatCell{HeatMapOrder()[0], HeatMapOrder()[0]});
    int row = PlaceOf(at.shown);
    int column = PlaceOf(at.given);
    switch (event->key()) {
    // Each arrow moves one step and stops at the edges, 0 and SeedCount - 1.
    case Qt::Key_Up:
        row = std::max(0, row - 1);
        break;
    case Qt::Key_Down:
        row = std::min(SeedCount - 1, row + 1);
        break;
    case Qt::Key_Left:
        column = std::max(0, column - 1);
        break;
    case Qt::Key_Right:
        column = std::min(SeedCount - 1, column + 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Choosing needs a selection. The key does not move it.
        if (selected_)
            emit CellChosen(*selected_);
        return;
    default:
        // Other keys go to QWidget, so Tab and similar keys keep their usual effect.
        QWidget::keyPressEvent(event);
        return;
    }
    const HeatCell cell{HeatMapOrder()[static_cast<std::size_t>(row)],
                        HeatMapOrder()[static_cast<std::size_t>(column)]};
    Select(cell);
    // Screen readers hear the cell's text and its count. The count is 0 while no summary is set.
    setAccessibleDescription(
        tr("%1: %2×").arg(CellText(cell.shown, cell.given)).arg(summary_ ? summary_->Cell(cell.shown, cell.given) : 0));
}

bool HeatMapView::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && summary_) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (const std::optional<HeatCell> cell = Geometry().CellAt(help->pos())) {
            QToolTip::showText(
                help->globalPos(),
                tr("%1: %2×").arg(CellText(cell->shown, cell->given)).arg(summary_->Cell(cell->shown, cell->given)),
                this);
        } else {
            QToolTip::hideText();
        }
        // The tooltip event is always consumed here once a summary is set. Over a gap or a label,
        // any shown tooltip is hidden.
        return true;
    }
    return QWidget::event(event);
}
