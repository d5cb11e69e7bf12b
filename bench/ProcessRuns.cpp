// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/ProcessRuns.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto MapTimeout = std::chrono::seconds(20);

struct XcbDeleter {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, XcbDeleter>;

// A signal that ends a program started before (SIGCHLD) can break a connect
// off half-way: try again.
Connection Connect()
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        Connection connection(xcb_connect(nullptr, nullptr));
        if (!xcb_connection_has_error(connection.get()))
            return connection;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return nullptr;
}

// A round trip: the server has handled every request sent before it.
void Sync(xcb_connection_t* connection)
{
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

// Every window created or mapped straight under the root is reported.
void WatchTopLevels(xcb_connection_t* connection)
{
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    Sync(connection);
}

// The window mapped, or XCB_NONE when none was in time.
xcb_window_t WaitForMap(xcb_connection_t* connection, Clock::time_point deadline)
{
    pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            xcb_window_t mapped = XCB_NONE;
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY)
                mapped = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
            std::free(event);
            if (mapped != XCB_NONE)
                return mapped;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0 || xcb_connection_has_error(connection))
            return XCB_NONE;
        ::poll(&fd, 1, static_cast<int>(left));
    }
}

// The pixel at the window's centre as 0xRRGGBB (a 24-bit TrueColor screen).
int CentrePixel(xcb_connection_t* connection, xcb_window_t window)
{
    auto* geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    if (!geometry)
        return -1;
    const auto x = static_cast<std::int16_t>(geometry->width / 2);
    const auto y = static_cast<std::int16_t>(geometry->height / 2);
    std::free(geometry);
    auto* image = xcb_get_image_reply(
        connection, xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, x, y, 1, 1, ~0u), nullptr);
    if (!image)
        return -1;
    int pixel = -1;
    if (xcb_get_image_data_length(image) >= 4) {
        const std::uint8_t* data = xcb_get_image_data(image);
        pixel = data[2] << 16 | data[1] << 8 | data[0];
    }
    std::free(image);
    return pixel;
}

bool WaitForColour(xcb_connection_t* connection, xcb_window_t window, int colour, Clock::time_point deadline)
{
    while (Clock::now() < deadline) {
        if (CentrePixel(connection, window) == colour)
            return true;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}

pid_t Start(const std::string& program, const std::string& folder, const char* const* argv)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The benchmark's own Qt draws off screen; the programs it runs must
        // not. Their messages would only break up the benchmark's table.
        ::unsetenv("QT_QPA_PLATFORM");
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        if (quiet > STDERR_FILENO)
            ::close(quiet);
        if (::chdir(folder.c_str()) != 0)
            ::_exit(126);
        ::execv(program.c_str(), const_cast<char* const*>(argv));
        ::_exit(127);
    }
    return pid;
}

// The ended program's peak resident memory, in kilobytes.
long EndAndMeasure(pid_t pid)
{
    ::kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    return usage.ru_maxrss;
}

bool SendKey(const std::string& key)
{
    const char* argv[] = {"xdotool", "key", key.c_str(), nullptr};
    const pid_t pid = Start("/usr/bin/xdotool", ".", argv);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

bool DisplayAvailable()
{
    return std::getenv("DISPLAY") != nullptr && Connect() != nullptr;
}

ProcessRun RunUntilMapped(const std::string& program, const std::string& folder, int drawnColour,
                          const std::vector<std::string>& keys, int keyDelayMs)
{
    ProcessRun run;
    const Connection connection = Connect();
    if (!connection) {
        run.error = "no X server on DISPLAY";
        return run;
    }
    WatchTopLevels(connection.get());

    const char* argv[] = {program.c_str(), nullptr};
    const auto start = Clock::now();
    const pid_t pid = Start(program, folder, argv);
    if (pid < 0) {
        run.error = "fork failed";
        return run;
    }
    const xcb_window_t window = WaitForMap(connection.get(), start + MapTimeout);
    run.mappedMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    run.ok = window != XCB_NONE;
    if (run.ok && drawnColour >= 0) {
        run.ok = WaitForColour(connection.get(), window, drawnColour, start + MapTimeout);
        run.drawnMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    if (!run.ok)
        run.error = "no window mapped and drawn in time: " + program;
    for (const std::string& key : keys) {
        if (!run.ok)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(keyDelayMs));
        if (!SendKey(key)) {
            run.ok = false;
            run.error = "xdotool failed";
        }
    }
    if (!keys.empty())
        std::this_thread::sleep_for(std::chrono::milliseconds(keyDelayMs));
    run.peakRssKb = EndAndMeasure(pid);
    return run;
}

namespace {

// The quiz window's correction box (GroupBox3), yellow while it shows.
constexpr int CorrectionX = 300;
constexpr int CorrectionY = 45;
constexpr int CorrectionYellow = 0xFFFF00;

int PixelAt(xcb_connection_t* connection, xcb_window_t window, int x, int y)
{
    auto* image =
        xcb_get_image_reply(connection,
                            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, static_cast<std::int16_t>(x),
                                          static_cast<std::int16_t>(y), 1, 1, ~0u),
                            nullptr);
    if (!image)
        return -1;
    int pixel = -1;
    if (xcb_get_image_data_length(image) >= 4) {
        const std::uint8_t* data = xcb_get_image_data(image);
        pixel = data[2] << 16 | data[1] << 8 | data[0];
    }
    std::free(image);
    return pixel;
}

// Waits until the pixel is (or is no longer) `colour`; false at the deadline.
// Looks every half millisecond: each look is a round trip that costs the X
// server and this process some CPU, taken from the program being timed on a
// machine of two cores; looking more often slows what it measures.
bool WaitForPixel(xcb_connection_t* connection, xcb_window_t window, int colour, bool is, Clock::time_point deadline,
                  int x = CorrectionX, int y = CorrectionY)
{
    while (Clock::now() < deadline) {
        if ((PixelAt(connection, window, x, y) == colour) == is)
            return true;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return false;
}

void PressKey(Display* display, KeySym key)
{
    const KeyCode code = XKeysymToKeycode(display, key);
    XTestFakeKeyEvent(display, code, True, 0);
    XTestFakeKeyEvent(display, code, False, 0);
    XFlush(display);
}

void PressReturn(Display* display)
{
    PressKey(display, XK_Return);
}

struct XDisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

// A program started with the top-level windows watched and keys at hand
// through XTest, up to its first window mapped (XCB_NONE when none was in time).
struct WatchedProgram {
    Connection connection;
    std::unique_ptr<Display, XDisplayCloser> keys;
    pid_t pid = -1;
    xcb_window_t first = XCB_NONE;
};

bool StartWatched(const std::string& program, const std::string& folder, WatchedProgram& run, std::string& error)
{
    run.connection = Connect();
    run.keys.reset(XOpenDisplay(nullptr));
    if (!run.connection || !run.keys) {
        error = "no X server on DISPLAY";
        return false;
    }
    WatchTopLevels(run.connection.get());
    const char* argv[] = {program.c_str(), nullptr};
    run.pid = Start(program, folder, argv);
    run.first = WaitForMap(run.connection.get(), Clock::now() + MapTimeout);
    return true;
}

} // namespace

SeedTimes TimeNextSeeds(const std::string& program, const std::string& folder, int rounds, int idleMs)
{
    SeedTimes times;
    WatchedProgram run;
    if (!StartWatched(program, folder, run, times.error))
        return times;
    const auto deadline = Clock::now() + MapTimeout + std::chrono::seconds(rounds * (idleMs / 1000 + 5));
    xcb_window_t quiz = XCB_NONE;
    if (run.first != XCB_NONE) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        PressReturn(run.keys.get()); // the start page's OK: the quiz window
        quiz = WaitForMap(run.connection.get(), Clock::now() + MapTimeout);
    }
    if (quiz == XCB_NONE) {
        times.error = "the quiz window did not show: " + program;
        EndAndMeasure(run.pid);
        return times;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    PressReturn(run.keys.get()); // "Start" on the intro panel: the first seed
    for (int round = 0; round < rounds; ++round) {
        PressReturn(run.keys.get()); // no answer: the correction shows
        if (!WaitForPixel(run.connection.get(), quiz, CorrectionYellow, true, deadline)) {
            times.error = "the correction box did not show";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(idleMs));
        const auto start = Clock::now();
        PressReturn(run.keys.get());
        if (!WaitForPixel(run.connection.get(), quiz, CorrectionYellow, false, deadline)) {
            times.error = "the next seed did not show";
            break;
        }
        times.ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    times.ok = times.error.empty();
    EndAndMeasure(run.pid);
    return times;
}

namespace {

// Inside the progress window's chart, left of its axis and between the
// numbers on it: white once drawn, whatever the runs. While the window waits
// for its data there is no chart.
constexpr int ChartX = 29;
constexpr int ChartY = 77;
constexpr int ChartWhite = 0xFFFFFF;

} // namespace

SeedTimes TimeProgressWindow(const std::string& program, const std::string& folder, int rounds)
{
    SeedTimes times;
    WatchedProgram run;
    if (!StartWatched(program, folder, run, times.error))
        return times;
    const xcb_window_t startPage = run.first;
    if (startPage == XCB_NONE) {
        times.error = "the start page did not show: " + program;
        EndAndMeasure(run.pid);
        return times;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (int round = 0; round < rounds; ++round) {
        XSetInputFocus(run.keys.get(), startPage, RevertToParent, CurrentTime);
        XSync(run.keys.get(), False);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const auto start = Clock::now();
        PressKey(run.keys.get(), XK_F4);
        const auto deadline = start + MapTimeout;
        const xcb_window_t progress = WaitForMap(run.connection.get(), deadline);
        if (progress == XCB_NONE
            || !WaitForPixel(run.connection.get(), progress, ChartWhite, true, deadline, ChartX, ChartY)) {
            times.error = "the progress window did not show its chart";
            break;
        }
        times.ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        XSetInputFocus(run.keys.get(), progress, RevertToParent, CurrentTime);
        PressKey(run.keys.get(), XK_Escape);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    times.ok = times.error.empty();
    EndAndMeasure(run.pid);
    return times;
}
