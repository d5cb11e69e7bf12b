// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <QString>
#include <QStringList>

#include "classroom/ClassData.h"
#include "classroom/FileAnswers.h"

// Reading a class folder: the exports and history files the students handed
// in, merged into one ClassData. Nothing is ever written into the folder.

// At most this many answers are merged: about 100 students' years of
// answers, 130 MB in memory. Further answers are counted, not kept.
inline constexpr std::int64_t MaxClassAnswers = 4'000'000;
// Files looked at, and how deep into subfolders (a folder per student).
inline constexpr int MaxClassFiles = 2000;
inline constexpr int MaxClassFolderDepth = 4; ///< the folder itself is 1

// The files of a folder that may hold answers, by path relative to it:
// exports (*.csv) and history files (*.sqlite), in the folder and its
// subfolders. Hidden files and links to folders are passed over. `problem`
// says why some or all could not be listed.
QStringList ClassFolderFiles(const QString& folder, QString& problem);

// The student's name a file's name gives: "Jana Nováková.csv",
// "sorvita-historie_jana_novakova.csv" and "Jana Nováková/history.sqlite"
// all give a name of Jana's.
QString StudentFromFileName(const QString& relativePath);

// One file of the folder, read by its kind. `scratch` is a private folder
// for the copies of history files.
FileAnswers ReadClassFile(const QString& folder, const QString& relativePath, const QString& scratch,
                          const std::atomic<bool>* stop = nullptr);

// Files' answers into one class, each answer once: a run is known by its id
// and a seed is answered once in a run, so the same run in several files
// (an export handed in twice, a newer one holding an older one) counts once.
// A run belongs to the student whose name its row gives; in a file without
// names, to the student its other, known runs belong to, else to the name of
// the file.
class ClassMerger {
public:
    explicit ClassMerger(std::int64_t maxAnswers = MaxClassAnswers) : maxAnswers_(maxAnswers) {}

    void Add(FileAnswers&& file);
    ClassData Take();

private:
    std::int32_t StudentFor(std::string_view name);
    std::int32_t OwnerOfKnownRun(const FileAnswers& file) const;
    std::vector<std::int32_t> MapRuns(const FileAnswers& file);
    std::int8_t TakenFor(std::uint8_t seed, std::int32_t text);

    std::int64_t maxAnswers_;
    ClassData data_;
    TextIndex runIds_;
    TextIndex texts_;
    TextIndex folders_;
    std::unordered_map<std::string, std::int32_t> studentKeys_;
    std::vector<std::uint64_t> answered_; ///< per run, a bit per seed answered
    std::unordered_map<std::uint64_t, std::int8_t> taken_;
};

// Called from the reading threads as files are read.
using ClassReadProgress = std::function<void(int done, int total)>;

// Reads every file of the folder on worker threads, then merges them: the
// files whose rows carry names first, then the others, each in path order.
// Stops soon once `stop` is set (the result says so).
ClassData ReadClassFolder(const QString& folder, const std::atomic<bool>* stop = nullptr,
                          const ClassReadProgress& progress = {});
