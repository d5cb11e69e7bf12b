// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/pictures/manager/ManagedFolder.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/PictureFolderSearch.h"
#include "core/SeedCatalogue.h"
#include "core/SorvitaError.h"
#include "picture/PictureFile.h"
#include "text/Utf8Text.h"
#include "tools/pictures/AtomicFile.h"
#include "tools/pictures/DemoPictures.h"
#include "tools/pictures/PictureImport.h"
#include "tools/pictures/PictureSet.h"
#include "tools/pictures/manager/SlotPicture.h"

namespace fs = std::filesystem;

namespace {

fs::path ToPath(const QString& path)
{
    return fs::path(path.toStdU16String());
}

QString FromPath(const fs::path& path)
{
    return QString::fromStdU16String(path.generic_u16string());
}

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString InFolder(const QString& folder, const std::string& file)
{
    return folder + QLatin1Char('/') + QString::fromStdString(file);
}

bool StartsAsJpeg(const std::vector<std::uint8_t>& bytes)
{
    return bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8;
}

// The quiz could not load the file: is it there at all, a JPEG at all?
FileLook LoadFailure(const QString& path, const SorvitaError& error)
{
    FileLook look;
    std::vector<std::uint8_t> bytes;
    try {
        bytes = ReadWholeFile(path.toStdString());
    } catch (const SorvitaError&) {
        look.problem = CellProblem::Unreadable;
        look.text = QStringLiteral("Soubor %1 nejde otevřít; kvíz by ohlásil „%2“.")
                        .arg(Native(path), QString::fromStdString(error.what()));
        return look;
    }
    const bool other = !bytes.empty() && !StartsAsJpeg(bytes);
    look.problem = other ? CellProblem::NotJpeg : CellProblem::Unreadable;
    look.text = other ? QStringLiteral("Soubor %1 není JPEG; kvíz by ohlásil „%2“.")
                      : QStringLiteral("Soubor %1 kvíz nenačte; ohlásil by „%2“.");
    look.text = look.text.arg(Native(path), QString::fromStdString(error.what()));
    return look;
}

void MakeFolder(const QString& folder)
{
    if (!QDir().mkpath(folder))
        throw FolderWriteError(QStringLiteral("Složku %1 nelze vytvořit.").arg(Native(folder)));
}

} // namespace

std::string ViewFile(int seed, int view)
{
    const std::string prefix = std::string(PictureFolder) + PathSeparator;
    std::string path = SeedPicturePaths(seed)[static_cast<std::size_t>(view)].substr(prefix.size());
    std::replace(path.begin(), path.end(), PathSeparator, '/');
    return path;
}

bool QuizShowsView(int seed, int view)
{
    return ViewFile(seed, view).find('/') != std::string::npos;
}

Placeholders::Placeholders()
{
    encoded_[0] = EncodeImageJpeg(DrawPlaceholder(PlaceholderKind::Views01));
    encoded_[1] = EncodeImageJpeg(DrawPlaceholder(PlaceholderKind::View2));
    encoded_[2] = EncodeImageJpeg(DrawPlaceholder(PlaceholderKind::View3));
}

const std::vector<std::uint8_t>& Placeholders::For(int view) const
{
    return encoded_[static_cast<std::size_t>(view <= 1 ? 0 : view - 1)];
}

FileLook LookAtFile(const QString& folder, const std::string& file, int view, const Placeholders& placeholders)
{
    const QString path = InFolder(folder, file);
    if (!QFileInfo::exists(path)) {
        FileLook look;
        look.problem = CellProblem::Missing;
        look.text = QStringLiteral("Soubor %1 chybí; kvíz by se zastavil s chybou.").arg(Native(path));
        return look;
    }
    std::shared_ptr<const Picture> picture;
    try {
        picture = LoadPictureFile(path.toStdString());
    } catch (const SorvitaError& e) {
        return LoadFailure(path, e);
    }
    FileLook look;
    std::string error;
    look.slot = DrawInSlot(picture, view, &error);
    if (picture->JpegData().empty()) {
        look.problem = CellProblem::Damaged;
        look.text = QStringLiteral("Soubor %1 je prázdný.").arg(Native(path));
    } else if (!error.empty()) {
        look.problem = CellProblem::Damaged;
        look.text = QStringLiteral("Soubor %1 je poškozený; kvíz by při zobrazení ohlásil „%2“.")
                        .arg(Native(path), QString::fromStdString(error));
    }
    look.placeholder = picture->JpegData() == placeholders.For(view);
    return look;
}

QString DefaultPictureFolder()
{
    const fs::path user = UserPictureFolder(ProcessSearchEnvironment());
    if (!user.empty())
        return FromPath(user);
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/sorvita/obr");
}

QString PictureFolderFor(const QString& chosen)
{
    QString clean = QDir::cleanPath(QDir::fromNativeSeparators(chosen));
    if (QFileInfo(clean).fileName() == QLatin1String(PictureFolder.data(), PictureFolder.size()))
        return clean;
    return QDir(clean).filePath(QLatin1String(PictureFolder.data(), PictureFolder.size()));
}

void CompleteFolder(const QString& folder, const Placeholders& placeholders)
{
    MakeFolder(folder);
    for (int view = 0; view < ViewCount; ++view)
        MakeFolder(folder + QLatin1Char('/') + QString::number(view));
    for (const ExpectedPicture& picture : ExpectedPictures()) {
        const QString path = InFolder(folder, picture.path);
        if (!QFileInfo::exists(path))
            WriteFileAtomically(path, placeholders.For(picture.view));
    }
}

void ReplaceView(const QString& folder, int seed, int view, const QString& photo, const Placeholders& placeholders)
{
    if (!QuizShowsView(seed, view))
        throw FolderWriteError(
            QStringLiteral("Kvíz u semene %1 pohled %2 neukazuje.").arg(SeedNameText(seed)).arg(view));
    const ImportedPhoto imported = ImportPhoto(ToPath(photo), view);
    if (!imported.error.empty())
        throw FolderWriteError(QStringLiteral("Fotografii %1 nelze použít: %2")
                                   .arg(Native(photo), QString::fromStdString(imported.error)));
    CompleteFolder(folder, placeholders);
    WriteFileAtomically(InFolder(folder, ViewFile(seed, view)), imported.jpeg);
}

void RemoveView(const QString& folder, int seed, int view, const Placeholders& placeholders)
{
    if (!QuizShowsView(seed, view))
        return;
    CompleteFolder(folder, placeholders);
    WriteFileAtomically(InFolder(folder, ViewFile(seed, view)), placeholders.For(view));
}

namespace {

bool IsPhotoName(const fs::path& file)
{
    QString ext = FromPath(file.extension()).toLower();
    return ext == QLatin1String(".jpg") || ext == QLatin1String(".jpeg") || ext == QLatin1String(".png")
        || ext == QLatin1String(".bmp");
}

// Every file under `source` in name order; the picture folder is not read back
// when it lies inside.
std::vector<fs::path> PhotoFiles(const fs::path& source, const fs::path& folder)
{
    std::error_code error;
    const fs::path skipped = fs::weakly_canonical(folder, error);
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(source, fs::directory_options::skip_permission_denied, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_directory(error)) {
            if (fs::weakly_canonical(it->path(), error) == skipped)
                it.disable_recursion_pending();
            continue;
        }
        files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

using Placed = std::map<std::pair<int, int>, std::vector<fs::path>>;

Placed PlacePhotos(const std::vector<fs::path>& files, const fs::path& source, AddReport& report)
{
    Placed placed;
    for (const fs::path& file : files) {
        const std::optional<PhotoSlot> slot = ParsePhotoName(file.lexically_relative(source));
        const QString shown = Native(FromPath(file));
        if (!slot)
            report.unplaced.push_back({shown,
                                       QStringLiteral("název neodpovídá pravidlu <semeno>-<pohled>.jpg "
                                                      "ani <pohled>/<semeno>.jpg")});
        else if (!IsPhotoName(file))
            report.unplaced.push_back({shown, QStringLiteral("čtou se jen fotografie JPEG, PNG a BMP")});
        else if (!QuizShowsView(slot->seed, slot->view))
            report.unplaced.push_back(
                {shown,
                 QStringLiteral("kvíz u semene %1 pohled %2 neukazuje").arg(SeedNameText(slot->seed)).arg(slot->view)});
        else
            placed[{slot->seed, slot->view}].push_back(file);
    }
    for (auto it = placed.begin(); it != placed.end();) {
        if (it->second.size() == 1) {
            ++it;
            continue;
        }
        QStringList names;
        for (const fs::path& file : it->second)
            names << FromPath(file.filename());
        for (const fs::path& file : it->second)
            report.unplaced.push_back({Native(FromPath(file)),
                                       QStringLiteral("více fotografií pro pohled %1 semene %2: %3")
                                           .arg(it->first.second)
                                           .arg(SeedNameText(it->first.first), names.join(QStringLiteral(", ")))});
        it = placed.erase(it);
    }
    return placed;
}

} // namespace

AddReport AddPhotos(const QString& source, const QString& folder, const Placeholders& placeholders,
                    const AddProgress& progress, const AddWritten& written)
{
    AddReport report;
    const fs::path from = ToPath(source);
    std::error_code error;
    if (!fs::is_directory(from, error)) {
        report.error = QStringLiteral("Složka %1 neexistuje.").arg(Native(source));
        return report;
    }
    if (fs::exists(ToPath(folder), error) && fs::equivalent(from, ToPath(folder), error)) {
        report.error = QStringLiteral("Fotografie nelze přidat ze složky, do které se zapisují.");
        return report;
    }
    const Placed placed = PlacePhotos(PhotoFiles(from, ToPath(folder)), from, report);
    report.total = static_cast<int>(placed.size());
    try {
        CompleteFolder(folder, placeholders);
        int done = 0;
        for (const auto& [slot, files] : placed) {
            const fs::path& file = files.front();
            if (progress && !progress(++done, report.total, FromPath(file.lexically_relative(from)))) {
                report.cancelled = true;
                break;
            }
            const ImportedPhoto imported = ImportPhoto(file, slot.second);
            if (!imported.error.empty()) {
                report.unplaced.push_back(
                    {Native(FromPath(file)),
                     QStringLiteral("nelze přečíst: %1").arg(QString::fromStdString(imported.error))});
                continue;
            }
            WriteFileAtomically(InFolder(folder, ViewFile(slot.first, slot.second)), imported.jpeg);
            ++report.added;
            if (written)
                written(slot.first, slot.second);
        }
    } catch (const FolderWriteError& e) {
        report.error = e.Text();
    }
    return report;
}
