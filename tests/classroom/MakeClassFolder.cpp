// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the class folder of the tests (WriteClassFolder) into the folder
// given, for the checks run by hand (tests/manual/) and for screenshots.
// With --awkward, also "Žofie Šťastná.csv": an export whose answers hold
// what a spreadsheet could misread (formulas, separators, quotes, a line break).
#include <cstring>
#include <iostream>

#include <QCoreApplication>

#include "tests/classroom/ClassFixtures.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) {
        std::cerr << "usage: sorvita_make_class_folder FOLDER [--awkward]\n";
        return 2;
    }
    const QString& folder = arguments[1];
    WriteClassFolder(folder);
    if (arguments.contains(QStringLiteral("--awkward"))) {
        const std::vector<AnswerRow> rows = AwkwardRows(PlayedRun{"zofie-1", "2026-11-06T07:45:00.000Z"});
        WriteText(folder + QStringLiteral("/Žofie Šťastná.csv"), CurrentExport(rows, "Žofie Šťastná; 3.A"));
    }
    return 0;
}
