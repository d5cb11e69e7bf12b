// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <iostream>
#include <string>
#include <vector>

#include <QApplication>

#include "gui/CommandLine.h"
#include "gui/Startup.h"
#include "history/HistoryStore.h"

int main(int argc, char** argv)
{
    // Read before QApplication exists: --help and --version must work where
    // there is no display, and Qt takes no options of its own here.
    const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (line.action) {
    case CommandLine::Action::Help:
        std::cout << UsageText();
        return 0;
    case CommandLine::Action::Version:
        std::cout << "sorvita " SORVITA_VERSION "\n";
        return 0;
    case CommandLine::Action::Refuse:
        std::cerr << RefusalText(line) << "\n";
        return 2;
    case CommandLine::Action::Play:
        break;
    }
    if (line.findPictures) {
        const std::string problem = EnterFoundPictureFolder();
        if (!problem.empty())
            std::cerr << problem << "\n";
    }

    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral(SORVITA_APP_ID));
    SetUpApplication(app);
    StartupOptions options;
    options.history = !line.noHistory;
    if (options.history)
        options.historyPath = DefaultHistoryPath();
    const Startup startup(options);
    app.exec();
    return 0;
}
