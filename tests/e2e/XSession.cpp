/*
 * Drives the program under test on the X server by starting xdotool as a child process for each
 * pointer move, click or keystroke, and reads the screen back through the primary QScreen. RunTool
 * is the one place a process starts; Xdo, Click, Keys and Type build xdotool argument lists on top
 * of it. WaitUntil polls a predicate, and WindowOrigin retries its window search through it until
 * the window appears. ScoreMismatch paints its own rendering of the score text and compares it
 * with a screen grab pixel by pixel.
 */
#include "tests/e2e/XSession.h"

#include <QElapsedTimer>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>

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

QImage Screen()
{
    // Window id 0 grabs the whole screen rather than one window.
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // The condition runs before the clock is read, so it is tried at least once even with a zero
    // timeout.
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QThread::msleep(20);
    }
    return true;
}

QPoint WindowOrigin(const QString& title)
{
    QPoint origin(-1, -1);
    WaitUntil([&] {
        // The title goes into an anchored regular expression as it stands, and only the first id
        // xdotool lists is used.
        const QString id = Xdo({"search", "--onlyvisible", "--name", "^" + title + "$"}).section('\n', 0, 0);
        if (id.isEmpty())
            return false;
        for (const QString& line : Xdo({"getwindowgeometry", "--shell", id}).split('\n')) {
            if (line.startsWith("X="))
                origin.setX(line.mid(2).toInt());
            if (line.startsWith("Y="))
                origin.setY(line.mid(2).toInt());
        }
        // A window that is not yet found leaves x at -1, so the wait goes on.
        return origin.x() >= 0;
    });
    return origin;
}

bool WindowVisible(const QString& title)
{
    return !Xdo({"search", "--onlyvisible", "--name", "^" + title + "$"}).isEmpty();
}

void Click(QPoint at)
{
    Xdo({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
}

void Keys(const QStringList& keys)
{
    Xdo(QStringList{"key", "--delay", "4"} + keys);
}

// A letter that the keyboard map lacks is bound to a spare key for the moment
// of its stroke; the program must see the stroke before the binding is
// undone, so those letters go one at a time, slowly.
void Type(const QString& text)
{
    QString ascii;
    auto flush = [&] {
        if (!ascii.isEmpty())
            Xdo({"type", "--delay", "4", ascii});
        ascii.clear();
    };
    // For "Bob koňský": "Bob ko" goes in one call, then "ň" alone, then "sk", then "ý" alone; the
    // final flush finds nothing left.
    for (QChar c : text) {
        if (c.unicode() < 128) {
            ascii += c;
            continue;
        }
        flush();
        Xdo({"type", "--delay", "80", QString(c)});
    }
    flush();
}

int ScoreMismatch(const QImage& screen, QPoint labelAt, const QString& text)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(21);
    font.setBold(true);
    font.setItalic(true);
    const QSize size(QFontMetrics(font).horizontalAdvance(text) + 20, 24);
    // Red on the page's yellow, so the reference is classified by the same colour test as the
    // screen.
    QImage expected(size, QImage::Format_RGB32);
    expected.fill(QColor(255, 255, 0));
    {
        QPainter painter(&expected);
        painter.setFont(font);
        painter.setPen(QColor(255, 0, 0));
        painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignLeft | Qt::AlignTop, text);
    }
    // Yellow fails the green test and pure red passes it.
    auto red = [](QRgb p) { return qRed(p) > 180 && qGreen(p) < 120 && qBlue(p) < 120; };
    int mismatch = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            mismatch += red(expected.pixel(x, y)) != red(screen.pixel(labelAt + QPoint(x, y)));
    return mismatch;
}
