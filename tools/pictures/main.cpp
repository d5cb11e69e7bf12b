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
#include "tools/pictures/PicturesTool.h"
#include "tools/pictures/manager/ManagedFolder.h"
#include "tools/pictures/manager/PictureManagerWindow.h"

namespace {

QtMessageHandler defaultHandler = nullptr;

// The offscreen platform warns about a runtime folder that the tool never uses.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("QStandardPaths:")))
        return;
    defaultHandler(type, context, message);
}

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
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << "sorvita-pictures " SORVITA_VERSION "\n";
        return 0;
    }
    if (argc == 1 && CanShowWindow())
        return RunWindow(argc, argv);
    defaultHandler = qInstallMessageHandler(QuietHandler);
    // Text in the pictures needs a GUI application, but never a screen. The
    // Windows build has no offscreen platform; its minimal one draws text
    // with the system's fonts.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
#ifdef _WIN32
        qputenv("QT_QPA_PLATFORM", "minimal:enable_fonts");
#else
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    }
    UseUtf8Console();
    QGuiApplication app(argc, argv);
    const std::vector<std::string> arguments = ProgramArguments(argc, argv);
    const ToolSettings settings{ProcessSearchEnvironment(), isatty(STDOUT_FILENO) == 1};
    return RunPicturesTool(arguments, settings, std::cout, std::cerr);
}
