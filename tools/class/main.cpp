// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <iostream>
#include <string>
#include <vector>

#include <QApplication>
#include <QGuiApplication>
#include <QSettings>

#include "core/SystemText.h"
#include "picture/ToolPlatform.h"
#include "tools/class/ClassTool.h"
#include "tools/class/SeedThumbnails.h"
#include "tools/class/window/ClassWindow.h"

namespace {

void NameApplication()
{
    // These names scope the default QSettings() that RunWindow and the window read and write.
    QCoreApplication::setOrganizationName(QStringLiteral("Sorvita"));
    QCoreApplication::setApplicationName(QStringLiteral("sorvita-class"));
    QGuiApplication::setDesktopFileName(QStringLiteral(SORVITA_CLASS_APP_ID));
}

int RunWindow(int argc, char** argv, const ClassCommand& command)
{
    // The QApplication must exist before any widget is built.
    QApplication app(argc, argv);
    NameApplication();
    // A picture folder given on the command line wins over the teacher's folder.
    ClassWindow window(command.pictures.isEmpty() ? TeacherPictureFolder() : command.pictures);
    window.show();
    // Without a folder argument, the window reopens the last folder it remembered under the same
    // key. An empty value makes Open do nothing.
    const QString folder =
        command.folder.isEmpty() ? QSettings().value(QStringLiteral("folder")).toString() : command.folder;
    window.Open(folder);
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv)
{
    UseUtf8Console();
    const std::vector<std::string> arguments = ProgramArguments(argc, argv);
    const ClassCommand command = ParseClassCommand(arguments);
    // A parse problem is reported before help or version is looked at, and exits with the usage
    // code.
    if (!command.problem.empty()) {
        std::cerr << "sorvita-class: " << command.problem << "\nTry 'sorvita-class --help'.\n";
        return ClassExitUsage;
    }
    if (command.help) {
        std::cout << ClassHelpText();
        return ClassExitOk;
    }
    if (command.version) {
        std::cout << "sorvita-class " SORVITA_VERSION "\n";
        return ClassExitOk;
    }
    // The window opens only when it was asked for and a display exists. Otherwise the command
    // falls through to the report, which needs a folder.
    if (command.window && CanShowWindow())
        return RunWindow(argc, argv, command);
    if (command.folder.isEmpty()) {
        std::cerr << "sorvita-class: no display to open the window on, and no folder given\n"
                     "Try 'sorvita-class --help'.\n";
        return ClassExitUsage;
    }
    // The report's text and pictures need a GUI application, but never a screen.
    DrawWithoutScreen();
    QGuiApplication app(argc, argv);
    // Naming comes after the application is built, as in RunWindow.
    NameApplication();
    return RunClassTool(command, std::cout, std::cerr);
}
