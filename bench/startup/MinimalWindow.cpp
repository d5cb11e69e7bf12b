// The least Qt Widgets program that puts a window on screen: the baseline the
// quiz's start-up is measured against.

#include <QApplication>
#include <QColor>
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
    window.show();
    return QApplication::exec();
}
