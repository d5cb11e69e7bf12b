// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/pictures/FolderCheck.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <set>

#include "core/SorvitaError.h"
#include "core/SystemText.h"
#include "picture/JpegDecoder.h"
#include "picture/PictureFile.h"
#include "picture/PictureMessages.h"
#include "tools/pictures/PictureSet.h"

namespace fs = std::filesystem;

namespace {

// Lowercases byte by byte; the cast to unsigned char keeps std::tolower defined for bytes above
// 0x7F, such as those in UTF-8 names.
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string Shown(const ExpectedPicture& picture)
{
    // A negative seed marks a placeholder file rather than a seed's photograph, and among those
    // view 2 tells the wide placeholder from the one shared by views 0 and 1.
    if (picture.seed < 0)
        return picture.view == 2 ? "placeholder for a missing view 2" : "placeholder for missing views 0 and 1";
    return SeedLabel(picture.seed) + ", view " + std::to_string(picture.view);
}

// The program's own name for the file, as its error messages print it.
std::string ProgramPath(const ExpectedPicture& picture)
{
    std::string path = std::string(PictureFolder) + PathSeparator + picture.path;
    // Expected paths are written with '/', so where the separator is '\' the slashes are swapped
    // to print the name exactly as the quiz's own message would.
    std::replace(path.begin(), path.end(), '/', PathSeparator);
    return path;
}

// A guess at what a file that is not a JPEG really is, from its first bytes.
std::string KindOf(const std::vector<std::uint8_t>& bytes)
{
    // True when the bytes starting at offset `at` equal `magic`; a file too short for a signature
    // never matches, so short and empty files fall through to the text test.
    const auto starts = [&bytes](std::string_view magic, std::size_t at = 0) {
        return bytes.size() >= at + magic.size()
            && std::equal(magic.begin(), magic.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                          [](char m, std::uint8_t b) { return static_cast<std::uint8_t>(m) == b; });
    };
    if (starts("\x89PNG"))
        return "a PNG picture";
    if (starts("GIF8"))
        return "a GIF picture";
    if (starts("BM"))
        return "a BMP picture";
    // WebP is a RIFF container whose form type sits at offset 8, so both are checked to keep other
    // RIFF files from being named WebP.
    if (starts("RIFF") && starts("WEBP", 8))
        return "a WebP picture";
    // The "ftyp" box type follows a 4-byte box length, which varies, so only offset 4 is compared.
    if (starts("ftyp", 4))
        return "a HEIC or other camera picture";
    const std::size_t probe = std::min<std::size_t>(bytes.size(), 512);
    // Text means none of the first 512 bytes (fewer in a short file) is a control byte other than
    // newline, carriage return or tab; bytes from 0x80 up count as text, so UTF-8 passes. An empty
    // file is neither, and an empty result adds nothing to the message.
    const bool text = probe > 0
        && std::all_of(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(probe),
                       [](std::uint8_t b) { return b >= 0x20 || b == '\n' || b == '\r' || b == '\t'; });
    return text ? "text" : "";
}

// What the quiz would say about a file that is not there, and the likely cause
// when a name differs only in case.
std::string MissingProblem(const ExpectedPicture& picture, const std::set<std::string>& present)
{
    // Built from the quiz's own message and path form, so the teacher reads the very words the
    // quiz would stop with.
    std::string text = "missing: the quiz would stop with \"" + CannotOpenFileMessage(ProgramPath(picture)) + "\"";
    for (const std::string& other : present) {
        // Expected names are lower case, so a file present as "0/5.JPG" for an expected "0/5.jpg"
        // is named as the likely cause; only the first such name in set order is mentioned.
        if (Lower(other) == picture.path) {
            text += "; there is " + other + ", but names must be in lower case";
            break;
        }
    }
    return text;
}

// Loads the file as the quiz does; when it cannot, says why and, for a file of
// another kind, what it seems to be.
std::optional<std::string> LoadProblem(const std::string& path, std::shared_ptr<const Picture>& loaded)
{
    try {
        // On success `loaded` is set for the caller's decode and hint checks; when the loader
        // throws, the assignment never happens.
        loaded = LoadPictureFile(path);
    } catch (const SorvitaError& e) {
        std::string text = std::string("the quiz cannot load it: \"") + e.what() + "\"";
        // The file is read a second time only to name its real format; if even that read fails,
        // the loader's message is reported alone.
        try {
            const std::string kind = KindOf(ReadWholeFile(path));
            if (!kind.empty())
                text += "; it is " + kind + ", not a JPEG";
        } catch (const SorvitaError&) {
        }
        return text;
    }
    return std::nullopt;
}

// Why the quiz would fail when it first draws the picture, if it would.
std::optional<std::string> DecodeProblem(const std::vector<std::uint8_t>& data, const std::string& path)
{
    if (data.empty()) {
        // An empty vector has no data to point at, so a one-byte dummy is passed with length 0 to
        // get the decoder's own error code for empty input, keeping the text identical to the
        // quiz's.
        static const std::uint8_t nothing = 0;
        return "empty file (0 bytes): the quiz would show \""
            + JpegErrorMessage(DecodeJpegRgb(&nothing, 0).status.errorCode) + "\" when it first draws it";
    }
    const JpegDecodeResult decoded = DecodeJpegRgb(data.data(), data.size());
    // A nonzero code means decoding failed outright; a decode without an error code that is still
    // not Complete gets the too-many-scans message with the quiz's limit.
    if (decoded.status.errorCode != 0) {
        return "damaged: decoding stops with \"" + JpegErrorMessage(decoded.status.errorCode)
            + "\", which the quiz would show when it first draws it";
    }
    if (!decoded.status.Complete())
        return "the quiz would refuse to draw it: \"" + TooManyScansMessage(MaxJpegScans, path) + "\"";
    return std::nullopt;
}

// A picture the quiz draws may still show wrong: cut short, or cropped by a
// slot that does not shrink.
void AddHints(const ExpectedPicture& picture, const Picture& loaded, const std::string& path, const std::string& what,
              FolderReport& report)
{
    const std::vector<std::uint8_t>& data = loaded.JpegData();
    // A JPEG ends with the end-of-image marker 0xFF 0xD9; a file under two bytes or without it at
    // the very end is flagged even though it decoded.
    if (data.size() < 2 || data[data.size() - 2] != 0xFF || data[data.size() - 1] != 0xD9)
        report.hints.push_back({path, "the file seems cut short (no end marker): its lower part may show grey" + what});
    const PictureBox box = SeedSlots[static_cast<std::size_t>(picture.view)];
    // Slots are indexed by view. Only a slot that does not shrink can crop, and only when the
    // picture exceeds it in either dimension: 300 x 200 in a 233 x 233 slot is flagged for its
    // width alone.
    if (!box.Shrinks() && (loaded.Width() > box.width || loaded.Height() > box.height))
        report.hints.push_back({path,
                                std::to_string(loaded.Width()) + " x " + std::to_string(loaded.Height())
                                    + " is larger than its " + std::to_string(box.width) + " x "
                                    + std::to_string(box.height)
                                    + " slot, which does not shrink pictures: only the top-left part shows" + what});
}

void CheckOne(const fs::path& folder, const ExpectedPicture& picture, const std::set<std::string>& present,
              FolderReport& report)
{
    const std::string path = PathToUtf8(folder / picture.path);
    const std::string what = " (" + Shown(picture) + ")";
    // Every problem ends with what the file is for, so two problems with similar texts can still
    // be told apart.
    const auto problem = [&](const std::string& text) { report.problems.push_back({path, text + what}); };

    std::error_code error;
    // The checks run in the quiz's own order, exists, loads, decodes, and stop at the first
    // failure, so each expected file yields at most one problem; a file system error here counts
    // as missing.
    if (!fs::exists(folder / picture.path, error)) {
        problem(MissingProblem(picture, present));
        return;
    }
    std::shared_ptr<const Picture> loaded;
    if (const std::optional<std::string> text = LoadProblem(path, loaded)) {
        problem(*text);
        return;
    }
    if (const std::optional<std::string> text = DecodeProblem(loaded->JpegData(), path)) {
        problem(*text);
        return;
    }
    // Only a file that passed all three checks counts as good and is looked at for hints.
    ++report.good;
    AddHints(picture, *loaded, path, what, report);
}

} // namespace

FolderReport CheckPictureFolder(const fs::path& folder, const std::function<void(int done, int total)>& progress)
{
    FolderReport report;
    const auto& expected = ExpectedPictures();
    // The total is fixed before any checking so progress can report done out of it.
    report.expected = static_cast<int>(expected.size());

    std::error_code error;
    // An error from is_directory lands here too; exists then tells a file standing where the
    // folder should be from no folder at all.
    if (!fs::is_directory(folder, error)) {
        report.problems.push_back(
            {PathToUtf8(folder),
             fs::exists(folder, error) ? "not a folder" : "no such folder: the quiz would find none of its pictures"});
        return report;
    }

    // Every file under the folder, by its '/'-separated name inside it.
    std::set<std::string> present;
    // The walk skips unreadable folders and ends quietly at its first error, so `present` may then
    // lack names; that only affects the case hint and the unread-file hints.
    for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        // Only non-folders are collected, named relative to the folder with '/' separators so they
        // compare directly with expected paths.
        if (!it->is_directory(error))
            present.insert(PathToUtf8(it->path().lexically_relative(folder).generic_string<char8_t>()));
    }

    int done = 0;
    // Progress follows each file, so the last call reports done equal to total.
    for (const ExpectedPicture& picture : expected) {
        CheckOne(folder, picture, present, report);
        if (progress)
            progress(++done, report.expected);
    }

    // Any collected file that no expected path names exactly becomes a hint; a wrongly cased
    // photograph therefore shows up twice, as a missing problem and as a never-read hint.
    for (const std::string& name : present) {
        const bool read =
            std::any_of(expected.begin(), expected.end(), [&name](const ExpectedPicture& e) { return e.path == name; });
        if (!read)
            report.hints.push_back({PathToUtf8(folder / PathFromUtf8(name)), "never read by the program"});
    }
    return report;
}
