// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/ViewerZoom.h"

#include <algorithm>

namespace {

// One axis of Confined: the photograph's extent against the view's.
double ConfinedOrigin(double origin, double extent, double view)
{
    // A photograph that fits is centred; a larger one is kept within [view - extent, 0], so no gap
    // shows at either edge, e.g. extent 1200 in view 800 gives [-400, 0].
    if (extent <= view)
        return (view - extent) / 2;
    return std::clamp(origin, view - extent, 0.0);
}

} // namespace

double FitScale(QSize photo, QSize view)
{
    // An empty size would divide by zero, so it gives scale 1.
    if (photo.isEmpty() || view.isEmpty())
        return 1;
    return std::min(static_cast<double>(view.width()) / photo.width(),
                    static_cast<double>(view.height()) / photo.height());
}

ViewerZoom FittedZoom(QSize photo, QSize view)
{
    return Confined({FitScale(photo, view), {}}, photo, view);
}

ViewerZoom ScaledAbout(const ViewerZoom& zoom, double scale, QPointF at, QSize photo, QSize view)
{
    const double fit = FitScale(photo, view);
    // With a fit of 0.25, zoom stays between 0.25 and MaxZoom; a fit above MaxZoom becomes the
    // upper limit.
    const double next = std::clamp(scale, std::min(fit, 1.0), std::max(fit, MaxZoom));
    // The photograph's point under `at` stays under it.
    const QPointF point = (at - zoom.origin) / zoom.scale;
    return Confined({next, at - point * next}, photo, view);
}

ViewerZoom PannedBy(const ViewerZoom& zoom, QPointF by, QSize photo, QSize view)
{
    return Confined({zoom.scale, zoom.origin + by}, photo, view);
}

ViewerZoom Confined(ViewerZoom zoom, QSize photo, QSize view)
{
    zoom.origin.setX(ConfinedOrigin(zoom.origin.x(), photo.width() * zoom.scale, view.width()));
    zoom.origin.setY(ConfinedOrigin(zoom.origin.y(), photo.height() * zoom.scale, view.height()));
    return zoom;
}
