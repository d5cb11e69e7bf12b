// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/pictures/PictureImport.h"

#include <algorithm>
#include <cstring>
#include <map>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QTransform>

#include "core/SeedCatalogue.h"
#include "core/SorvitaError.h"
#include "core/SystemText.h"
#include "picture/ImageEncoder.h"
#include "picture/JpegDecoder.h"
#include "picture/PictureDrawRect.h"
#include "picture/PictureFile.h"
#include "picture/PictureMessages.h"
#include "picture/SeedSlots.h"
#include "text/Utf8Text.h"
#include "tools/pictures/AtomicFile.h"
#include "tools/pictures/DemoPictures.h"
#include "tools/pictures/PictureSet.h"

namespace fs = std::filesystem;

namespace {

// Written a little above the demo's quality: these are photographs, and small.
constexpr int PhotoQuality = 90;

QString Fold(const QString& text)
{
    // Decomposing first splits accented letters into a base letter and a combining mark, so
    // dropping non-spacing marks strips diacritics; case folding and simplified() then turn both
    // "Mák_Setý" and " mak  sety " into "mak sety".
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString plain;
    plain.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            plain += c;
    }
    plain.replace(QLatin1Char('_'), QLatin1Char(' '));
    return plain.toCaseFolded().simplified();
}

int SeedByNumberOrName(const QString& text)
{
    const QString trimmed = text.trimmed();
    bool number = false;
    const int seed = trimmed.toInt(&number);
    // A number is taken only as a valid seed index written without '+', which toInt would
    // otherwise accept; a number out of range gives -1 and is not retried as a name.
    if (number)
        return seed >= 0 && seed < SeedCount && !trimmed.startsWith(QLatin1Char('+')) ? seed : -1;
    return SeedByName(trimmed);
}

int ViewDigit(const QString& text)
{
    const QString trimmed = text.trimmed();
    // Only one character from '0' to '3' is a view, so "03", "4" and "" all give -1.
    if (trimmed.size() != 1 || trimmed[0] < QLatin1Char('0') || trimmed[0] > QLatin1Char('3'))
        return -1;
    return trimmed[0].digitValue();
}

// Reads the orientation from a TIFF block as an Exif segment holds it: byte order mark, offset of
// the first directory at byte 4, then 12-byte entries of tag, type, count and value; anything
// short, malformed or absent gives 1, upright.
int ExifOrientation(const std::uint8_t* tiff, std::size_t size)
{
    if (size < 8)
        return 1;
    const bool little = tiff[0] == 'I' && tiff[1] == 'I';
    const bool big = tiff[0] == 'M' && tiff[1] == 'M';
    if (!little && !big)
        return 1;
    const auto u16 = [&](std::size_t at) -> unsigned {
        return little ? tiff[at] | (tiff[at + 1] << 8) : (tiff[at] << 8) | tiff[at + 1];
    };
    const auto u32 = [&](std::size_t at) -> std::size_t {
        return little ? u16(at) | (std::size_t{u16(at + 2)} << 16) : (std::size_t{u16(at)} << 16) | u16(at + 2);
    };
    // Offsets count from the start of the TIFF block; the directory's 2-byte entry count must fit
    // before it is read, and each entry is bounds-checked in turn.
    const std::size_t ifd = u32(4);
    if (ifd + 2 > size)
        return 1;
    const unsigned count = u16(ifd);
    for (unsigned i = 0; i < count; ++i) {
        const std::size_t entry = ifd + 2 + 12 * std::size_t{i};
        if (entry + 12 > size)
            return 1;
        // Tag 0x0112 is orientation; only type 3, a 16-bit value, is read, from the first two
        // bytes of the value field at entry + 8, and values outside 1 to 8 count as 1.
        if (u16(entry) == 0x0112 && u16(entry + 2) == 3) {
            const unsigned value = u16(entry + 8);
            return value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
        }
    }
    return 1;
}

// What a slot shows of a picture of w x h: shrunk to fit, never enlarged. A
// strip far longer than wide would truncate to no pixels across; it keeps one.
QSize FitInSlot(int width, int height, int view)
{
    const PictureBox box = SeedSlots[static_cast<std::size_t>(view)];
    const PictureRect fit = PictureDrawRect(width, height, box.width, box.height, false, true, false);
    // For a 10 x 5000 strip in a 233 x 233 slot the scale is 233 / 5000, giving 0.466 pixels
    // across, which truncates to 0 and is raised to 1.
    return {std::max(fit.width, 1), std::max(fit.height, 1)};
}

// The result of reading one photograph: a non-empty error means it cannot be used, stopped means
// the read was cancelled, and otherwise image and size are set.
struct Photo {
    QImage image; ///< upright; at least the size it will be shrunk to
    QSize size;   ///< the photograph's own size, upright
    std::string error;
    bool stopped = false;
};

Photo Unusable(std::string error)
{
    Photo photo;
    photo.error = std::move(error);
    return photo;
}

// A JPEG through the quiz's own loader and decoder, with the quiz's limits
// (pixels, buffered coefficients, scans), at the smallest DCT scale that
// still covers the slot: a camera's photograph for a 161 x 289 slot is
// decoded at an eighth of its size, quickly and in little memory.
Photo ReadJpeg(const std::vector<std::uint8_t>& bytes, int view, const std::string& name, const std::atomic<bool>* stop)
{
    std::shared_ptr<const Picture> picture;
    // FromJpegData applies the quiz's loader checks; any refusal becomes the photo's error text.
    try {
        if (bytes.empty())
            ReadJpegHeader(bytes.data(), 0); // libjpeg's own error for an empty file
        picture = Picture::FromJpegData(bytes, name);
    } catch (const SorvitaError& e) {
        return Unusable(e.what());
    }
    const int orientation = JpegOrientation(bytes);
    // Exif orientations 5 to 8 store the picture turned a quarter, so the stored width and height
    // are swapped relative to what is shown.
    const bool turned = orientation >= 5;
    const int width = picture->Width();
    const int height = picture->Height();
    // The fit is worked out on the upright size and turned back, since the decoder scales the
    // stored image: a stored 4000 x 3000 photo with orientation 6 is fitted as 3000 x 4000 and the
    // result transposed.
    const QSize fit = turned ? FitInSlot(height, width, view).transposed() : FitInSlot(width, height, view);
    const int eighths = SmallestJpegScale(width, height, fit.width(), fit.height());
    const int scaledWidth = ScaledJpegSize(width, eighths);
    const int scaledHeight = ScaledJpegSize(height, eighths);
    const DisplayImage decoded =
        picture->Decode(JpegSampling{eighths, scaledWidth, scaledHeight, 0, 0, scaledWidth, scaledHeight}, {}, stop);
    // A cancelled decode is reported as stopped with no error, checked before the error test so
    // cancelling never reads as a broken file.
    if (stop != nullptr && stop->load()) {
        Photo stopped;
        stopped.stopped = true;
        return stopped;
    }
    // A decode giving neither an error text nor an image is reported with the decoder's message
    // for code 0.
    if (!decoded.error.empty() || decoded.image.isNull())
        return Unusable(decoded.error.empty() ? JpegErrorMessage(0) : decoded.error);
    // The size kept is the full-resolution upright size, not the decoded one, so ImportPhoto fits
    // from the photograph's true proportions.
    return {Upright(decoded.image, orientation), turned ? QSize(height, width) : QSize(width, height), {}, false};
}

// PNG and BMP from their bytes, by Qt's own readers for exactly that format.
Photo ReadOther(const std::vector<std::uint8_t>& bytes, PhotoType type, const std::string& name)
{
    // fromRawData wraps the bytes without copying, so `bytes` must outlive the buffer and reader,
    // which it does within this call.
    QByteArray data =
        QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, type == PhotoType::Png ? "png" : "bmp");
    // With auto-detection off, a file named .png that holds another format fails instead of being
    // read by a different reader.
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    // The size is read from the header before decoding, so an oversized picture is refused before
    // its pixels are allocated; the product is taken in 64 bits so large sides cannot overflow
    // int. An unreadable header leaves the size invalid and read() reports it.
    if (size.isValid() && std::int64_t{size.width()} * size.height() > MaxPicturePixels)
        return Unusable(PictureTooLargeMessage(size.width(), size.height(), name));
    QImage image;
    if (!reader.read(&image))
        return Unusable(ToUtf8(reader.errorString()));
    return {image, image.size(), {}, false};
}

QString Text(const fs::path& path)
{
    return PathText(path);
}

// A path relative to a folder as ReadWholeFileInside takes it: UTF-8, '/'.
std::string Generic(const fs::path& relative)
{
    // generic_u8string gives '/' separators on every system; the bytes are then copied unchanged
    // into a std::string.
    const std::u8string text = relative.generic_u8string();
    return {text.begin(), text.end()};
}

// Whether `inner` is `outer` or lies inside it; both canonical.
bool Within(const fs::path& inner, const fs::path& outer)
{
    const fs::path relative = inner.lexically_relative(outer);
    // lexically_relative is empty when the paths cannot be related and starts with ".." when inner
    // lies outside: "/a/b/c" against "/a/b" gives "c", "/a/x" gives "../x", and equal paths give
    // ".", so a folder counts as within itself.
    return !relative.empty() && *relative.begin() != "..";
}

FolderRefusal CheckFolders(const fs::path& source, const fs::path& folder)
{
    std::error_code error;
    if (!fs::is_directory(source, error))
        return FolderRefusal::NoSource;
    const fs::path from = fs::canonical(source, error);
    // The target may not exist yet, so weakly_canonical resolves only the part that does.
    const fs::path to = fs::weakly_canonical(folder, error);
    if (from == to)
        return FolderRefusal::SameFolder;
    // The walk is recursive over the source, so a target inside it would have its own written
    // files read back; nesting in either direction is refused with its own reason.
    if (Within(to, from))
        return FolderRefusal::TargetInsideSource;
    if (Within(from, to))
        return FolderRefusal::SourceInsideTarget;
    return FolderRefusal::None;
}

// A file found in the source folder, and where it is read from: its own
// place, or for a symbolic link the place inside the folder it leads to.
struct Found {
    ImportDecision decision;
    fs::path readFrom; ///< relative to the canonical source folder
};

// What an entry of the source folder is: a file read where it is, a link
// read where it leads inside the folder, or something never opened. False
// for a folder (or a link to one), which is no photograph.
bool JudgeKind(const fs::directory_entry& entry, const fs::path& root, Found& found)
{
    std::error_code error;
    // symlink_status does not follow links, so a link is seen as a link and judged below by where
    // it leads.
    const fs::file_status status = entry.symlink_status(error);
    if (fs::is_directory(status))
        return false;
    ImportDecision& decision = found.decision;
    found.readFrom = entry.path().lexically_relative(root);
    // Written here only means still eligible; the checks below and the later reading overwrite it.
    decision.reason = ImportReason::Written; // to be read; settled when it is
    if (fs::is_symlink(status)) {
        const fs::path target = fs::canonical(entry.path(), error);
        // A link whose target cannot be resolved or lies outside the source folder is never
        // opened; a link to a folder is skipped like a folder; a link to a regular file inside is
        // read from its target's place.
        if (error || !Within(target, root))
            decision.reason = ImportReason::LinkOutside;
        else if (fs::is_directory(target, error))
            return false;
        else if (!fs::is_regular_file(target, error))
            decision.reason = ImportReason::NotRegular;
        else
            found.readFrom = target.lexically_relative(root);
    } else if (!fs::is_regular_file(status)) {
        decision.reason = ImportReason::NotRegular;
    }
    return true;
}

// Judges one entry of the walk: by its name first, then by what it is.
std::optional<Found> Judge(const fs::directory_entry& entry, const fs::path& root)
{
    Found found;
    if (!JudgeKind(entry, root, found))
        return std::nullopt;
    ImportDecision& decision = found.decision;
    decision.relative = entry.path().lexically_relative(root);
    // Name reasons overwrite any kind reason from JudgeKind, and the first failing check wins:
    // unparsed name, then an unsupported extension, then a view the quiz does not show for that
    // seed.
    const std::optional<PhotoSlot> slot = ParsePhotoName(decision.relative);
    if (!slot)
        decision.reason = ImportReason::NotNamed;
    else if (!PhotoTypeOf(decision.relative))
        decision.reason = ImportReason::NotPhotoType;
    else if (!QuizShowsView(slot->seed, slot->view))
        decision.reason = ImportReason::ViewNotShown;
    // Entries with no parsed name carry seed and view -1.
    decision.slot = slot.value_or(PhotoSlot{-1, -1});
    return found;
}

// Every file under the (canonical) source folder, in name order, so that
// reports come out the same on every file system.
std::vector<Found> Walk(const fs::path& root)
{
    std::vector<Found> files;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (std::optional<Found> found = Judge(*it, root))
            files.push_back(std::move(*found));
    }
    // Sorting by relative path fixes both the report order and, through indices, which entries
    // SortIntoSlots compares.
    std::sort(files.begin(), files.end(),
              [](const Found& a, const Found& b) { return a.decision.relative < b.decision.relative; });
    return files;
}

// Photographs competing for one view: none of them is used, and each names
// the others so the teacher can tell which to remove.
std::map<std::pair<int, int>, std::size_t> SortIntoSlots(std::vector<Found>& files)
{
    std::map<std::pair<int, int>, std::vector<std::size_t>> candidates;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const ImportDecision& decision = files[i].decision;
        // Only still-eligible files compete, so a file already refused by name, kind or type never
        // makes another one a rival.
        if (decision.reason == ImportReason::Written)
            candidates[{decision.slot.seed, decision.slot.view}].push_back(i);
    }
    std::map<std::pair<int, int>, std::size_t> placed;
    for (const auto& [slot, indices] : candidates) {
        if (indices.size() == 1) {
            placed[slot] = indices.front();
            continue;
        }
        std::string names;
        // For "0/5.jpg" and "5-0.png", both seed 5 view 0, each gets detail "5.jpg, 5-0.png".
        for (const std::size_t i : indices)
            names += (names.empty() ? "" : ", ") + PathToUtf8(files[i].decision.relative.filename());
        for (const std::size_t i : indices) {
            files[i].decision.reason = ImportReason::Rivals;
            files[i].decision.detail = names;
        }
    }
    // Keyed by (seed, view), so iterating it imports seed by seed, views ascending.
    return placed;
}

// Reads a placed photograph from inside the source folder and makes its picture.
ImportedPhoto ReadAndFit(const fs::path& root, const fs::path& relative, int view, const std::atomic<bool>* stop)
{
    const std::string name = PathToUtf8(root / relative);
    std::vector<std::uint8_t> bytes;
    try {
        // The file is read by its place relative to the source folder; a read failure becomes the
        // imported photo's error.
        bytes = ReadWholeFileInside(PathToUtf8(root), Generic(relative));
    } catch (const SorvitaError& e) {
        ImportedPhoto failed;
        failed.error = e.what();
        return failed;
    }
    // The type is always present here: only files that passed PhotoTypeOf reach this call.
    return ImportPhoto(bytes, *PhotoTypeOf(relative), view, name, stop);
}

// Writes a photograph into its view and records it; false when it could not be used.
bool Place(ImportDecision& decision, const ImportedPhoto& photo, const fs::path& folder)
{
    // Checked before the error, since a stopped photo carries an empty error and would otherwise
    // be written.
    if (photo.stopped) {
        decision.reason = ImportReason::NotReached;
        return false;
    }
    if (!photo.error.empty()) {
        decision.reason = ImportReason::Unusable;
        decision.detail = photo.error;
        return false;
    }
    // Written to the view's own file name, replacing whatever was there, including a placeholder.
    WriteFileInFolder(Text(folder), ViewFile(decision.slot.seed, decision.slot.view), photo.jpeg);
    decision.reason = ImportReason::Written;
    decision.width = photo.width;
    decision.height = photo.height;
    decision.fitWidth = photo.fitWidth;
    decision.fitHeight = photo.fitHeight;
    return true;
}

std::vector<std::string> ViewFolders()
{
    std::vector<std::string> names;
    names.reserve(ViewCount);
    for (int view = 0; view < ViewCount; ++view)
        names.push_back(std::to_string(view));
    return names;
}

bool Stopped(const std::atomic<bool>* stop)
{
    return stop != nullptr && stop->load();
}

} // namespace

std::optional<PhotoType> PhotoTypeOf(const fs::path& file)
{
    // Compared in lower case, so ".JPG" and ".Jpeg" are JPEG; only the last extension counts, so
    // "x.png.jpg" is JPEG.
    const QString extension = Text(file.extension()).toLower();
    if (extension == QLatin1String(".jpg") || extension == QLatin1String(".jpeg"))
        return PhotoType::Jpeg;
    if (extension == QLatin1String(".png"))
        return PhotoType::Png;
    if (extension == QLatin1String(".bmp"))
        return PhotoType::Bmp;
    return std::nullopt;
}

Placeholders::Placeholders()
{
    // Each placeholder is encoded once; imports, completion and comparisons all reuse these same
    // bytes.
    encoded_[0] = EncodeImageJpeg(DrawPlaceholder(PlaceholderKind::Views01));
    encoded_[1] = EncodeImageJpeg(DrawPlaceholder(PlaceholderKind::View2));
    encoded_[2] = EncodeImageJpeg(DrawPlaceholder(PlaceholderKind::View3));
}

const std::vector<std::uint8_t>& Placeholders::For(int view) const
{
    // Views 0 and 1 share entry 0, view 2 is entry 1 and view 3 entry 2: For(3) returns
    // encoded_[2].
    return encoded_[static_cast<std::size_t>(view <= 1 ? 0 : view - 1)];
}

ImportedPhoto ImportPhoto(const std::vector<std::uint8_t>& bytes, PhotoType type, int view, const std::string& name,
                          const std::atomic<bool>* stop)
{
    ImportedPhoto imported;
    const Photo photo = type == PhotoType::Jpeg ? ReadJpeg(bytes, view, name, stop) : ReadOther(bytes, type, name);
    imported.stopped = photo.stopped;
    if (photo.stopped || !photo.error.empty()) {
        imported.error = photo.error;
        return imported;
    }
    const QImage& image = photo.image;
    const QSize fit = FitInSlot(photo.size.width(), photo.size.height(), view);
    // The image may be a reduced JPEG decode still larger than the fit, or a full PNG or BMP; it
    // is scaled only when sizes differ, ignoring aspect ratio because the fit already holds the
    // proportions.
    const QImage scaled = fit == image.size()
        ? image
        : image.scaled(fit.width(), fit.height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    try {
        imported.jpeg = EncodeImageJpeg(scaled, PhotoQuality);
    } catch (const std::exception& e) {
        imported.error = e.what();
        return imported;
    }
    // The reported size is the photograph's own upright size; the fit size is what was actually
    // written.
    imported.width = photo.size.width();
    imported.height = photo.size.height();
    imported.fitWidth = fit.width();
    imported.fitHeight = fit.height();
    return imported;
}

int SeedByName(const QString& name)
{
    const QString folded = Fold(name);
    // Seeds are tried in index order and the first whose folded name matches wins.
    for (int seed = 0; seed < SeedCount; ++seed) {
        if (Fold(SeedNameText(seed)) == folded)
            return seed;
    }
    return -1;
}

std::optional<PhotoSlot> ParsePhotoName(const fs::path& relative)
{
    // The path's components: "0/5.jpg" gives "0" and "5.jpg".
    std::vector<fs::path> parts(relative.begin(), relative.end());
    const QString stem = Text(relative.stem());
    // Two forms are accepted, a seed file inside a view folder or "seed-view" at the top level;
    // deeper paths never name a photograph.
    if (parts.size() == 2) {
        const int view = ViewDigit(Text(parts[0]));
        const int seed = SeedByNumberOrName(stem);
        if (view >= 0 && seed >= 0)
            return PhotoSlot{seed, view};
        return std::nullopt;
    }
    if (parts.size() == 1) {
        // The last dash is used so seed names containing dashes split right: "a-b-2.jpg" gives
        // seed text "a-b" and view 2.
        const auto dash = stem.lastIndexOf(QLatin1Char('-'));
        if (dash < 0)
            return std::nullopt;
        const int view = ViewDigit(stem.mid(dash + 1));
        const int seed = SeedByNumberOrName(stem.left(dash));
        if (view >= 0 && seed >= 0)
            return PhotoSlot{seed, view};
    }
    return std::nullopt;
}

int JpegOrientation(const std::vector<std::uint8_t>& jpeg)
{
    const std::size_t size = jpeg.size();
    if (size < 4 || jpeg[0] != 0xFF || jpeg[1] != 0xD8)
        return 1;
    std::size_t at = 2;
    // Each header segment is 0xFF, a marker byte and a big-endian length that counts its own two
    // bytes but not the marker.
    while (at + 4 <= size) {
        if (jpeg[at] != 0xFF)
            return 1;
        const std::uint8_t marker = jpeg[at + 1];
        // Extra 0xFF fill bytes before a marker are skipped one at a time.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) // image data follows: no more headers
            return 1;
        const std::size_t length = (std::size_t{jpeg[at + 2]} << 8) | jpeg[at + 3];
        if (length < 2 || at + 2 + length > size)
            return 1;
        static constexpr char Exif[] = "Exif\0";
        // An Exif segment starts with "Exif" and two zero bytes, the second supplied by the
        // literal's terminator; the TIFF block starts 10 bytes past the marker and is length minus
        // 8 long, so length 0x0100 gives 248 bytes.
        if (marker == 0xE1 && length >= 8 && std::memcmp(&jpeg[at + 4], Exif, 6) == 0)
            return ExifOrientation(&jpeg[at + 10], length - 8);
        at += 2 + length;
    }
    return 1;
}

QImage Upright(const QImage& image, int orientation)
{
    const auto turned = [&image](double degrees) { return image.transformed(QTransform().rotate(degrees)); };
    // Orientations 2 to 8 are undone by flips and quarter turns, 5 and 7 being a turn plus a
    // mirror; any other value, 1 included, returns the image unchanged.
    switch (orientation) {
    case 2:
        return image.mirrored(true, false);
    case 3:
        return turned(180);
    case 4:
        return image.mirrored(false, true);
    case 5:
        return turned(90).mirrored(true, false);
    case 6:
        return turned(90);
    case 7:
        return turned(270).mirrored(true, false);
    case 8:
        return turned(270);
    default:
        return image;
    }
}

std::vector<std::string> MissingFiles(const fs::path& folder)
{
    std::vector<std::string> missing;
    for (const ExpectedPicture& picture : ExpectedPictures()) {
        // exists() follows a link: one that leads nowhere is missing too.
        std::error_code error;
        if (!fs::exists(folder / PathFromUtf8(picture.path), error))
            missing.push_back(picture.path);
    }
    return missing;
}

int CompleteFolder(const fs::path& folder, const Placeholders& placeholders)
{
    // The view folders are made first so the writes below have somewhere to go.
    MakeFoldersIn(Text(folder), ViewFolders());
    const std::vector<std::string> missing = MissingFiles(folder);
    for (const std::string& file : missing) {
        // find_if always finds a match, because `missing` was built from this same list.
        const auto expected = std::find_if(ExpectedPictures().begin(), ExpectedPictures().end(),
                                           [&file](const ExpectedPicture& picture) { return picture.path == file; });
        WriteFileInFolder(Text(folder), file, placeholders.For(expected->view));
    }
    // The number of placeholder files written.
    return static_cast<int>(missing.size());
}

ImportResult ImportPhotos(const fs::path& source, const fs::path& folder, const Placeholders& placeholders,
                          const ImportOptions& options)
{
    ImportResult result;
    // A refusal returns before the target folder is touched.
    result.refusal = CheckFolders(source, folder);
    if (result.refusal != FolderRefusal::None)
        return result;
    std::error_code error;
    const fs::path root = fs::canonical(source, error);
    std::vector<Found> files = Walk(root);
    const std::map<std::pair<int, int>, std::size_t> placed = SortIntoSlots(files);
    // Counts photographs chosen for writing, not those actually written.
    result.placed = static_cast<int>(placed.size());
    MakeFoldersIn(Text(folder), ViewFolders());
    int done = 0;
    for (const auto& [slot, index] : placed) {
        Found& found = files[index];
        // Once stopped, each remaining placed file is marked NotReached without being read.
        if (Stopped(options.stop)) {
            found.decision.reason = ImportReason::NotReached;
            continue;
        }
        // Progress is reported before each read, counting from 1.
        if (options.progress)
            options.progress(++done, result.placed, found.decision.relative);
        if (Place(found.decision, ReadAndFit(root, found.readFrom, slot.second, options.stop), folder)) {
            ++result.written;
            if (options.written)
                options.written(found.decision);
        }
    }
    result.stopped = Stopped(options.stop);
    // Placeholders fill every expected file still missing, even after a stop.
    result.placeholders = CompleteFolder(folder, placeholders);
    // Decisions cover refused files too, in the walk's name order.
    for (Found& found : files)
        result.decisions.push_back(std::move(found.decision));
    return result;
}

ImportDecision ImportOnePhoto(const fs::path& photo, const fs::path& folder, PhotoSlot slot,
                              const Placeholders& placeholders, const std::atomic<bool>* stop)
{
    std::error_code error;
    // The root is the photo's own canonical folder, so JudgeKind follows a link only when it stays
    // inside that folder.
    const fs::path root = fs::canonical(fs::absolute(photo, error).parent_path(), error);
    Found found;
    // JudgeKind returns false for a folder, which is reported as NotRegular.
    if (!JudgeKind(fs::directory_entry(root / photo.filename(), error), root, found))
        found.decision.reason = ImportReason::NotRegular;
    ImportDecision& decision = found.decision;
    decision.relative = photo.filename();
    decision.slot = slot;
    // The teacher chose the view: only the file's kind counts, not its name.
    if (!QuizShowsView(slot.seed, slot.view))
        decision.reason = ImportReason::ViewNotShown;
    else if (!PhotoTypeOf(photo))
        decision.reason = ImportReason::NotPhotoType;
    // Anything but Written here is a refusal, returned without reading the file.
    if (decision.reason != ImportReason::Written)
        return decision;
    const ImportedPhoto imported = ReadAndFit(root, found.readFrom, slot.view, stop);
    // Placeholders are written only when the import succeeded, and that fills this photo's own
    // slot too until Place overwrites it; a failed or stopped import leaves the folder unchanged.
    if (!imported.stopped && imported.error.empty())
        CompleteFolder(folder, placeholders);
    Place(decision, imported, folder);
    return decision;
}

std::vector<std::pair<int, std::vector<int>>> ViewsWithoutPhotograph(const fs::path& folder,
                                                                     const Placeholders& placeholders)
{
    std::vector<std::pair<int, std::vector<int>>> lacking;
    for (int seed = 0; seed < SeedCount; ++seed) {
        std::vector<int> views;
        for (int view = 0; view < ViewCount; ++view) {
            if (!QuizShowsView(seed, view))
                continue;
            std::vector<std::uint8_t> bytes;
            try {
                // A file that cannot be read leaves `bytes` empty and so counts as lacking.
                bytes = ReadWholeFileInside(PathToUtf8(folder), ViewFile(seed, view));
            } catch (const SorvitaError&) {
            }
            // A missing, empty or byte-identical placeholder file counts as a view without a
            // photograph.
            if (bytes.empty() || bytes == placeholders.For(view))
                views.push_back(view);
        }
        if (!views.empty())
            lacking.emplace_back(seed, std::move(views));
    }
    return lacking;
}
