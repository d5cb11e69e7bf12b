#pragma once

// Driving the real program on an X server as a user would: xdotool for the
// mouse and keyboard, the screen read back through Qt.

#include <functional>

#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>

constexpr int WaitMs = 15000;

// Runs an X tool to its end and gives its standard output, trimmed.
QString RunTool(const QString& tool, const QStringList& args);
QString Xdo(const QStringList& args);
QImage Screen();
// Polls the condition every 20 ms until it holds or the time is up.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = WaitMs);

// The top-left corner of a visible top-level window, by its exact title, as
// xdotool reports it; (-1, -1) when none shows up.
QPoint WindowOrigin(const QString& title);
bool WindowVisible(const QString& title);

void Click(QPoint at);
void Keys(const QStringList& keys);
// Types text as keystrokes, Czech letters included.
void Type(const QString& text);

// Red pixels of the start page's score label against a rendering of the text
// in the label's font: a count of pixels that disagree.
int ScoreMismatch(const QImage& screen, QPoint labelAt, const QString& text);
