// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/Controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "core/SorvitaError.h"
#include "gui/WindowFrame.h"
#include "picture/PictureMessages.h"

namespace Look {

QFont WindowFont()
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(16);
    font.setBold(true);
    font.setItalic(true);
    return font;
}

QFont ScoreFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(21);
    font.setBold(true);
    font.setItalic(true);
    return font;
}

} // namespace Look

namespace {

// All three groups get the colours, so a control looks the same in an inactive window and when
// disabled.
QPalette ColouredPalette(QPalette palette, const QColor& text, const QColor& background)
{
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Window, background);
    }
    return palette;
}

} // namespace

// The font is set before SetCaption runs, because the width is measured with it. Zero margin and
// indent make the label exactly as wide as the text.
AutoSizeLabel::AutoSizeLabel(const QString& objectName, QWidget* parent, int left, int top, int height,
                             const QFont& font, const QColor& text, const QColor& background)
    : QLabel(parent), height_(height)
{
    setObjectName(objectName);
    setFont(font);
    setPalette(ColouredPalette(palette(), text, background));
    setAutoFillBackground(true);
    setMargin(0);
    setIndent(0);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    move(left, top);
    // Gives the empty label its first size, one space wide.
    SetCaption(QString());
}

void AutoSizeLabel::SetCaption(const QString& caption)
{
    setText(caption);
    const QFontMetrics metrics(font());
    // An empty caption is measured as a space, so the label never shrinks to zero width and its
    // background stays visible.
    const int width = metrics.horizontalAdvance(caption.isEmpty() ? QStringLiteral(" ") : caption);
    resize(width, height_);
}

GroupFrame::GroupFrame(const QString& objectName, QWidget* parent, const QRect& bounds, const QString& caption,
                       const QFont& font, const QColor& captionColour, const QColor& background)
    : QWidget(parent), caption_(caption), captionColour_(captionColour)
{
    setObjectName(objectName);
    setFont(font);
    setPalette(ColouredPalette(palette(), captionColour, background));
    setAutoFillBackground(true);
    setGeometry(bounds);
}

void GroupFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics metrics(font());
    // An etched frame: a shadow line with a light line inside and below it,
    // its top through the middle of the caption's line.
    const int top = metrics.height() / 2;
    // For a 200 by 100 group whose font is 18 pixels high, top is 9 and the frame is 199 by 90 at
    // y 9. The grey rectangle is one pixel smaller at the bottom right, and the white one is
    // shifted one pixel down and right, giving the etched look.
    const QRect frame(0, top, width() - 1, height() - top - 1);
    painter.setPen(Look::Grey);
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.setPen(Look::White);
    painter.drawRect(frame.adjusted(1, 1, 0, 0));

    if (caption_.isEmpty())
        return;
    const QRect captionRect(8, 0, metrics.horizontalAdvance(caption_), metrics.height());
    // Filling the caption's rectangle with the group's colour blanks the frame line behind the
    // text.
    painter.fillRect(captionRect, palette().color(QPalette::Window));
    painter.setPen(captionColour_);
    painter.setFont(font());
    painter.drawText(captionRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption_);
}

QByteArray ReadArtwork(const char* resource)
{
    QFile file(QString::fromLatin1(resource));
    if (!file.open(QIODevice::ReadOnly))
        throw SorvitaError(CannotOpenFileMessage(resource));
    return file.readAll();
}

namespace Windows {

QRect CentredClientArea(const QRect& area, const QSize& client, const QMargins& frame)
{
    // With a 1920 by 1080 area, an 800 by 600 client and margins of 1, 30, 1 and 1, the outer size
    // is 802 by 631. Its corner is (559, 224), since 224.5 rounds down, and the client area starts
    // at (560, 254).
    const QSize outer = client.grownBy(frame);
    const QPoint frameTopLeft(area.left() + (area.width() - outer.width()) / 2,
                              area.top() + (area.height() - outer.height()) / 2);
    return {frameTopLeft + QPoint(frame.left(), frame.top()), client};
}

namespace {

    void CentreFirstTime(QWidget* window)
    {
        // A dynamic property on the widget marks it as placed. It is set before placing, so even a
        // window that found no screen is never centred later.
        static const char* const placed = "sorvitaPlaced";
        if (!window->property(placed).toBool()) {
            window->setProperty(placed, true);
            if (QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen()) {
                // The user sees the window with its title bar: that is what is centred.
                const QRect area = screen->availableGeometry();
                // A window manager that answers after the wait: the window moves
                // to where the answer would have put it.
                const QMargins frame = ExpectedFrameMargins(window, [window, area](const QMargins& late) {
                    // A late answer is used only while the window is still shown and the margins
                    // are known; the area captured is the one of the first placing.
                    if (window->isVisible() && !late.isNull())
                        window->setGeometry(CentredClientArea(area, window->size(), late));
                });
                // Without margins, only the client area is centred, title bar not counted.
                if (frame.isNull())
                    window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
                else
                    window->setGeometry(CentredClientArea(area, window->size(), frame));
            }
        }
    }

} // namespace

void ShowCentredFirstTime(QWidget* window)
{
    // Placing comes before show, so the window appears where it belongs.
    CentreFirstTime(window);
    window->show();
    window->raise();
    window->activateWindow();
}

void OpenCentredFirstTime(QDialog* dialog)
{
    CentreFirstTime(dialog);
    dialog->open();
    dialog->raise();
    dialog->activateWindow();
}

void HideFocusToWindow(QWidget* control)
{
    // The window's own focus widget: the window need not be the active one.
    QWidget* focus = control->window()->focusWidget();
    // Checked before hiding, because hiding moves the focus on and the original holder could no
    // longer be found.
    const bool hadFocus = focus && (focus == control || control->isAncestorOf(focus));
    control->hide();
    if (hadFocus)
        control->window()->setFocus(Qt::OtherFocusReason);
}

QAbstractButton* FocusedButton(QWidget* window)
{
    auto* button = qobject_cast<QAbstractButton*>(window->focusWidget());
    // Checkable buttons are skipped, so Enter never toggles a check box or radio button. Hidden
    // and disabled buttons are skipped too.
    if (button && button->isVisible() && button->isEnabled() && !button->isCheckable())
        return button;
    return nullptr;
}

void PressForEnter(QWidget* window, QAbstractButton* defaultButton)
{
    if (QAbstractButton* button = FocusedButton(window))
        button->click();
    else if (defaultButton && defaultButton->isVisible() && defaultButton->isEnabled())
        defaultButton->click();
}

Qt::WindowFlags FixedWindowFlags()
{
    // CustomizeWindowHint limits the title bar to the hints listed; no maximise hint is given.
    return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
}

} // namespace Windows
