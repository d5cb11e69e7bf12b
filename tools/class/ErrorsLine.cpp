// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/class/ErrorsLine.h"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>

QColor ModeColour(bool advanced)
{
    // Both the path of a mode and its dots take this one colour, so a row's two modes stay apart
    // by colour alone.
    return advanced ? QColor(200, 90, 0) : QColor(0, 90, 200);
}

void PaintErrorsLine(QPainter& painter, const QRectF& box, const std::vector<RunErrors>& runs, std::int32_t largest)
{
    if (runs.empty() || box.width() <= 0 || box.height() <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The dot radius is an eighth of the box height, kept between 1 and 3: a 20-high box gives
    // 2.5. The area is then inset by that radius, so dots on its edges stay inside the box.
    const double dot = std::clamp(box.height() / 8, 1.0, 3.0);
    const QRectF area = box.adjusted(dot, dot, -dot, -dot);
    painter.setPen(QPen(QColor(220, 220, 220), 0));
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    // Runs are spaced by their index among all runs, not within their mode, so both modes share
    // one time axis. A single run gets step 0 and is centred.
    const double step = runs.size() > 1 ? area.width() / static_cast<double>(runs.size() - 1) : 0;
    // The max keeps a largest of zero from dividing by zero. With largest 10 and an area 16 high,
    // each error lifts a point 1.6 units.
    const double scale = area.height() / std::max(1, largest);
    for (const bool advanced : {false, true}) {
        QPainterPath path;
        std::vector<QPointF> points;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            if (runs[i].advanced != advanced)
                continue;
            const QPointF point(runs.size() > 1 ? area.left() + step * static_cast<double>(i) : area.center().x(),
                                area.bottom() - runs[i].errors * scale);
            // The mode's first point starts the path and each later point joins it, so a mode with
            // no runs draws nothing.
            points.empty() ? path.moveTo(point) : path.lineTo(point);
            points.push_back(point);
        }
        painter.setPen(QPen(ModeColour(advanced), std::max(1.0, dot / 2)));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        painter.setBrush(ModeColour(advanced));
        for (const QPointF& point : points)
            painter.drawEllipse(point, dot, dot);
    }
    painter.restore();
}
