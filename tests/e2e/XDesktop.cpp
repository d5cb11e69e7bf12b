// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/XDesktop.h"

#include <cstdlib>
#include <set>
#include <vector>

#include <QElapsedTimer>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

// The X names of the letters of the seed names outside ASCII, by code point.
struct LetterKey {
    char16_t letter;
    const char* keysym;
};
// KeysymOf scans this table in order. BindSeedNameLetters gives each listed symbol a free keycode
// when the keyboard has none, so Type and FastType can press these letters as single keys.
constexpr LetterKey LetterKeys[] = {
    {u'á', "aacute"}, {u'é', "eacute"}, {u'í', "iacute"}, {u'ó', "oacute"}, {u'ý', "yacute"},
    {u'č', "ccaron"}, {u'Č', "Ccaron"}, {u'ě', "ecaron"}, {u'ň', "ncaron"}, {u'ř', "rcaron"},
    {u'Ř', "Rcaron"}, {u'š', "scaron"}, {u'ž', "zcaron"}, {u'Ž', "Zcaron"},
};

// Returns null for every character not in the table, ASCII included; callers then send such
// characters as plain text.
const char* KeysymOf(QChar letter)
{
    for (const LetterKey& key : LetterKeys) {
        if (key.letter == letter.unicode())
            return key.keysym;
    }
    return nullptr;
}

} // namespace

// The condition is checked before the clock, so a condition already true returns true even with a
// zero timeout. Otherwise it is polled every 20 ms until the elapsed time exceeds timeoutMs.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QThread::msleep(20);
    }
    return true;
}

// Waits at most WaitMs for the tool to finish. If it is slow or fails to start, only the output
// read so far is returned, which may be empty.
QString RunTool(const QString& tool, const QStringList& args)
{
    QProcess process;
    process.start(tool, args);
    process.waitForFinished(WaitMs);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QString Xdo(const QStringList& args)
{
    return RunTool(QStringLiteral("xdotool"), args);
}

QImage GrabScreen()
{
    // Grabbing window 0 of the primary screen captures the whole root window.
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

QRect WindowClientArea(const QString& title)
{
    // The name pattern is anchored at both ends, so only exact titles match, and the first visible
    // match is used.
    const QString id = Xdo({"search", "--onlyvisible", "--name", "^" + title + "$"}).section('\n', 0, 0);
    QRect area;
    // Each xwininfo line such as "Absolute upper-left X:  120" yields the trimmed text after the
    // first colon, here 120. Lines that are not numbers give 0 and are ignored unless their label
    // matches. With no window found, the id is empty and the rect stays null.
    for (const QString& line : RunTool("xwininfo", {"-id", id}).split('\n')) {
        const int value = line.section(':', 1).trimmed().toInt();
        if (line.contains("Absolute upper-left X"))
            area.moveLeft(value);
        else if (line.contains("Absolute upper-left Y"))
            area.moveTop(value);
        else if (line.contains("Width"))
            area.setWidth(value);
        else if (line.contains("Height"))
            area.setHeight(value);
    }
    return area;
}

QPoint WindowOrigin(const QString& title)
{
    // Stays at (-1, -1) if no window shows up before WaitUntil gives up. Success is judged by X
    // alone.
    QPoint origin(-1, -1);
    WaitUntil([&] {
        const QString id = Xdo({"search", "--onlyvisible", "--name", "^" + title + "$"}).section('\n', 0, 0);
        if (id.isEmpty())
            return false;
        for (const QString& line : Xdo({"getwindowgeometry", "--shell", id}).split('\n')) {
            if (line.startsWith("X="))
                origin.setX(line.mid(2).toInt());
            if (line.startsWith("Y="))
                origin.setY(line.mid(2).toInt());
        }
        return origin.x() >= 0;
    });
    return origin;
}

bool WindowVisible(const QString& title)
{
    // True as soon as any visible window's name equals the title exactly.
    return !Xdo({"search", "--onlyvisible", "--name", "^" + title + "$"}).isEmpty();
}

void Click(QPoint at)
{
    // Moves the pointer and presses button 1 in a single xdotool call.
    Xdo({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
}

void Keys(const QStringList& keys)
{
    // Presses the given xdotool key names in order, 4 ms apart.
    Xdo(QStringList{"key", "--delay", "4"} + keys);
}

void BindSeedNameLetters()
{
    // Finds keycodes with no symbol on any level and binds to them the table letters the keyboard
    // lacks. It quietly does nothing without a display.
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    int minKey = 0, maxKey = 0;
    XDisplayKeycodes(display, &minKey, &maxKey);
    int perKey = 0;
    KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(minKey), maxKey - minKey + 1, &perKey);
    std::set<KeySym> mapped;
    std::vector<int> spare;
    for (int key = minKey; key <= maxKey; ++key) {
        bool empty = true;
        for (int level = 0; level < perKey; ++level) {
            // The map holds perKey symbols per keycode. With minKey 8 and perKey 7, level 3 of
            // keycode 10 is map[(10 - 8) * 7 + 3], which is map[17].
            const KeySym sym = map[(key - minKey) * perKey + level];
            if (sym != NoSymbol) {
                mapped.insert(sym);
                empty = false;
            }
        }
        if (empty)
            spare.push_back(key);
    }
    XFree(map);
    // One key a letter, the same symbol on both levels: no shift is needed.
    for (const LetterKey& letter : LetterKeys) {
        KeySym sym = XStringToKeysym(letter.keysym);
        // Letters already reachable anywhere on the keyboard are left alone. Binding stops once
        // the free keycodes run out, and the highest free keycode is used first.
        if (mapped.count(sym) || spare.empty())
            continue;
        // Because both levels are equal, FastKey's test levels[0] != sym fails, so it never wraps
        // these letters in Shift.
        KeySym both[2] = {sym, sym};
        XChangeKeyboardMapping(display, spare.back(), 2, both, 1);
        spare.pop_back();
    }
    // The sync makes the server apply the new mapping before this connection closes, so later
    // keystrokes see it.
    XSync(display, False);
    XCloseDisplay(display);
}

void Type(const QString& text)
{
    QString ascii;
    // Runs of plain characters are sent as one xdotool type call. Flushing before each table
    // letter keeps the order: "Řeka" becomes the key Rcaron, then type "eka".
    auto flush = [&] {
        if (!ascii.isEmpty())
            Xdo({"type", "--delay", "4", ascii});
        ascii.clear();
    };
    for (QChar c : text) {
        if (const char* keysym = KeysymOf(c)) {
            flush();
            Keys({QString::fromLatin1(keysym)});
        } else {
            ascii += c;
        }
    }
    flush();
}

int CountNear(const QImage& screen, const QRect& area, QRgb colour, int tolerance)
{
    int count = 0;
    // Area outside the screen is clipped away and counts nothing. Alpha is ignored.
    const QRect inside = area.intersected(screen.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb p = screen.pixel(x, y);
            // The test is strict on each channel: a tolerance of 10 accepts differences of 0 to 9.
            if (std::abs(qRed(p) - qRed(colour)) < tolerance && std::abs(qGreen(p) - qGreen(colour)) < tolerance
                && std::abs(qBlue(p) - qBlue(colour)) < tolerance)
                ++count;
        }
    }
    return count;
}

bool IsScoreRed(QRgb pixel)
{
    // (255, 0, 0) and (200, 100, 100) count as red. The yellow (255, 255, 0) background of
    // ScoreMismatch does not, since its green is 255.
    return qRed(pixel) > 180 && qGreen(pixel) < 120 && qBlue(pixel) < 120;
}

// Renders the text as the expected label, in bold italic 21 px Arial, red on yellow, 20 px wider
// than its advance and 24 px high. It counts the pixels whose redness differs between that image
// and the screen at labelAt. For text 80 px wide, 100 × 24 = 2400 pixels are compared, so the
// result lies between 0 and 2400, and 0 means the red shapes agree.
int ScoreMismatch(const QImage& screen, QPoint labelAt, const QString& text)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(21);
    font.setBold(true);
    font.setItalic(true);
    const QSize size(QFontMetrics(font).horizontalAdvance(text) + 20, 24);
    QImage expected(size, QImage::Format_RGB32);
    expected.fill(QColor(255, 255, 0));
    {
        // The painter lives only in this block, so its drawing is finished before the expected
        // pixels are read.
        QPainter painter(&expected);
        painter.setFont(font);
        painter.setPen(QColor(255, 0, 0));
        painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignLeft | Qt::AlignTop, text);
    }
    int mismatch = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            mismatch += IsScoreRed(expected.pixel(x, y)) != IsScoreRed(screen.pixel(labelAt + QPoint(x, y)));
    return mismatch;
}

namespace {

// Whether openbox frames a fresh window within a few seconds. A window mapped
// while openbox is still taking over the screen may never be framed, so the
// caller tries again with a new one.
bool ProbeFramed(int attempt)
{
    // Each attempt uses a new instance name, so a leftover probe window from an earlier attempt
    // cannot match. xprop prints "=" only when _NET_FRAME_EXTENTS is set.
    const QString name = QStringLiteral("probe%1").arg(attempt);
    QProcess probe;
    probe.start(QStringLiteral("xmessage"), {"-name", name, name});
    if (!probe.waitForStarted())
        return false;
    const bool framed = WaitUntil(
        [&] {
            const QString id = Xdo({"search", "--onlyvisible", "--classname", "^" + name + "$"}).section('\n', 0, 0);
            return !id.isEmpty() && RunTool("xprop", {"-id", id, "_NET_FRAME_EXTENTS"}).contains('=');
        },
        3000);
    // The probe is killed whether or not it was framed.
    probe.kill();
    probe.waitForFinished();
    return framed;
}

} // namespace

bool StartOpenbox(QProcess& openbox)
{
    // Openbox's stderr goes to the test's own stderr. The caller owns the process and must stop
    // it, including after a false return.
    openbox.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    openbox.start(QStringLiteral("openbox"), {});
    // The first stage waits until wmctrl reports Openbox as the window manager. Then up to five
    // probes of 3 s each follow, so a failing start can take about 15 s after that.
    if (!openbox.waitForStarted() || !WaitUntil([] { return RunTool("wmctrl", {"-m"}).contains("Openbox"); }))
        return false;
    // Openbox names itself before it manages windows: wait until it frames one.
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (ProbeFramed(attempt))
            return true;
    }
    return false;
}

namespace {

// The test's own connection for looking at windows and pinging them. Windows
// come and go while they are looked at: X errors about them are ignored.
int IgnoreXErrors(Display*, XErrorEvent*)
{
    // The Xlib error handler is process-wide, so this also silences errors on every other
    // connection once TestDisplay has run.
    return 0;
}

Display* TestDisplay()
{
    // Opened once, on first use, and never closed. If the first open fails, it stays null for the
    // whole run.
    static Display* display = [] {
        XSetErrorHandler(IgnoreXErrors);
        Display* opened = XOpenDisplay(nullptr);
        if (opened) {
            // The echo of a ping comes to the root window.
            XSelectInput(opened, DefaultRootWindow(opened), SubstructureNotifyMask | StructureNotifyMask);
        }
        return opened;
    }();
    return display;
}

Atom AtomNamed(const char* name)
{
    // With only_if_exists False, the atom is created when absent. Each call is a round trip to the
    // server.
    return XInternAtom(TestDisplay(), name, False);
}

QString TitleOf(Display* display, Window window)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    QString title;
    // Reads up to 1024 32-bit units of _NET_WM_NAME as UTF-8. If that is unavailable, it falls
    // back to WM_NAME read as Latin-1, and the title is empty when neither is set.
    if (XGetWindowProperty(display, window, AtomNamed("_NET_WM_NAME"), 0, 1024, False, AtomNamed("UTF8_STRING"), &type,
                           &format, &count, &after, &data)
            == Success
        && data) {
        title = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(count));
        XFree(data);
        return title;
    }
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        title = QString::fromLatin1(name);
        XFree(name);
    }
    return title;
}

// Walks the whole tree depth-first, because under a reparenting window manager the clients sit
// inside frames rather than directly under the root. The rect takes its position from translation
// to the root and its size from the attributes. Windows that vanish mid-walk fail their attribute
// query and are skipped.
void CollectTitled(Display* display, Window window, const QStringList& titles, bool onlyViewable,
                   std::vector<XWindow>& out)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes))
            continue;
        const bool viewable = attributes.map_state == IsViewable;
        // Popups (a list that drops down) are not managed windows; Qt gives
        // them the application's name for a title.
        if (!attributes.override_redirect && (viewable || !onlyViewable)) {
            const QString title = TitleOf(display, children[i]);
            if (titles.contains(title)) {
                int x = 0, y = 0;
                Window child = 0;
                XTranslateCoordinates(display, children[i], root, 0, 0, &x, &y, &child);
                out.push_back({children[i], QRect(x, y, attributes.width, attributes.height), title});
            }
        }
        // The walk descends into every child, including skipped popups and unmapped windows, so
        // their subwindows are still searched.
        CollectTitled(display, children[i], titles, onlyViewable, out);
    }
    if (children)
        XFree(children);
}

void SendProtocolMessage(Window window, Atom protocol, long stamp)
{
    Display* display = TestDisplay();
    // Builds a WM_PROTOCOLS client message with the protocol atom in l[0] and the window in l[2].
    // It is sent to the window itself with an empty event mask, so it reaches the client that
    // created it. XFlush sends it without waiting for the server.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = AtomNamed("WM_PROTOCOLS");
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(protocol);
    event.xclient.data.l[1] = CurrentTime;
    event.xclient.data.l[2] = static_cast<long>(window);
    event.xclient.data.l[3] = stamp; // unused by the protocol: tells the echoes apart
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

} // namespace

std::vector<XWindow> WindowsTitled(const QString& title, bool onlyViewable)
{
    return WindowsTitled(QStringList{title}, onlyViewable);
}

std::vector<XWindow> WindowsTitled(const QStringList& titles, bool onlyViewable)
{
    // Matches come in tree order, and one title may yield several windows.
    std::vector<XWindow> found;
    if (Display* display = TestDisplay())
        CollectTitled(display, DefaultRootWindow(display), titles, onlyViewable, found);
    return found;
}

// Pings the window and waits for the echo a compliant client sends to the root. Echoes are matched
// by protocol and stamp, so a late echo from an earlier ping is read and discarded. For example,
// stamp 1 arriving during the call that sent stamp 2 is dropped. Every other queued event is
// consumed too. The result is false when there is no display, the window is gone, or the timeout
// passes.
bool Answers(unsigned long window, int timeoutMs)
{
    Display* display = TestDisplay();
    XWindowAttributes attributes;
    if (!display || !XGetWindowAttributes(display, window, &attributes))
        return false;
    static long stamp = 0;
    const long sent = ++stamp;
    const Atom ping = AtomNamed("_NET_WM_PING");
    SendProtocolMessage(window, ping, sent);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() <= timeoutMs) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == ClientMessage && static_cast<Atom>(event.xclient.data.l[0]) == ping
                && event.xclient.data.l[3] == sent)
                return true;
        }
        QThread::msleep(1);
    }
    return false;
}

void CloseWindow(unsigned long window)
{
    // Asks the client to close itself and returns without waiting.
    if (TestDisplay())
        SendProtocolMessage(window, AtomNamed("WM_DELETE_WINDOW"), 0);
}

void RaiseWindow(unsigned long window)
{
    if (Display* display = TestDisplay()) {
        XRaiseWindow(display, window);
        // The sync waits until the server has processed the raise.
        XSync(display, False);
    }
}

void FastClick(QPoint at)
{
    Display* display = TestDisplay();
    if (!display)
        return;
    // Fakes the pointer events through XTest on the shared connection, with no xdotool process.
    // Screen -1 means the current screen.
    XTestFakeMotionEvent(display, -1, at.x(), at.y(), CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
}

// Unknown keysym names, and symbols on no key, are silently ignored.
void FastKey(const QString& keysym)
{
    Display* display = TestDisplay();
    const KeySym sym = XStringToKeysym(keysym.toLatin1().constData());
    const KeyCode code = display && sym != NoSymbol ? XKeysymToKeycode(display, sym) : 0;
    if (code == 0)
        return;
    // The second level of the key, as for capitals and ISO_Left_Tab, takes Shift.
    int perKey = 0;
    KeySym* levels = XGetKeyboardMapping(display, code, 1, &perKey);
    // Shift is pressed only when the symbol sits on the second level and not the first. For "A" on
    // a key with levels a and A, levels[0] is a and levels[1] is A, so the press is wrapped in
    // Shift, whereas "space" matches level 0 and goes without.
    const bool shifted = perKey > 1 && levels[0] != sym && levels[1] == sym;
    XFree(levels);
    const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
    if (shifted)
        XTestFakeKeyEvent(display, shift, True, CurrentTime);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    if (shifted)
        XTestFakeKeyEvent(display, shift, False, CurrentTime);
    XSync(display, False);
}

void FastType(const QString& text)
{
    // Each character becomes its own FastKey call. Table letters use their X names, a space needs
    // the name "space", and other characters are passed as their own text, as in "a" or "7".
    for (QChar c : text) {
        if (const char* keysym = KeysymOf(c))
            FastKey(QString::fromLatin1(keysym));
        else if (c == QLatin1Char(' '))
            FastKey(QStringLiteral("space"));
        else
            FastKey(QString(c));
    }
}
