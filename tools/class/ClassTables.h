// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include "classroom/ClassData.h"
#include "classroom/ClassSummary.h"

// The class's tables as text, the one description of what each column says:
// the window fills its tables from them, the terminal prints them and the
// report draws them.

struct ClassTables {
    Q_DECLARE_TR_FUNCTIONS(ClassTables)
};

struct TextTable {
    QStringList headers;
    std::vector<QStringList> rows;
    std::vector<bool> numeric; ///< per column: aligned to the right
};

// The titles of the parts, the same in the window, the terminal and the report.
QString ClassTitle();      ///< "Sorvita – výsledky třídy"
QString SeedsTitle();      ///< "Semínka, nejhorší první"
QString ConfusionsTitle(); ///< "Nejčastější záměny"
QString StudentsTitle();   ///< "Žáci"
QString ProblemsTitle();   ///< "Soubory a řádky, které nešlo přečíst"

// Numbers, shares and times as the Czech windows write them.
QString NumberText(std::int64_t number);
QString PercentText(std::int32_t right, std::int32_t shown);
QString DayText(std::int64_t millis);
QString TimeText(std::int64_t millis); ///< "–" for 0

// Seeds worst first: name, shown, share right, students who missed it, what
// it is taken for.
TextTable SeedsTable(const ClassSummary& summary);
// The largest cells of the confusion matrix with the students behind each;
// `count` of them at most.
TextTable ConfusionsTable(const ClassData& data, const ClassSummary& summary, const ClassFilter& filter,
                          std::size_t count);
// Every student: runs, full runs, answers, share right, last activity, the
// errors of each full run, the seeds missed most.
TextTable StudentsTable(const ClassData& data, const ClassSummary& summary);
// Every file read: its name, the student its name gives, answers taken,
// answers other files already gave, its problems.
TextTable FilesTable(const ClassData& data);
// Every file that could not be read whole: the file, the line, why.
TextTable ProblemsTable(const ClassData& data);

// One line about the whole: students, runs, answers, the time they span,
// files not read.
QString OverviewText(const ClassData& data, const ClassSummary& summary);
// The filter in words: "Všechny režimy, 1. 11. 2026 – 30. 11. 2026".
QString FilterText(const ClassFilter& filter);
// "Oves pluchatý → Oves nahý"
QString CellText(std::int32_t shown, std::int32_t given);
// The students and answers behind a cell, a line each.
QStringList CellAnswersText(const ClassData& data, const std::vector<CellAnswer>& answers);
