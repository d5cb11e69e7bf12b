// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "classroom/SaveFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>

QString SaveFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& write)
{
    QSaveFile file(path);
    // Never into the old file in place, even where the folder allows no new files.
    file.setDirectWriteFallback(false);
    bool written = file.open(QIODevice::WriteOnly) && write(file);
    // commit() flushes, syncs and renames: a full disk shows here at the latest.
    written = written && file.error() == QFileDevice::NoError && file.commit();
    if (written)
        return {};
    const QString why = file.errorString();
    file.cancelWriting();
    return QCoreApplication::translate("SaveFile", "Soubor %1 nelze zapsat: %2. Dřívější soubor zůstal, jak byl.")
        .arg(QDir::toNativeSeparators(path), why);
}
