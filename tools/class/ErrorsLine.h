// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include <QColor>
#include <QRectF>

#include "classroom/ClassSummary.h"

class QPainter;

// A student's errors per full run over time, small enough for a table row:
// the runs side by side in time order, a line for each mode (as "Pokrok"
// draws them), the height against `largest` errors, so that the rows of a
// class compare.
QColor ModeColour(bool advanced);
void PaintErrorsLine(QPainter& painter, const QRectF& box, const std::vector<RunErrors>& runs, std::int32_t largest);
