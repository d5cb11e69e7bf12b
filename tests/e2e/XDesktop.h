// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <vector>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

// A user at the X server the end-to-end tests run on: xdotool for the mouse
// and the keyboard, the screen read back through Qt.

inline constexpr int WaitMs = 15000;

class QProcess;

// Starts openbox on the X server and waits until it frames windows.
bool StartOpenbox(QProcess& openbox);

// Polls until the condition holds, up to the timeout; false when it never did.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = WaitMs);

// Runs an X tool to its end and gives its standard output, trimmed.
QString RunTool(const QString& tool, const QStringList& args);
QString Xdo(const QStringList& args);
QImage GrabScreen();

// The top-left corner of a visible top-level window's client area, by its
// exact title; (-1, -1) when none shows up in time.
QPoint WindowOrigin(const QString& title);
// The client area of the window with this title, as the X server places it
// (inside a window manager's frame, where there is one).
QRect WindowClientArea(const QString& title);
bool WindowVisible(const QString& title);

void Click(QPoint at);
void Keys(const QStringList& keys);

// Binds every letter of the seed names that the keyboard map lacks (č, ř,
// ý...) to a spare key, for as long as the X server runs. Call it before the
// program starts, so that it reads the whole map at once. Without it, xdotool
// binds such a letter to a spare key only for the moment of its stroke, and a
// program busy at that moment reads the key after the binding is gone.
void BindSeedNameLetters();

// Types text as keystrokes; letters outside ASCII need BindSeedNameLetters.
void Type(const QString& text);

// Whether a pixel is the red of the start page's score label, as any font
// machinery draws it on the yellow page.
bool IsScoreRed(QRgb pixel);
// Red pixels of the start page's score label against a rendering of the text
// in the label's font: a count of pixels that disagree.
int ScoreMismatch(const QImage& screen, QPoint labelAt, const QString& text);
// Pixels of `area` of the screen within `tolerance` of `colour` in each channel.
int CountNear(const QImage& screen, const QRect& area, QRgb colour, int tolerance = 40);
// A top-level X window: its id and where its client area lies on the screen.
struct XWindow {
    unsigned long id = 0;
    QRect frame;
    QString title;
};

// Every window whose title is exactly `title` (case counts: xdotool's search
// ignores it), at any depth below the root, as a window manager reparents.
// With `onlyViewable`, only those on screen. Popups are left out.
std::vector<XWindow> WindowsTitled(const QString& title, bool onlyViewable = true);
// The same for several titles at once, in one pass over the windows.
std::vector<XWindow> WindowsTitled(const QStringList& titles, bool onlyViewable = true);

// Whether the program that owns the window still serves its event loop: sends
// it the window manager's _NET_WM_PING and waits for the echo on the root.
// False at once for a window that no longer exists.
bool Answers(unsigned long window, int timeoutMs = WaitMs);

// Asks a window to close, as its close box or Alt+F4 would (WM_DELETE_WINDOW).
void CloseWindow(unsigned long window);

// Puts a window above the others, so that a screen grab sees all of it.
void RaiseWindow(unsigned long window);

// Clicks and keys straight through the XTEST extension, without starting
// xdotool: for streams of thousands of events. Keys are X keysym names
// ("Return", "ISO_Left_Tab", "ccaron"); letters outside ASCII need
// BindSeedNameLetters.
void FastClick(QPoint at);
void FastKey(const QString& keysym);
void FastType(const QString& text);
