// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/WindowFrame.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#if defined(SORVITA_HAVE_XCB)
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>
#endif

#if defined(SORVITA_HAVE_XCB) && QT_CONFIG(xcb)

namespace {

// The window manager answers in its own time, later on a busy machine; it is
// asked once per window, at its first showing, and a silent one leaves the
// window placed as if it had no frame.
constexpr auto FrameAnswerWait = std::chrono::milliseconds(2000);
// Polled every 5 ms, the 2000 ms wait reads the property at most about 400 times.
constexpr auto FrameAnswerPoll = std::chrono::milliseconds(5);

// xcb hands back replies allocated with malloc, so they are released with free rather than delete.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// With only_if_exists 0 the server creates the atom if it is new; a failed reply gives
// XCB_ATOM_NONE.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The 32-bit values of a window property, or none.
Reply<xcb_get_property_reply_t> Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                         xcb_atom_t type)
{
    // Reads from offset 0 up to 1024 32-bit units without deleting the property; any other format
    // is dropped, so callers may read the values as 32-bit.
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, 1024), nullptr));
    if (reply && reply->format != 32)
        reply.reset();
    return reply;
}

bool WindowManagerAnswersFrameRequests(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t request)
{
    // The root window's _NET_SUPPORTED lists the atoms that the window manager handles.
    const auto supported = Property(connection, root, Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    if (!supported)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(supported.get()));
    // The value length is in bytes, four per atom: 48 bytes give 12 atoms.
    const int count = xcb_get_property_value_length(supported.get()) / 4;
    for (int i = 0; i < count; ++i)
        if (atoms[i] == request)
            return true;
    return false;
}

void RequestFrameExtents(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window, xcb_atom_t request)
{
    // Zeroed first, so all data words are zero; EWMH requests go to the root with both
    // substructure masks.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    // Flushed so the request leaves at once instead of waiting in the buffer during the polling.
    xcb_flush(connection);
}

QMargins WaitForFrameExtents(xcb_connection_t* connection, xcb_window_t window)
{
    const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    const auto deadline = std::chrono::steady_clock::now() + FrameAnswerWait;
    do {
        const auto reply = Property(connection, window, extents, XCB_ATOM_CARDINAL);
        // The property is complete only with four 32-bit values, 16 bytes.
        if (reply && xcb_get_property_value_length(reply.get()) >= 16) {
            // left, right, top, bottom
            const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
            // QMargins takes left, top, right, bottom, so the property's order is reshuffled: 4,
            // 4, 24, 4 gives left 4, top 24, right 4, bottom 4.
            return {static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]), static_cast<int>(v[3])};
        }
        std::this_thread::sleep_for(FrameAnswerPoll);
    } while (std::chrono::steady_clock::now() < deadline);
    // No answer before the deadline gives zero margins.
    return {};
}

} // namespace

QMargins ExpectedFrameMargins(QWidget* window)
{
    // Without an application or an X11 connection no frame is asked for.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return {};
    xcb_connection_t* connection = x11->connection();
    // winId creates the native window if it does not yet exist.
    const auto id = static_cast<xcb_window_t>(window->winId());
    // The query tree reply supplies the root window the request is sent to.
    const Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(connection, xcb_query_tree(connection, id), nullptr));
    if (!tree)
        return {};
    const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    // A window manager that does not list the request is not asked, so no 2-second wait is spent
    // on it.
    if (!WindowManagerAnswersFrameRequests(connection, tree->root, request))
        return {};
    RequestFrameExtents(connection, tree->root, id, request);
    return WaitForFrameExtents(connection, id);
}

#elif defined(Q_OS_WIN)

QMargins ExpectedFrameMargins(QWidget* window)
{
    // Windows draws the frame itself: once the native window exists, Qt
    // reports the frame that the window's style gives it.
    window->winId();
    const QWindow* handle = window->windowHandle();
    // Without a native window handle the margins are zero.
    return handle ? handle->frameMargins() : QMargins();
}

#else

QMargins ExpectedFrameMargins(QWidget*)
{
    return {};
}

#endif
