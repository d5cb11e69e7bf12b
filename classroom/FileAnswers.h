// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <QCoreApplication>

#include "classroom/ClassData.h"

// The answers of one file, before they are merged with the other files'.

// The words said about files, for translation.
struct ClassFiles {
    Q_DECLARE_TR_FUNCTIONS(ClassFiles)
};

struct FileRun {
    std::string id;
    std::string student; ///< as the rows give it; empty: the file's name gives it
    std::int64_t started = 0;
    bool advanced = false;
    bool full = true;
};

struct FileAnswers {
    ClassFile file;
    std::vector<FileRun> runs;
    std::vector<ClassAnswer> answers; ///< run, text and folder index this file's own tables
    std::vector<std::string> texts;
    std::vector<std::string> folders;
    bool namedRows = false; ///< its rows carry the student's name
};

// One row as a file holds it.
struct RowValues {
    std::string_view student;
    std::string_view runId;
    std::string_view runStarted;
    std::string_view mode;
    std::string_view kind;
    std::string_view answer;
    std::string_view folder;
    std::string_view answeredAt;
    std::int64_t position = 0;
    std::int64_t seed = 0;
    std::int64_t millis = 0;
    bool correct = false;
};

// Problems listed per file; the rest are counted. A file of a million bad
// lines then costs no more memory than one of a hundred.
inline constexpr std::size_t ListedProblems = 20;

// Hash lookups by string_view of a table keyed by std::string.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};
using TextIndex = std::unordered_map<std::string, std::int32_t, TextHash, std::equal_to<>>;

// The index of `text` in `table`, added when new.
std::int32_t Intern(TextIndex& index, std::vector<std::string>& table, std::string_view text);

// Takes rows into a FileAnswers, checking each value.
class FileAnswersBuilder {
public:
    explicit FileAnswersBuilder(FileAnswers& into) : into_(into) {}

    // Adds the row; otherwise says why not (in the user's words).
    QString Add(const RowValues& row);
    // A problem of line `line` (0: of the whole file).
    void Problem(std::int64_t line, const QString& text);

private:
    std::int32_t RunOf(const RowValues& row, QString& problem);

    FileAnswers& into_;
    TextIndex runs_;
    TextIndex texts_;
    TextIndex folders_;
    std::int32_t lastRun_ = -1;
};
