// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include <QImage>
#include <QString>
#include <QStringList>

#include "tools/pictures/PictureImport.h"

// The picture folder as the picture manager changes it: through import's one
// pipeline (PictureImport.h), its decisions put into the teacher's words, in
// Czech, with the path. Every write stays inside the folder and is atomic
// (AtomicFile.h); the teacher's photographs are only read. Folders are
// QStrings with '/' separators.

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

// Why a photograph was not used, for the teacher; empty for one written.
QString DecisionText(const ImportDecision& decision);

// One view of one seed from a teacher's photograph, as import makes it; the
// folder made complete. Safe on a worker thread; `stop` ends it early, and
// nothing is written then (false). Throws FolderWriteError, also for a
// photograph that cannot be used.
bool ReplaceView(const QString& folder, int seed, int view, const QString& photo, const Placeholders& placeholders,
                 const std::atomic<bool>* stop = nullptr);
// One view of one seed back to "Bez fotografie". Throws FolderWriteError.
void RemoveView(const QString& folder, int seed, int view, const Placeholders& placeholders);

// The files the quiz would not find in the folder ('/'-separated inside it),
// and making them "Bez fotografie". Throws FolderWriteError.
QStringList MissingFolderFiles(const QString& folder);
void FillMissingFiles(const QString& folder, const Placeholders& placeholders);

// A photograph that the naming rule could not place, or that could not be
// used, and why.
struct UnplacedPhoto {
    QString file; ///< the full path
    QString why;
};

struct AddReport {
    int added = 0; ///< views written from photographs
    int total = 0; ///< photographs the naming rule placed
    bool cancelled = false;
    std::vector<UnplacedPhoto> unplaced;
    QString error; ///< the folders refused, or a write that failed (the import stops there)
};

// Adds the photographs in `source` named by import's naming rule to the
// picture folder: each replaces its view, views without one are left as they
// are, missing files get "Bez fotografie". Safe on a worker thread.
AddReport AddPhotos(const QString& source, const QString& folder, const Placeholders& placeholders,
                    const ImportOptions& options = {});
