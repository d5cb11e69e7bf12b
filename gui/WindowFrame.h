// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QMargins>

class QWidget;

// The frame that the window manager will put around a top-level window that
// is not on screen yet: title bar and borders, as the window manager itself
// estimates them before the window is mapped (X11, EWMH
// _NET_REQUEST_FRAME_EXTENTS; on Windows, what Qt reports for the window's
// style). Null margins where the platform draws no frame or the window
// manager cannot tell: offscreen, X11 without a window manager, or one that
// does not answer within 50 ms. On X11 it asks once and sleeps until the
// answer arrives (an event), not polling the server. An answer that comes
// later, within a few seconds, goes to `lateAnswer` from the event loop (the
// window placed as if frameless can then be placed again). Creates the
// window's native window.
QMargins ExpectedFrameMargins(QWidget* window, std::function<void(const QMargins&)> lateAnswer = {});
