// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/WindowFrame.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#if defined(SORVITA_HAVE_XCB)
#include <QtGui/qguiapplication_platform.h>

#include <poll.h>
#include <xcb/xcb.h>

#include "gui/ErrorReport.h"
#endif

#if defined(SORVITA_HAVE_XCB) && QT_CONFIG(xcb)

namespace {

// The window manager answers in its own time; it is asked once per window, at
// its first showing, and a silent one leaves the window placed as if it had no
// frame. Openbox answers within a few milliseconds; the bound keeps the first
// showing under a window manager that never answers within a tenth of a second.
constexpr auto FrameAnswerWait = std::chrono::milliseconds(50);
// A window manager slower than that (a loaded machine) still has its answer
// taken for a while after the window is shown.
constexpr auto LateAnswerWait = std::chrono::milliseconds(3000);

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

struct FrameAtoms {
    xcb_atom_t supported = XCB_ATOM_NONE;
    xcb_atom_t request = XCB_ATOM_NONE;
    xcb_atom_t extents = XCB_ATOM_NONE;
};

// The three names in one round trip.
FrameAtoms InternFrameAtoms(xcb_connection_t* connection)
{
    const char* const names[] = {"_NET_SUPPORTED", "_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS"};
    xcb_intern_atom_cookie_t cookies[3];
    for (int i = 0; i < 3; ++i)
        cookies[i] = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(names[i])), names[i]);
    xcb_atom_t atoms[3];
    for (int i = 0; i < 3; ++i) {
        const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookies[i], nullptr));
        atoms[i] = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    }
    return {atoms[0], atoms[1], atoms[2]};
}

// The 32-bit values of a window property, or none.
Reply<xcb_get_property_reply_t> Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                         xcb_atom_t type)
{
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, 1024), nullptr));
    if (reply && reply->format != 32)
        reply.reset();
    return reply;
}

bool WindowManagerAnswersFrameRequests(xcb_connection_t* connection, xcb_window_t root, const FrameAtoms& atoms)
{
    const auto supported = Property(connection, root, atoms.supported, XCB_ATOM_ATOM);
    if (!supported)
        return false;
    const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(supported.get()));
    const int count = xcb_get_property_value_length(supported.get()) / 4;
    for (int i = 0; i < count; ++i)
        if (values[i] == atoms.request)
            return true;
    return false;
}

void RequestFrameExtents(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window, xcb_atom_t request)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

// left, right, top, bottom; none while the window manager has not set them.
bool ReadFrameExtents(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t extents, QMargins& margins)
{
    const auto reply = Property(connection, window, extents, XCB_ATOM_CARDINAL);
    if (!reply || xcb_get_property_value_length(reply.get()) < 16)
        return false;
    const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    margins = {static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]), static_cast<int>(v[3])};
    return true;
}

// The window's new frame extents among the events that have come in.
std::optional<QMargins> FrameAnswerIn(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t extents)
{
    while (const Reply<xcb_generic_event_t> event{xcb_poll_for_event(connection)}) {
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            continue;
        const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
        QMargins margins;
        if (change->window == window && change->atom == extents
            && ReadFrameExtents(connection, window, extents, margins))
            return margins;
    }
    return std::nullopt;
}

// Sleeps on the connection until the window's frame extents change or the
// bound passes; the server is asked again only when they did.
std::optional<QMargins> WaitForFrameExtents(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t extents)
{
    const auto deadline = std::chrono::steady_clock::now() + FrameAnswerWait;
    const int fd = xcb_get_file_descriptor(connection);
    for (;;) {
        if (const auto margins = FrameAnswerIn(connection, window, extents))
            return margins;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (xcb_connection_has_error(connection) || left.count() <= 0)
            return std::nullopt;
        pollfd readable{fd, POLLIN, 0};
        poll(&readable, 1, static_cast<int>(left.count()));
    }
}

// An answer later than the wait, taken from the event loop for a while; the
// window's child, so it goes with the window.
void AwaitLateAnswer(QWidget* window, Connection connection, xcb_window_t id, xcb_atom_t extents,
                     std::function<void(const QMargins&)> lateAnswer)
{
    auto* listener = new QObject(window);
    auto* notifier = new QSocketNotifier(static_cast<qintptr>(xcb_get_file_descriptor(connection.get())),
                                         QSocketNotifier::Read, listener);
    QObject::connect(notifier, &QSocketNotifier::activated, listener,
                     [listener, own = std::shared_ptr<xcb_connection_t>(std::move(connection)), id, extents,
                      lateAnswer = std::move(lateAnswer)] {
                         Guarded([&] {
                             if (const auto margins = FrameAnswerIn(own.get(), id, extents)) {
                                 listener->deleteLater();
                                 lateAnswer(*margins);
                             } else if (xcb_connection_has_error(own.get())) {
                                 listener->deleteLater();
                             }
                         });
                     });
    QTimer::singleShot(LateAnswerWait, listener, [listener] { listener->deleteLater(); });
}

} // namespace

QMargins ExpectedFrameMargins(QWidget* window, std::function<void(const QMargins&)> lateAnswer)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return {};
    // One round trip on Qt's connection: the window exists on the server.
    xcb_connection_t* qtConnection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window->winId());
    const Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(qtConnection, xcb_query_tree(qtConnection, id), nullptr));
    if (!tree)
        return {};
    // The answer comes as an event; a connection of its own reads it, so that
    // no event meant for Qt is taken, and none of Qt's is handled meanwhile.
    Connection own(xcb_connect(nullptr, nullptr));
    if (xcb_connection_has_error(own.get()))
        return {};
    xcb_connection_t* connection = own.get();
    const FrameAtoms atoms = InternFrameAtoms(connection);
    if (!WindowManagerAnswersFrameRequests(connection, tree->root, atoms))
        return {};
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection, id, XCB_CW_EVENT_MASK, &mask);
    QMargins margins;
    if (ReadFrameExtents(connection, id, atoms.extents, margins))
        return margins;
    RequestFrameExtents(connection, tree->root, id, atoms.request);
    if (const auto answer = WaitForFrameExtents(connection, id, atoms.extents))
        return *answer;
    if (lateAnswer && !xcb_connection_has_error(connection))
        AwaitLateAnswer(window, std::move(own), id, atoms.extents, std::move(lateAnswer));
    return {};
}

#elif defined(Q_OS_WIN)

QMargins ExpectedFrameMargins(QWidget* window, std::function<void(const QMargins&)>)
{
    // Windows draws the frame itself: once the native window exists, Qt
    // reports the frame that the window's style gives it.
    window->winId();
    const QWindow* handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

#else

QMargins ExpectedFrameMargins(QWidget*, std::function<void(const QMargins&)>)
{
    return {};
}

#endif
