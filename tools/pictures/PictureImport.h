// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QString>

class QImage;

// The one import of a teacher's photographs into a picture folder, for the
// terminal's `import` and for the picture manager's window alike: it walks a
// source folder, sorts its files into (seed, view) slots by the naming rule,
// reads and shrinks each photograph and writes it into the folder, and
// returns a decision with its reason for every file it found. The terminal
// and the window only put the reasons into their own words.
//
// Naming rule, inside the source folder:
//   <view>/<seed>.<ext>    the program's own layout, e.g. 3/17.jpg
//   <seed>-<view>.<ext>    directly in the folder, e.g. 17-3.jpg or "Oves pluchatý-3.jpg"
// <view> is 0..3; <seed> is the seed number 0..38 or its catalogue name, in
// any case, with or without diacritics, "_" allowed for a space
// ("oves_pluchaty-3.jpg"). <ext> is jpg or jpeg (read by the program's own
// decoder, camera orientation applied), png or bmp.
//
// What is written: a view's file only from a photograph that was read,
// decoded and encoded whole; a file of the picture folder that is missing
// gets the "Bez fotografie" placeholder; every other file stays as it is.
// What is read: regular files inside the source folder only, each opened
// without blocking and at most MaxPictureFileBytes long; a symbolic link is
// followed only to a file inside the source folder.

struct PhotoSlot {
    int seed;
    int view;

    friend bool operator==(const PhotoSlot&, const PhotoSlot&) = default;
};

// The seed and view a file stands for by the naming rule, from its path
// relative to the source folder; nothing when the name does not follow it.
// The extension is not judged here.
std::optional<PhotoSlot> ParsePhotoName(const std::filesystem::path& relative);

// The seed whose catalogue name matches, ignoring case, diacritics and "_" for
// spaces; -1 when none does.
int SeedByName(const QString& name);

// Which way up a JPEG's camera meant it (EXIF orientation 1..8); 1 when the
// file says nothing.
int JpegOrientation(const std::vector<std::uint8_t>& jpeg);

// Turns pixels stored in camera orientation `orientation` upright.
QImage Upright(const QImage& image, int orientation);

// The kinds of photograph import reads, by the file name's extension.
enum class PhotoType {
    Jpeg,
    Png,
    Bmp
};
std::optional<PhotoType> PhotoTypeOf(const std::filesystem::path& file);

// The "Bez fotografie" pictures as import writes them, encoded once.
class Placeholders {
public:
    Placeholders(); ///< draws them: needs a QGuiApplication, on its thread
    const std::vector<std::uint8_t>& For(int view) const;

private:
    std::array<std::vector<std::uint8_t>, 3> encoded_;
};

// One photograph as import makes it: decoded (a JPEG by the program's own
// decoder at the smallest scale that still covers the slot, with the quiz's
// limits, camera orientation applied; PNG and BMP by Qt), shrunk to fit the
// slot that shows `view` (never enlarged) and encoded as JPEG. On failure
// `error` says why and `jpeg` is empty; when `stop` turns true meanwhile it
// ends early, marked stopped.
struct ImportedPhoto {
    std::vector<std::uint8_t> jpeg;
    int width = 0; ///< the photograph's own size, upright
    int height = 0;
    int fitWidth = 0; ///< its size in the picture folder
    int fitHeight = 0;
    std::string error;
    bool stopped = false;
};
// `name` names the photograph in the loader's messages.
ImportedPhoto ImportPhoto(const std::vector<std::uint8_t>& bytes, PhotoType type, int view, const std::string& name,
                          const std::atomic<bool>* stop = nullptr);

// Why a file of the source folder was used or not.
enum class ImportReason {
    Written,      ///< its view now shows it
    NotNamed,     ///< the name follows neither form of the naming rule
    NotPhotoType, ///< named like a photograph, but not .jpg, .jpeg, .png or .bmp
    ViewNotShown, ///< the quiz never shows that view of that seed
    NotRegular,   ///< a folder, FIFO, socket or device under a photograph's name: never opened
    LinkOutside,  ///< a symbolic link leading out of the source folder (or nowhere): not followed
    Rivals,       ///< more photographs name the same view: none of them is used
    Unusable,     ///< could not be read, decoded or encoded; its view keeps its file
    NotReached,   ///< the import was stopped before this photograph
};

struct ImportDecision {
    std::filesystem::path relative; ///< the file, relative to the source folder
    ImportReason reason = ImportReason::NotNamed;
    PhotoSlot slot{-1, -1}; ///< the view its name names, when it names one
    // Unusable: the loader's message. Rivals: the rivals' file names, ", "-separated.
    std::string detail;
    int width = 0; ///< Written: the photograph's size and its size in the folder
    int height = 0;
    int fitWidth = 0;
    int fitHeight = 0;
};

// Why the folders themselves were refused; nothing is read or written then.
enum class FolderRefusal {
    None,
    NoSource,           ///< the source is not a folder
    SameFolder,         ///< the source is the picture folder
    SourceInsideTarget, ///< the source lies inside the picture folder
    TargetInsideSource, ///< the picture folder lies inside the source
};

struct ImportResult {
    FolderRefusal refusal = FolderRefusal::None;
    std::vector<ImportDecision> decisions; ///< every file found, in name order
    int placed = 0;                        ///< photographs the naming rule placed in a view
    int written = 0;                       ///< of those, written into their views
    int placeholders = 0;                  ///< missing files given the placeholder
    bool stopped = false;
};

struct ImportOptions {
    // Before each placed photograph is read: the how-many-th of `total`, and
    // the file relative to the source folder.
    std::function<void(int done, int total, const std::filesystem::path& relative)> progress;
    // After a view was written.
    std::function<void(const ImportDecision& written)> written;
    // Turned true from elsewhere: the import stops at the next row it decodes;
    // what was written stays, and the folder is still made complete.
    const std::atomic<bool>* stop = nullptr;
};

// Imports the photographs of `source` into the picture folder `folder`
// (made when missing, with its view folders) as described at the top.
// Throws FolderWriteError (AtomicFile.h) when a write fails; what was
// written before stays.
ImportResult ImportPhotos(const std::filesystem::path& source, const std::filesystem::path& folder,
                          const Placeholders& placeholders, const ImportOptions& options = {});

// One photograph, chosen by the teacher, into one view: read by the same
// rules as a source folder's (the folder it lies in is its source), then the
// picture folder made complete. The decision is Written or says why not;
// ViewNotShown when the quiz never shows the view. Throws FolderWriteError.
ImportDecision ImportOnePhoto(const std::filesystem::path& photo, const std::filesystem::path& folder, PhotoSlot slot,
                              const Placeholders& placeholders, const std::atomic<bool>* stop = nullptr);

// Makes the picture folder and its view folders, and writes the placeholder
// for every file the quiz reads that is missing (or a symbolic link to
// nothing). Existing files are left as they are. Returns how many were
// written. Throws FolderWriteError.
int CompleteFolder(const std::filesystem::path& folder, const Placeholders& placeholders);

// The files CompleteFolder would write, '/'-separated inside the folder.
std::vector<std::string> MissingFiles(const std::filesystem::path& folder);

// The views the quiz shows whose file is the placeholder (or missing), seed
// by seed.
std::vector<std::pair<int, std::vector<int>>> ViewsWithoutPhotograph(const std::filesystem::path& folder,
                                                                     const Placeholders& placeholders);
