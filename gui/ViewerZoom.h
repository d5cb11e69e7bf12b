// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointF>
#include <QSize>

// Where the photo viewer puts a photograph: its scale and the place of its
// top-left corner in the view. Pure geometry, so every rule with a number in
// it is tested by a table.
struct ViewerZoom {
    double scale = 1; ///< view pixels per photograph pixel
    QPointF origin;   ///< the photograph's top-left corner in the view

    friend bool operator==(const ViewerZoom&, const ViewerZoom&) = default;
};

// One press of + or -, one notch of the wheel.
inline constexpr double ZoomStep = 1.25;
// The closest look: a photograph pixel 16 view pixels wide, or the fitted
// scale when that is larger (a small photograph on a large screen).
inline constexpr double MaxZoom = 16;

// The scale at which the whole photograph just fits the view; 1 when either is empty.
double FitScale(QSize photo, QSize view);
// The photograph fitted to the view and centred in it.
ViewerZoom FittedZoom(QSize photo, QSize view);
// At the given scale, kept between the smaller of the fitted scale and 1 and
// the larger of the fitted scale and MaxZoom, with the photograph's point
// under `at` staying where it is, then confined.
ViewerZoom ScaledAbout(const ViewerZoom& zoom, double scale, QPointF at, QSize photo, QSize view);
// Moved by a drag, then confined.
ViewerZoom PannedBy(const ViewerZoom& zoom, QPointF by, QSize photo, QSize view);
// A photograph narrower (lower) than the view is centred across (down) it;
// a wider (higher) one leaves no gap at either edge.
ViewerZoom Confined(ViewerZoom zoom, QSize photo, QSize view);
