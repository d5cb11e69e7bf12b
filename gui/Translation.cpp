// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/Translation.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

bool InstallCzechCatalogue(QCoreApplication& app)
{
    auto* catalogue = new QTranslator(&app);
    if (!catalogue->load(QLocale(QLocale::Czech, QLocale::CzechRepublic), QStringLiteral("sorvita"),
                         QStringLiteral("_"), QStringLiteral(":/i18n"))) {
        delete catalogue;
        return false;
    }
    // False for a catalogue that translates nothing, as the Czech one does
    // while the sources are Czech: installed all the same.
    QCoreApplication::installTranslator(catalogue);
    return true;
}
