// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QString>

// A class's answers, merged from the files its students handed in: every
// answer once, however many files held it. Texts are UTF-8; times are
// milliseconds since 1970 (UTC).

// One run of one student.
struct ClassRun {
    std::string id;       ///< the run id the quiz gave it
    std::int32_t student; ///< index into ClassData::students
    std::int64_t started;
    bool advanced; ///< the mode "Pokročilý"
    bool full;     ///< a run over all the seeds, not a practise run
};

// One answer, small enough that a class's years of answers fit in memory.
struct ClassAnswer {
    std::int64_t at;     ///< when it was given
    std::int64_t millis; ///< time taken to answer
    std::int32_t run;    ///< index into ClassData::runs
    std::int32_t text;   ///< the answer as given: index into ClassData::texts
    std::int32_t folder; ///< the picture folder as exports show it: index into ClassData::folders
    std::uint8_t seed;
    std::int8_t takenFor;  ///< the seed a wrong answer names (TakenForSeed), or -1
    std::uint8_t position; ///< the seed's place in its run (0 in the oldest files)
    bool correct;
};

// Where in a file something could not be read, and why.
struct FileProblem {
    std::int64_t line = 0; ///< from 1; 0 for the whole file
    QString text;
};

// A file of the folder and what became of it.
struct ClassFile {
    QString path;                      ///< relative to the folder read
    QString student;                   ///< the name its file name gives, for rows that carry none
    bool history = false;              ///< a history file rather than an export
    std::vector<FileProblem> problems; ///< the first ones; the whole file's first of all
    std::int64_t unlisted = 0;         ///< further problems, counted only
    std::int64_t answers = 0;          ///< answers taken from it
    std::int64_t repeated = 0;         ///< answers another file (or this one) already gave

    bool Unreadable() const { return !problems.empty() && problems.front().line == 0; }
};

struct ClassData {
    QString folder;
    std::vector<std::string> students; ///< as first written
    std::vector<ClassRun> runs;
    std::vector<ClassAnswer> answers;
    std::vector<std::string> texts;
    std::vector<std::string> folders;
    std::vector<ClassFile> files; ///< by path
    QString folderProblem;        ///< why the folder, or part of it, could not be read
    bool stopped = false;         ///< reading was cut short
};
