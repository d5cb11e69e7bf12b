// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// First showing under a window manager that never answers: one that owns the
// window manager selection and announces _NET_REQUEST_FRAME_EXTENTS but never
// sets _NET_FRAME_EXTENTS (nor manages windows). The windows must still come
// up, centred as without a frame, after a short wait. How long the first
// showing takes is printed (and recorded in the test's XML output), not
// asserted: a loaded machine stretches it.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMargins>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>
#include <poll.h>
#include <xcb/xcb.h>

#include "gui/Controls.h"
#include "tests/e2e/QuizScreen.h"
#include "tests/e2e/XDesktop.h"

namespace {

using Clock = std::chrono::steady_clock;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// The silent window manager, on a connection of its own. It also watches the
// root for windows being mapped, to time the first showing.
class SilentWindowManager {
public:
    SilentWindowManager()
    {
        int screenNumber = 0;
        connection_ = xcb_connect(nullptr, &screenNumber);
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
        for (int i = 0; i < screenNumber; ++i)
            xcb_screen_next(&screens);
        root_ = screens.data->root;

        const xcb_window_t check = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, check, root_, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        const std::string selection = "WM_S" + std::to_string(screenNumber);
        xcb_set_selection_owner(connection_, check, Atom(connection_, selection.c_str()), XCB_CURRENT_TIME);
        const xcb_atom_t checkAtom = Atom(connection_, "_NET_SUPPORTING_WM_CHECK");
        for (const xcb_window_t w : {root_, check})
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, w, checkAtom, XCB_ATOM_WINDOW, 32, 1, &check);
        const xcb_atom_t supported[] = {Atom(connection_, "_NET_REQUEST_FRAME_EXTENTS"),
                                        Atom(connection_, "_NET_FRAME_EXTENTS"), checkAtom};
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, root_, Atom(connection_, "_NET_SUPPORTED"),
                            XCB_ATOM_ATOM, 32, 3, supported);
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
    }

    ~SilentWindowManager() { xcb_disconnect(connection_); }

    SilentWindowManager(const SilentWindowManager&) = delete;
    SilentWindowManager& operator=(const SilentWindowManager&) = delete;

    // When `window` was seen mapped; none within `timeout`.
    std::optional<Clock::time_point> WaitForMap(xcb_window_t window, std::chrono::milliseconds timeout)
    {
        const auto deadline = Clock::now() + timeout;
        while (Clock::now() < deadline) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY
                    && reinterpret_cast<xcb_map_notify_event_t*>(event)->window == window;
                std::free(event);
                if (mapped)
                    return Clock::now();
            }
            pollfd readable{xcb_get_file_descriptor(connection_), POLLIN, 0};
            poll(&readable, 1, 10);
        }
        return std::nullopt;
    }

    // Answers after all, as a window manager slower than the program's wait.
    void SetFrameExtents(xcb_window_t window, const QMargins& frame)
    {
        const std::uint32_t extents[] = {
            static_cast<std::uint32_t>(frame.left()), static_cast<std::uint32_t>(frame.right()),
            static_cast<std::uint32_t>(frame.top()), static_cast<std::uint32_t>(frame.bottom())};
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, Atom(connection_, "_NET_FRAME_EXTENTS"),
                            XCB_ATOM_CARDINAL, 32, 4, extents);
        xcb_flush(connection_);
    }

    // The top-left corner of a window's client area on the root.
    QPoint Origin(xcb_window_t window)
    {
        xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
            connection_, xcb_translate_coordinates(connection_, window, root_, 0, 0), nullptr);
        const QPoint at = reply ? QPoint(reply->dst_x, reply->dst_y) : QPoint(-1, -1);
        std::free(reply);
        return at;
    }

private:
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_WINDOW_NONE;
};

QPoint CentredOn(const QRect& area, QSize size)
{
    return area.center() - QPoint(size.width() / 2, size.height() / 2);
}

// A window of the start page's size shown the way every window of the program
// first is: from the call to the server's map notification.
TEST(SilentWindowManager, FirstShowingWaitsOnlyBrieflyAndCentresTheClientArea)
{
    SilentWindowManager manager;
    QWidget window;
    window.setWindowTitle(QStringLiteral("Silent"));
    window.setFixedSize(369, 185);
    const auto id = static_cast<xcb_window_t>(window.winId());

    const auto start = Clock::now();
    Windows::ShowCentredFirstTime(&window);
    const auto mapped = manager.WaitForMap(id, std::chrono::milliseconds(5000));
    ASSERT_TRUE(mapped) << "the window was not mapped";
    const double ms = std::chrono::duration<double, std::milli>(*mapped - start).count();
    std::printf("first showing under a window manager that never answers: %.1f ms\n", ms);
    ::testing::Test::RecordProperty("first_showing_ms", std::to_string(ms));

    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(manager.Origin(id), CentredOn(area, window.size()));
}

// A window manager that answers only after the window is up: the window is
// placed again, its frame then centred.
TEST(SilentWindowManager, LateAnswerPlacesTheWindowAgain)
{
    SilentWindowManager manager;
    QWidget window;
    window.setWindowTitle(QStringLiteral("Late"));
    window.setFixedSize(369, 185);
    const auto id = static_cast<xcb_window_t>(window.winId());
    Windows::ShowCentredFirstTime(&window);
    ASSERT_TRUE(manager.WaitForMap(id, std::chrono::milliseconds(5000)));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(manager.Origin(id), CentredOn(area, window.size()));

    const QMargins frame(4, 20, 4, 4);
    manager.SetFrameExtents(id, frame);
    const QPoint expected = CentredOn(area, window.size().grownBy(frame)) + QPoint(frame.left(), frame.top());
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (manager.Origin(id) != expected && Clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(manager.Origin(id), expected);
}

// The program itself: its start page comes up centred on the client area.
TEST(SilentWindowManager, StartPageComesUpCentred)
{
    SilentWindowManager manager;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QProcess program;
    ASSERT_TRUE(StartQuizOnTestPictures(program, folder.path()));
    std::vector<XWindow> shown;
    EXPECT_TRUE(WaitUntil([&] { return !(shown = WindowsTitled(QStringLiteral("Start page"))).empty(); }))
        << "no start page";
    if (!shown.empty()) {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_EQ(shown.front().frame.topLeft(), CentredOn(area, shown.front().frame.size()));
    }
    program.kill();
    program.waitForFinished(WaitMs);
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "no X server: run this test under xvfb-run\n");
        return 1;
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
