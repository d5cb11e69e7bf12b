// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QImage>
#include <QString>

// The picture folder as the picture manager changes it: one file per seed and
// view, every write atomic (AtomicFile.h), the teacher's photographs only read.
// Messages are for the teacher, in Czech, with the path. Folders are QStrings
// with '/' separators; files inside a picture folder are '/'-separated names
// ("0/17.jpg", "neni.jpg").

// The file the quiz reads for a view of a seed, inside the picture folder.
std::string ViewFile(int seed, int view);
// Whether the quiz shows the seed's own photograph in that view (otherwise
// the shared placeholder stands there, and the view cannot be changed).
bool QuizShowsView(int seed, int view);

// The "Bez fotografie" pictures as import writes them, encoded once.
class Placeholders {
public:
    Placeholders(); ///< draws them: needs a QGuiApplication, on its thread
    const std::vector<std::uint8_t>& For(int view) const;

private:
    std::array<std::vector<std::uint8_t>, 3> encoded_;
};

enum class CellProblem {
    None,
    Missing,    ///< no file: the quiz stops with "Cannot open file"
    Unreadable, ///< the quiz cannot load it
    NotJpeg,    ///< another kind of file under a .jpg name
    Damaged,    ///< loads, but decoding fails when the quiz first draws it
};

// A file of the picture folder as the quiz would show it.
struct FileLook {
    QImage slot; ///< drawn in the view's slot; null when there is nothing to draw
    CellProblem problem = CellProblem::None;
    QString text;             ///< the problem in words, with the path
    bool placeholder = false; ///< the file is the "Bez fotografie" picture
};
// Safe on any thread.
FileLook LookAtFile(const QString& folder, const std::string& file, int view, const Placeholders& placeholders);

// The folder the quiz's menu entry plays for this user: their own picture folder.
QString DefaultPictureFolder();
// The picture folder for a folder the teacher chose: the folder itself when it
// is called "obr", else the "obr" inside it (the quiz plays "obr" in the
// folder it is started in).
QString PictureFolderFor(const QString& chosen);

// Makes the folder complete: creates it and its view folders, and writes a
// placeholder for every file the quiz reads that is missing. Existing files
// are left as they are. Throws FolderWriteError.
void CompleteFolder(const QString& folder, const Placeholders& placeholders);

// One view of one seed from a teacher's photograph, shrunk as import shrinks
// it. Throws FolderWriteError (also for a photograph that cannot be used).
void ReplaceView(const QString& folder, int seed, int view, const QString& photo, const Placeholders& placeholders);
// One view of one seed back to "Bez fotografie". Throws FolderWriteError.
void RemoveView(const QString& folder, int seed, int view, const Placeholders& placeholders);

// A photograph that the naming rule could not place, and why.
struct UnplacedPhoto {
    QString file; ///< the full path
    QString why;
};

struct AddReport {
    int added = 0; ///< views written from photographs
    int total = 0; ///< photographs the naming rule placed
    bool cancelled = false;
    std::vector<UnplacedPhoto> unplaced;
    QString error; ///< a write that failed; the import stops there
};

// Called before each photograph is read: the how-many-th of `total`, and the
// file relative to the source. False cancels; what was written stays.
using AddProgress = std::function<bool(int done, int total, const QString& file)>;
// Called after a view was written.
using AddWritten = std::function<void(int seed, int view)>;

// Adds the photographs in `source` named by import's naming rule to the
// picture folder: each replaces its view (atomically), views without one are
// left as they are. Safe on a worker thread.
AddReport AddPhotos(const QString& source, const QString& folder, const Placeholders& placeholders,
                    const AddProgress& progress = {}, const AddWritten& written = {});
