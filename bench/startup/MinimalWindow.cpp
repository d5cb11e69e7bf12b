// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The least Qt Widgets program that puts a window on screen: the baseline the
// quiz's start-up is measured against. Built twice: bare, and with
// MINIMAL_WINDOW_TEXT one line of text in the start page's font, so that the
// font system's start (fontconfig, FreeType), which the bare window never
// touches, is paid by both sides.

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    // The start page's size and colour, so that both are seen drawn alike.
    window.resize(411, 178);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 0));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
#ifdef MINIMAL_WINDOW_TEXT
    QLabel label(QStringLiteral("Začátečník"), &window);
    label.setFont(QFont(QStringLiteral("Times New Roman"), 12));
    label.move(40, 50);
#endif
    window.show();
    return QApplication::exec();
}
