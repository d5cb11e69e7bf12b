// The least Qt Widgets program that puts a window on screen: the baseline the
// quiz's start-up is measured against.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(411, 178);
    window.show();
    return QApplication::exec();
}
