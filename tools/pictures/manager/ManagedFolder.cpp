// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/pictures/manager/ManagedFolder.h"

#include <filesystem>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/PictureFolderSearch.h"
#include "core/SeedCatalogue.h"
#include "core/SorvitaError.h"
#include "picture/PictureFile.h"
#include "text/Utf8Text.h"
#include "tools/pictures/AtomicFile.h"
#include "tools/pictures/PictureSet.h"
#include "tools/pictures/manager/SlotPicture.h"

namespace fs = std::filesystem;

namespace {

// Used for every path that appears in a message, so the user sees the platform's own separators,
// while paths passed on to code keep forward slashes.
QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Joins with a forward slash, which Qt accepts on every platform; the file name arrives as UTF-8
// and is converted here.
QString InFolder(const QString& folder, const std::string& file)
{
    return folder + QLatin1Char('/') + FromUtf8(file);
}

// Checks only the two-byte JPEG start-of-image marker FF D8, so a file shorter than two bytes
// never counts as JPEG.
bool StartsAsJpeg(const std::vector<std::uint8_t>& bytes)
{
    return bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8;
}

// The quiz could not load the file: is it there at all, a JPEG at all?
FileLook LoadFailure(const QString& path, const SorvitaError& error)
{
    // Reads the raw bytes again to tell the user why the quiz's loader failed. If even that read
    // throws, the file is Unreadable and the message carries the loader's error, not the read's.
    FileLook look;
    std::vector<std::uint8_t> bytes;
    try {
        bytes = ReadWholeFile(ToUtf8(path));
    } catch (const SorvitaError&) {
        look.problem = CellProblem::Unreadable;
        look.text = QCoreApplication::translate("ManagedFolder", "Soubor %1 nejde otevřít; kvíz by ohlásil „%2“.")
                        .arg(Native(path), FromUtf8(error.what()));
        return look;
    }
    // An empty file is reported as Unreadable rather than NotJpeg. A file that starts with FF D8
    // but still fails to load also falls into Unreadable, with the message that the quiz will not
    // load it.
    const bool other = !bytes.empty() && !StartsAsJpeg(bytes);
    look.problem = other ? CellProblem::NotJpeg : CellProblem::Unreadable;
    look.text = other ? QCoreApplication::translate("ManagedFolder", "Soubor %1 není JPEG; kvíz by ohlásil „%2“.")
                      : QCoreApplication::translate("ManagedFolder", "Soubor %1 kvíz nenačte; ohlásil by „%2“.");
    look.text = look.text.arg(Native(path), FromUtf8(error.what()));
    return look;
}

// Returns an empty string for None, and AddPhotos stores that as its error text, meaning no
// refusal.
QString RefusalText(FolderRefusal refusal, const QString& source, const QString& folder)
{
    switch (refusal) {
    case FolderRefusal::None:
        break;
    case FolderRefusal::NoSource:
        return QCoreApplication::translate("ManagedFolder", "Složka %1 neexistuje.").arg(Native(source));
    case FolderRefusal::SameFolder:
        return QCoreApplication::translate("ManagedFolder", "Fotografie nelze přidat ze složky, do které se zapisují.");
    case FolderRefusal::SourceInsideTarget:
        return QCoreApplication::translate(
                   "ManagedFolder",
                   "Složka s fotkami %1 leží uvnitř složky s obrázky %2. Vyberte fotky z jiné složky; nic se "
                   "nezapsalo.")
            .arg(Native(source), Native(folder));
    // The arguments stay in the order source, folder, so %1 is always the photo folder and %2 the
    // picture folder, even though this message names %2 first.
    case FolderRefusal::TargetInsideSource:
        return QCoreApplication::translate(
                   "ManagedFolder",
                   "Složka s obrázky %2 leží uvnitř složky s fotkami %1. Vyberte složku s fotkami, která ji "
                   "neobsahuje; nic se nezapsalo.")
            .arg(Native(source), Native(folder));
    }
    // Reached for None and for any value outside the listed cases.
    return {};
}

} // namespace

// The existence check comes first so a missing file is reported as Missing, not as a load error.
// Load exceptions are handed to LoadFailure, which returns without drawing.
FileLook LookAtFile(const QString& folder, const std::string& file, int view, const Placeholders& placeholders)
{
    const QString path = InFolder(folder, file);
    if (!QFileInfo::exists(path)) {
        FileLook look;
        look.problem = CellProblem::Missing;
        look.text = QCoreApplication::translate("ManagedFolder", "Soubor %1 chybí; kvíz by se zastavil s chybou.")
                        .arg(Native(path));
        return look;
    }
    std::shared_ptr<const Picture> picture;
    try {
        picture = LoadPictureFile(ToUtf8(path));
    } catch (const SorvitaError& e) {
        return LoadFailure(path, e);
    }
    FileLook look;
    std::string error;
    // The slot is drawn even when the file turns out empty or damaged, so the cell still gets
    // whatever DrawInSlot returns.
    look.slot = DrawInSlot(picture, view, &error);
    // Empty JPEG data is tested before the draw error, so an empty file is reported as empty even
    // when drawing also failed.
    if (picture->JpegData().empty()) {
        look.problem = CellProblem::Damaged;
        look.text = QCoreApplication::translate("ManagedFolder", "Soubor %1 je prázdný.").arg(Native(path));
    } else if (!error.empty()) {
        look.problem = CellProblem::Damaged;
        look.text =
            QCoreApplication::translate("ManagedFolder", "Soubor %1 je poškozený; kvíz by při zobrazení ohlásil „%2“.")
                .arg(Native(path), FromUtf8(error));
    }
    // A byte-for-byte comparison with this view's placeholder. It is set for damaged files too.
    look.placeholder = picture->JpegData() == placeholders.For(view);
    return look;
}

QString DefaultPictureFolder()
{
    // The user's own picture folder from the process environment wins. Only when that comes back
    // empty does the writable generic data location get used.
    const fs::path user = UserPictureFolder(ProcessSearchEnvironment());
    if (!user.empty())
        return QDir::fromNativeSeparators(PathText(user));
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/sorvita/obr");
}

QString PictureFolderFor(const QString& chosen)
{
    // cleanPath drops a trailing slash, so a chosen path that ends in the picture folder's name
    // plus a slash is still recognised and returned unchanged. Any other path gets that name
    // appended as a subfolder.
    QString clean = QDir::cleanPath(QDir::fromNativeSeparators(chosen));
    if (QFileInfo(clean).fileName() == FromUtf8(PictureFolder))
        return clean;
    return QDir(clean).filePath(FromUtf8(PictureFolder));
}

QString DecisionText(const ImportDecision& decision)
{
    // Written and NotReached yield empty text, and callers read empty text as nothing to report.
    const int seed = decision.slot.seed;
    const int view = decision.slot.view;
    switch (decision.reason) {
    case ImportReason::Written:
    case ImportReason::NotReached:
        return {};
    case ImportReason::NotNamed:
        return QCoreApplication::translate("ManagedFolder",
                                           "název neodpovídá pravidlu <semeno>-<pohled>.jpg ani <pohled>/<semeno>.jpg");
    case ImportReason::NotPhotoType:
        return QCoreApplication::translate("ManagedFolder", "čtou se jen fotografie JPEG, PNG a BMP");
    case ImportReason::ViewNotShown:
        return QCoreApplication::translate("ManagedFolder", "kvíz u semene %1 pohled %2 neukazuje")
            .arg(SeedNameText(seed))
            .arg(view);
    case ImportReason::NotRegular:
        return QCoreApplication::translate(
            "ManagedFolder", "není to obyčejný soubor (je to složka, roura nebo zařízení), proto se nečte");
    case ImportReason::LinkOutside:
        return QCoreApplication::translate("ManagedFolder",
                                           "je to odkaz, který vede mimo složku s fotkami, proto se nečte");
    case ImportReason::Rivals:
        // QString::arg fills the lowest-numbered marker first, so the view goes into %1, then the
        // seed and detail go into %2 and %3.
        return QCoreApplication::translate("ManagedFolder", "více fotografií pro pohled %1 semene %2: %3")
            .arg(view)
            .arg(SeedNameText(seed), FromUtf8(decision.detail));
    case ImportReason::Unusable:
        return QCoreApplication::translate("ManagedFolder", "nelze přečíst: %1; pohled zůstává, jak byl")
            .arg(FromUtf8(decision.detail));
    }
    // Fallback for values outside the enum.
    return {};
}

bool ReplaceView(const QString& folder, int seed, int view, const QString& photo, const Placeholders& placeholders,
                 const std::atomic<bool>* stop)
{
    // Any outcome other than Written or NotReached becomes a FolderWriteError carrying the
    // decision's own text. The result is true only when the photo was actually written.
    const ImportDecision decision = ImportOnePhoto(TextPath(photo), TextPath(folder), {seed, view}, placeholders, stop);
    if (decision.reason != ImportReason::Written && decision.reason != ImportReason::NotReached)
        throw FolderWriteError(QCoreApplication::translate("ManagedFolder", "Fotografii %1 nelze použít: %2.")
                                   .arg(Native(photo), DecisionText(decision)));
    return decision.reason == ImportReason::Written;
}

void RemoveView(const QString& folder, int seed, int view, const Placeholders& placeholders)
{
    // Views the quiz does not show are ignored without error.
    if (!QuizShowsView(seed, view))
        return;
    // The folder is completed first, and then this view's file is overwritten with its placeholder
    // bytes.
    CompleteFolder(TextPath(folder), placeholders);
    WriteFileInFolder(folder, ViewFile(seed, view), placeholders.For(view));
}

QStringList MissingFolderFiles(const QString& folder)
{
    QStringList files;
    for (const std::string& file : MissingFiles(TextPath(folder)))
        files << FromUtf8(file);
    return files;
}

void FillMissingFiles(const QString& folder, const Placeholders& placeholders)
{
    CompleteFolder(TextPath(folder), placeholders);
}

// A FolderWriteError ends the import early: the report then holds only its text, with every other
// field left as default-constructed. Other exception types propagate to the caller.
AddReport AddPhotos(const QString& source, const QString& folder, const Placeholders& placeholders,
                    const ImportOptions& options)
{
    AddReport report;
    const fs::path from = TextPath(source);
    ImportResult result;
    try {
        result = ImportPhotos(from, TextPath(folder), placeholders, options);
    } catch (const FolderWriteError& e) {
        report.error = e.Text();
        return report;
    }
    // The refusal text is empty when the result carries no refusal.
    report.error = RefusalText(result.refusal, source, folder);
    report.total = result.placed;
    report.added = result.written;
    report.cancelled = result.stopped;
    // Only decisions with a non-empty reason are listed as unplaced. Each is shown by its path
    // inside the source folder, joined with the decision's relative path and given native
    // separators.
    for (const ImportDecision& decision : result.decisions) {
        const QString why = DecisionText(decision);
        if (!why.isEmpty())
            report.unplaced.push_back({Native(PathText(from / decision.relative)), why});
    }
    return report;
}
