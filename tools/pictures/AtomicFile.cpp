// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/pictures/AtomicFile.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

constexpr std::int64_t Piece = std::int64_t{64} * 1024;

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString WhyNot(const QSaveFile& file, const QString& path)
{
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.exists())
        return QStringLiteral("Složka %1 neexistuje.").arg(Shown(folder.filePath()));
    if (file.error() == QFileDevice::ResourceError)
        return QStringLiteral("Na disku není místo: soubor %1 nelze zapsat. Nic ve složce se neztratilo.")
            .arg(Shown(path));
    if (!folder.isWritable())
        return QStringLiteral("Do složky %1 nelze zapisovat (jen pro čtení).").arg(Shown(folder.filePath()));
    return QStringLiteral("Soubor %1 nelze zapsat: %2. Nic ve složce se neztratilo.")
        .arg(Shown(path), file.errorString());
}

} // namespace

void WriteFileAtomically(const QString& path, const std::vector<std::uint8_t>& bytes, const WriteStep& step)
{
    QSaveFile file(path);
    // Never write into the old file in place, even where a folder allows no new files.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        throw FolderWriteError(WhyNot(file, path));
    const auto size = static_cast<std::int64_t>(bytes.size());
    std::int64_t at = 0;
    do {
        const std::int64_t count = std::min(Piece, size - at);
        const auto* data = reinterpret_cast<const char*>(bytes.data()) + at;
        if (count > 0 && file.write(data, count) != count) {
            const QString why = WhyNot(file, path);
            file.cancelWriting();
            throw FolderWriteError(why);
        }
        at += count;
        if (step && !step(at)) {
            file.cancelWriting();
            throw FolderWriteError(
                QStringLiteral("Zápis souboru %1 se přerušil. Nic ve složce se neztratilo.").arg(Shown(path)));
        }
    } while (at < size);
    if (!file.commit())
        throw FolderWriteError(WhyNot(file, path));
}
