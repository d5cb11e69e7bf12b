// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/ToolPlatform.h"

#include <QString>
#include <QtGlobal>

namespace {

QtMessageHandler defaultHandler = nullptr;

// The offscreen platform warns about a runtime folder that the tools never use.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("QStandardPaths:")))
        return;
    // Every message not about the runtime folder goes on to the handler that was in force before
    // DrawWithoutScreen installed this one.
    defaultHandler(type, context, message);
}

} // namespace

bool CanShowWindow()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Any one non-empty variable is enough, since a platform named in QT_QPA_PLATFORM, such as
    // offscreen, needs no display.
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#else
    return true;
#endif
}

void DrawWithoutScreen()
{
    defaultHandler = qInstallMessageHandler(QuietHandler);
    // A platform already named in the environment is kept, and one is chosen only when none is
    // set.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
#ifdef _WIN32
        qputenv("QT_QPA_PLATFORM", "minimal:enable_fonts");
#else
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    }
}
