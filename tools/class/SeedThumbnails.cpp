// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/class/SeedThumbnails.h"

#include <exception>
#include <filesystem>
#include <optional>

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "core/PictureFolderSearch.h"
#include "core/SeedCatalogue.h"
#include "core/SystemText.h"
#include "picture/PictureFile.h"
#include "text/Utf8Text.h"

QString TeacherPictureFolder()
{
    // The picture manager (sorvita-pictures) remembers its folder here.
    QString managed = QSettings(QStringLiteral("Sorvita"), QStringLiteral("sorvita-pictures"))
                          .value(QStringLiteral("folder"))
                          .toString();
    if (!managed.isEmpty() && QFileInfo(managed).isDir())
        return managed;
    const std::optional<std::filesystem::path> found = FindPictureFolder(ProcessSearchEnvironment());
    return found ? QDir::current().absoluteFilePath(PathText(*found)) : QString();
}

QString SeedThumbnailPath(const QString& folder, std::int32_t seed)
{
    constexpr int View = 3;
    // The quiz's own path rule, taken from its picture folder to this one.
    const std::filesystem::path inFolder =
        PathFromUtf8(SeedPicturePaths(seed)[View]).lexically_relative(PathFromUtf8(std::string(PictureFolder)));
    return QDir(folder).filePath(PathText(inFolder));
}

std::vector<QImage> LoadSeedThumbnails(const QString& folder, QSize box, const std::atomic<bool>* stop)
{
    std::vector<QImage> thumbnails(static_cast<std::size_t>(SeedCount));
    if (folder.isEmpty())
        return thumbnails;
    for (std::int32_t seed = 0; seed < SeedCount; ++seed) {
        if (stop && stop->load())
            break;
        try {
            // Shrunk to fit and centred, decoded at the least JPEG scale that covers the box.
            const DisplayBox displayBox{box.width(), box.height(), false, true, true, 1.0};
            DisplayPixels pixels = LoadPictureFile(ToUtf8(SeedThumbnailPath(folder, seed)))->PixelsFor(displayBox);
            thumbnails[static_cast<std::size_t>(seed)] = std::move(pixels.image);
        } catch (const std::exception&) {
            // The table shows the seed without its picture.
        }
    }
    return thumbnails;
}
