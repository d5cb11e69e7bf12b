// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <io.h>
#define isatty _isatty
#define STDOUT_FILENO 1
#else
#include <unistd.h>
#endif

#include <QApplication>
#include <QGuiApplication>
#include <QSettings>

#include "core/SystemText.h"
#include "picture/ToolPlatform.h"
#include "tools/pictures/PicturesTool.h"
#include "tools/pictures/manager/ManagedFolder.h"
#include "tools/pictures/manager/PictureManagerWindow.h"

namespace {

// Without arguments: the teacher's window, on the folder chosen last time or
// else the one the quiz's menu entry plays for this user.
int RunWindow(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Sorvita"));
    QCoreApplication::setApplicationName(QStringLiteral("sorvita-pictures"));
    QGuiApplication::setDesktopFileName(QStringLiteral(SORVITA_PICTURES_APP_ID));
    const QString folder = QSettings().value(QStringLiteral("folder"), DefaultPictureFolder()).toString();
    PictureManagerWindow window(folder);
    window.show();
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << "sorvita-pictures " SORVITA_VERSION "\n";
        return 0;
    }
    if (argc == 1 && CanShowWindow())
        return RunWindow(argc, argv);
    // Text in the pictures needs a GUI application, but never a screen.
    DrawWithoutScreen();
    UseUtf8Console();
    QGuiApplication app(argc, argv);
    const std::vector<std::string> arguments = ProgramArguments(argc, argv);
    const ToolSettings settings{ProcessSearchEnvironment(), isatty(STDOUT_FILENO) == 1};
    return RunPicturesTool(arguments, settings, std::cout, std::cerr);
}
