// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <iostream>
#include <string>
#include <vector>

#include <QApplication>
#include <QGuiApplication>
#include <QSettings>

#include "core/SystemText.h"
#include "tools/class/ClassTool.h"
#include "tools/class/SeedThumbnails.h"
#include "tools/class/window/ClassWindow.h"

namespace {

QtMessageHandler defaultHandler = nullptr;

// The offscreen platform warns about a runtime folder that the tool never uses.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("QStandardPaths:")))
        return;
    defaultHandler(type, context, message);
}

void NameApplication()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Sorvita"));
    QCoreApplication::setApplicationName(QStringLiteral("sorvita-class"));
    QGuiApplication::setDesktopFileName(QStringLiteral(SORVITA_CLASS_APP_ID));
}

int RunWindow(int argc, char** argv, const ClassCommand& command)
{
    QApplication app(argc, argv);
    NameApplication();
    ClassWindow window(command.pictures.isEmpty() ? TeacherPictureFolder() : command.pictures);
    window.show();
    const QString folder =
        command.folder.isEmpty() ? QSettings().value(QStringLiteral("folder")).toString() : command.folder;
    window.Open(folder);
    return QApplication::exec();
}

// Whether a window could be shown: on X11 and Wayland only with a display
// named (a terminal over ssh has none, and Qt would abort).
bool CanShowWindow()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#else
    return true;
#endif
}

} // namespace

int main(int argc, char** argv)
{
    UseUtf8Console();
    const std::vector<std::string> arguments = ProgramArguments(argc, argv);
    const ClassCommand command = ParseClassCommand(arguments);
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
    if (command.window && CanShowWindow())
        return RunWindow(argc, argv, command);
    if (command.folder.isEmpty()) {
        std::cerr << "sorvita-class: no display to open the window on, and no folder given\n"
                     "Try 'sorvita-class --help'.\n";
        return ClassExitUsage;
    }
    defaultHandler = qInstallMessageHandler(QuietHandler);
    // The report's text and pictures need a GUI application, but never a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
#ifdef _WIN32
        qputenv("QT_QPA_PLATFORM", "minimal:enable_fonts");
#else
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    }
    QGuiApplication app(argc, argv);
    NameApplication();
    return RunClassTool(command, std::cout, std::cerr);
}
