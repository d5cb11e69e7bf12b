// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSettings>
#include <QString>

// The quiz's own settings (the exam date, the name handed in last): on
// Windows in the registry under HKEY_CURRENT_USER\Software\Sorvita, elsewhere
// in ~/.config/Sorvita/sorvita.conf. Named here rather than through the
// application's names, which the quiz leaves as the executable gives them.
inline QSettings QuizSettings()
{
    return QSettings(QStringLiteral("Sorvita"), QStringLiteral("sorvita"));
}
