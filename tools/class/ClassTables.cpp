// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/class/ClassTables.h"

#include <algorithm>
#include <limits>

#include <QDateTime>
#include <QLocale>

#include "core/SeedCatalogue.h"
#include "text/Utf8Text.h"

namespace {

// Built once on first use and shared by every number and percentage below, so they follow Czech
// digit grouping and separators whatever the system locale is.
const QLocale& Czech()
{
    static const QLocale locale(QLocale::Czech, QLocale::Czechia);
    return locale;
}

// `student` is an index into data.students; the stored UTF-8 name is turned into a QString.
QString Student(const ClassData& data, std::int32_t student)
{
    return FromUtf8(data.students[static_cast<std::size_t>(student)]);
}

// What a seed is most often taken for: "Oves nahý (3×), Žito seté (1×)".
QString TakenForText(const ClassSummary& summary, std::int32_t seed)
{
    QStringList parts;
    // Walks summary.cells in their stored order and keeps the first three whose shown seed is
    // `seed`, so which confusions appear depends on that order; a seed never taken for another
    // gives an empty string.
    for (const ConfusionCell& cell : summary.cells) {
        if (cell.shown == seed && parts.size() < 3)
            parts << ClassTables::tr("%1 (%2×)").arg(SeedNameText(cell.given)).arg(cell.count);
    }
    return parts.join(QStringLiteral(", "));
}

QString ErrorsText(const StudentResult& student)
{
    QStringList errors;
    // One number per entry of student.errors, in their stored order, e.g. runs with 2, 0 and 5
    // errors give "2, 0, 5".
    for (const RunErrors& run : student.errors)
        errors << QString::number(run.errors);
    return errors.join(QStringLiteral(", "));
}

QString MissedText(const StudentResult& student)
{
    QStringList parts;
    for (const SeedMisses& miss : student.missedMost)
        parts << ClassTables::tr("%1 (%2×)").arg(SeedNameText(miss.seed)).arg(miss.wrong);
    return parts.join(QStringLiteral(", "));
}

} // namespace

QString ClassTitle()
{
    return ClassTables::tr("Sorvita – výsledky třídy");
}

QString SeedsTitle()
{
    return ClassTables::tr("Semínka, nejhorší první");
}

QString ConfusionsTitle()
{
    return ClassTables::tr("Nejčastější záměny");
}

QString StudentsTitle()
{
    return ClassTables::tr("Žáci");
}

QString ProblemsTitle()
{
    return ClassTables::tr("Soubory a řádky, které nešlo přečíst");
}

QString NumberText(std::int64_t number)
{
    // Goes through the shared Czech locale, so large counts carry its group separator in every
    // table and the overview alike.
    return Czech().toString(static_cast<qlonglong>(number));
}

QString PercentText(std::int32_t right, std::int32_t shown)
{
    // Nothing shown gives a dash instead of dividing by zero.
    if (shown == 0)
        return QStringLiteral("–");
    // Rounded to a whole percent by the 'f', 0 format: 2 right of 3 shown is 66.67, written "67
    // %".
    return ClassTables::tr("%1 %").arg(Czech().toString(100.0 * right / shown, 'f', 0));
}

QString DayText(std::int64_t millis)
{
    // The instant is turned into local time before formatting, so the day printed is the local
    // one, not the UTC one.
    return QDateTime::fromMSecsSinceEpoch(millis).toLocalTime().toString(ClassTables::tr("d. M. yyyy", "date format"));
}

QString TimeText(std::int64_t millis)
{
    // 0 stands for no recorded activity and prints a dash rather than the epoch's first day.
    if (millis == 0)
        return QStringLiteral("–");
    return QDateTime::fromMSecsSinceEpoch(millis).toLocalTime().toString(
        ClassTables::tr("d. M. yyyy H:mm", "date and time format"));
}

TextTable SeedsTable(const ClassSummary& summary)
{
    TextTable table;
    table.headers = {ClassTables::tr("Semínko"), ClassTables::tr("Zobrazeno"), ClassTables::tr("Správně"),
                     ClassTables::tr("Chybovali žáci"), ClassTables::tr("Zaměňuje se s")};
    table.numeric = {false, true, true, true, false};
    // One row per seed in the order summary.seeds holds them; each row has five cells matching the
    // five headers and numeric flags.
    for (const SeedResult& seed : summary.seeds) {
        table.rows.push_back({SeedNameText(seed.seed), NumberText(seed.shown), PercentText(seed.right, seed.shown),
                              NumberText(seed.studentsMissed), TakenForText(summary, seed.seed)});
    }
    return table;
}

TextTable ConfusionsTable(const ClassData& data, const ClassSummary& summary, const ClassFilter& filter,
                          std::size_t count)
{
    TextTable table;
    table.headers = {ClassTables::tr("Zobrazeno"), ClassTables::tr("Odpověď"), ClassTables::tr("Kolikrát"),
                     ClassTables::tr("Žáci")};
    table.numeric = {false, false, true, false};
    // At most `count` cells, taken from the front of summary.cells; fewer when the summary holds
    // fewer.
    for (std::size_t i = 0; i < std::min(count, summary.cells.size()); ++i) {
        const ConfusionCell& cell = summary.cells[i];
        // Each student once, with all their answers in this cell together.
        std::vector<std::pair<std::int32_t, std::int32_t>> students;
        // A student may appear in several answers behind one cell; the linear search merges them,
        // so (A, 2), (B, 3), (A, 2) becomes A 4, B 3.
        for (const CellAnswer& answer : AnswersBehindCell(data, filter, cell.shown, cell.given)) {
            auto found = std::find_if(students.begin(), students.end(),
                                      [&](const auto& s) { return s.first == answer.student; });
            if (found == students.end())
                students.emplace_back(answer.student, answer.count);
            else
                found->second += answer.count;
        }
        // Most answers first; stable_sort keeps the first-seen order among students with equal
        // counts, e.g. B 3 and C 3 stay as they were found.
        std::stable_sort(students.begin(), students.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        QStringList names;
        for (const auto& [student, times] : students)
            names << ClassTables::tr("%1 (%2×)").arg(Student(data, student), QString::number(times));
        table.rows.push_back({SeedNameText(cell.shown), SeedNameText(cell.given), NumberText(cell.count),
                              names.join(QStringLiteral(", "))});
    }
    return table;
}

TextTable StudentsTable(const ClassData& data, const ClassSummary& summary)
{
    TextTable table;
    table.headers = {ClassTables::tr("Žák"),
                     ClassTables::tr("Běhy"),
                     ClassTables::tr("Celé běhy"),
                     ClassTables::tr("Odpovědi"),
                     ClassTables::tr("Správně"),
                     ClassTables::tr("Naposledy"),
                     ClassTables::tr("Chyby v celých bězích"),
                     ClassTables::tr("Nejčastěji chybuje")};
    table.numeric = {false, true, true, true, true, false, false, false};
    for (const StudentResult& student : summary.students) {
        // Row order follows summary.students; the share right is right answers over all the
        // student's answers, and a student with none gets a dash.
        table.rows.push_back({Student(data, student.student), NumberText(student.runs), NumberText(student.fullRuns),
                              NumberText(student.answers), PercentText(student.right, student.answers),
                              TimeText(student.lastActive), ErrorsText(student), MissedText(student)});
    }
    return table;
}

TextTable FilesTable(const ClassData& data)
{
    TextTable table;
    table.headers = {ClassTables::tr("Soubor"), ClassTables::tr("Jméno v názvu"), ClassTables::tr("Odpovědi"),
                     ClassTables::tr("Už v jiných souborech"), ClassTables::tr("Problémy")};
    table.numeric = {false, false, true, true, false};
    for (const ClassFile& file : data.files) {
        QStringList problems;
        for (const FileProblem& problem : file.problems) {
            // Only problems with a positive line number get the line prefix; others show their
            // text alone.
            problems << (problem.line > 0 ? ClassTables::tr("řádek %1: %2").arg(NumberText(problem.line), problem.text)
                                          : problem.text);
        }
        // Further unreadable lines beyond those in file.problems are summed in one closing entry
        // rather than listed.
        if (file.unlisted > 0)
            problems << ClassTables::tr("a další řádky: %1").arg(NumberText(file.unlisted));
        table.rows.push_back({file.path, file.student, NumberText(file.answers), NumberText(file.repeated),
                              problems.join(QStringLiteral("; "))});
    }
    return table;
}

TextTable ProblemsTable(const ClassData& data)
{
    TextTable table;
    table.headers = {ClassTables::tr("Soubor"), ClassTables::tr("Řádek"), ClassTables::tr("Proč")};
    table.numeric = {false, true, false};
    // A problem with the folder itself comes first, under the path "." and without a line number.
    if (!data.folderProblem.isEmpty())
        table.rows.push_back({QStringLiteral("."), QString(), data.folderProblem});
    for (const ClassFile& file : data.files) {
        for (const FileProblem& problem : file.problems) {
            // The line column stays empty for problems without a positive line, the same rule
            // FilesTable uses for its prefix.
            table.rows.push_back({file.path, problem.line > 0 ? NumberText(problem.line) : QString(), problem.text});
        }
        if (file.unlisted > 0)
            table.rows.push_back(
                {file.path, QString(), ClassTables::tr("a další řádky, které nelze přečíst: %1").arg(file.unlisted)});
    }
    return table;
}

QString OverviewText(const ClassData& data, const ClassSummary& summary)
{
    // Counts files, not lines: a file with any listed problem or any unlisted line counts once.
    const auto unread = std::count_if(data.files.begin(), data.files.end(),
                                      [](const ClassFile& f) { return !f.problems.empty() || f.unlisted > 0; });
    QString text = ClassTables::tr("Žáci: %1, běhy: %2, odpovědi: %3")
                       .arg(NumberText(static_cast<std::int64_t>(summary.students.size())), NumberText(summary.runs),
                            NumberText(summary.answers));
    // The span of days is added only when there were answers, from summary.first to summary.last
    // as local days.
    if (summary.answers > 0)
        text += ClassTables::tr(" (%1 – %2)").arg(DayText(summary.first), DayText(summary.last));
    text += ClassTables::tr("; souborů: %1").arg(NumberText(static_cast<std::int64_t>(data.files.size())));
    if (unread > 0)
        text += ClassTables::tr(", z toho s problémy: %1").arg(NumberText(unread));
    return text;
}

QString FilterText(const ClassFilter& filter)
{
    // Any mode other than All and Beginner is written as the advanced one.
    QString mode = filter.mode == ClassFilter::Mode::All ? ClassTables::tr("oba režimy")
        : filter.mode == ClassFilter::Mode::Beginner     ? ClassTables::tr("Začátečník")
                                                         : ClassTables::tr("Pokročilý");
    // A bound left at the extreme of int64 means no bound; with only one of them set the dated
    // form is still used, the other side left blank.
    const bool from = filter.from != std::numeric_limits<std::int64_t>::min();
    const bool to = filter.to != std::numeric_limits<std::int64_t>::max();
    if (!from && !to)
        return ClassTables::tr("Všechny odpovědi, %1").arg(mode);
    // filter.to is an exclusive end: one millisecond before it falls on the last day included, so
    // a bound at the start of the day after DAY prints as DAY.
    return ClassTables::tr("Odpovědi %1 – %2, %3")
        .arg(from ? DayText(filter.from) : QString(), to ? DayText(filter.to - 1) : QString(), mode);
}

QString CellText(std::int32_t shown, std::int32_t given)
{
    return ClassTables::tr("%1 → %2").arg(SeedNameText(shown), SeedNameText(given));
}

QStringList CellAnswersText(const ClassData& data, const std::vector<CellAnswer>& answers)
{
    QStringList lines;
    for (const CellAnswer& answer : answers) {
        // One arg() for all: a name or an answer holding "%3" stays as typed.
        lines << ClassTables::tr("%1: „%2“ (%3×)")
                     .arg(Student(data, answer.student), FromUtf8(answer.answer), QString::number(answer.count));
    }
    return lines;
}
