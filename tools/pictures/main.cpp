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

#include <QGuiApplication>

#include "core/SystemText.h"
#include "tools/pictures/PicturesTool.h"

namespace {

QtMessageHandler defaultHandler = nullptr;

// The offscreen platform warns about a runtime folder that the tool never uses.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("QStandardPaths:")))
        return;
    defaultHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << "sorvita-pictures " SORVITA_VERSION "\n";
        return 0;
    }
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
