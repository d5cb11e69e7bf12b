// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/class/ClassTool.h"

#include <algorithm>
#include <ostream>

#include <QDate>
#include <QDateTime>
#include <QDir>

#include "classroom/ClassCsv.h"
#include "classroom/ClassFolder.h"
#include "classroom/SaveFile.h"
#include "text/Utf8Text.h"
#include "tools/class/ClassReport.h"
#include "tools/class/ClassTables.h"
#include "tools/class/SeedThumbnails.h"

namespace {

// Gives the terminal's own messages the translation context ClassTool, apart from the tables'
// ClassTables context.
struct ClassToolText {
    Q_DECLARE_TR_FUNCTIONS(ClassTool)
};

// A day as the command line gives it (2026-11-30), as the time it begins here.
std::optional<std::int64_t> DayStart(const std::string& text, int daysLater)
{
    // Only ISO dates parse; other text, or a day that does not exist, gives nullopt.
    const QDate day = QDate::fromString(FromUtf8(text), Qt::ISODate);
    if (!day.isValid())
        return std::nullopt;
    // Local midnight `daysLater` days after the given day; --to passes 1, so its bound is the
    // start of the following day, which FilterText prints back as DAY by subtracting one
    // millisecond.
    return QDateTime(day.addDays(daysLater), QTime(0, 0)).toMSecsSinceEpoch();
}

bool TakeMode(const std::string& text, ClassFilter& filter)
{
    // English words and Czech ones with or without diacritics are accepted; "all" leaves
    // filter.mode untouched and any other word is rejected.
    if (text == "beginner" || text == "zacatecnik" || text == "začátečník")
        filter.mode = ClassFilter::Mode::Beginner;
    else if (text == "advanced" || text == "pokrocily" || text == "pokročilý")
        filter.mode = ClassFilter::Mode::Advanced;
    else if (text != "all")
        return false;
    return true;
}

// The option's value into `command`; false when it is not understood.
bool TakeValue(const std::string& option, const std::string& value, ClassCommand& command)
{
    if (option == "--report")
        command.report = FromUtf8(value);
    else if (option == "--csv")
        command.csv = FromUtf8(value);
    else if (option == "--pictures")
        command.pictures = FromUtf8(value);
    else if (option == "--mode")
        return TakeMode(value, command.filter);
    else if (const std::optional<std::int64_t> day = DayStart(value, option == "--to" ? 1 : 0))
        (option == "--from" ? command.filter.from : command.filter.to) = *day;
    else
        return false;
    return true;
}

bool TakesValue(const std::string& option)
{
    // Must stay in step with TakeValue's branches: an option missing here falls to "unknown
    // option", one missing there has its value parsed as a day.
    for (const char* known : {"--report", "--csv", "--pictures", "--from", "--to", "--mode"}) {
        if (option == known)
            return true;
    }
    return false;
}

// Pads to the column's width, two spaces between columns (one may stand
// inside a cell: "95 %"); the last column is not padded.
void PrintTable(std::ostream& out, const TextTable& table)
{
    // One width per header; every row is measured too, so a column is as wide as its longest cell.
    std::vector<qsizetype> widths(static_cast<std::size_t>(table.headers.size()));
    auto measure = [&](const QStringList& row) {
        for (qsizetype c = 0; c < row.size(); ++c)
            widths[static_cast<std::size_t>(c)] = std::max(widths[static_cast<std::size_t>(c)], row[c].size());
    };
    measure(table.headers);
    for (const QStringList& row : table.rows)
        measure(row);
    auto print = [&](const QStringList& row) {
        QString line;
        for (qsizetype c = 0; c < row.size(); ++c) {
            const auto column = static_cast<std::size_t>(c);
            // Widths are capped at 40, and a longer cell is not cut but pushes the rest of its
            // line right; the last cell gets width 0 so lines carry no trailing spaces.
            const qsizetype width = c + 1 == row.size() ? 0 : std::min<qsizetype>(widths[column], 40);
            // Every cell, the first included, is preceded by two spaces, so each line begins
            // indented; numeric columns are padded on the left.
            line += QStringLiteral("  ")
                + (table.numeric[column] ? row[c].rightJustified(width) : row[c].leftJustified(width));
        }
        // A line break typed into an answer would break the table's line.
        out << ToUtf8(line.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' ')))
            << '\n';
    };
    print(table.headers);
    for (const QStringList& row : table.rows)
        print(row);
}

void PrintTables(std::ostream& out, const ClassData& data, const ClassSummary& summary, const ClassFilter& filter)
{
    // Section order: title, folder, filter, overview, then seeds, at most 15 confusions and the
    // students.
    out << ToUtf8(ClassTitle()) << '\n'
        << ToUtf8(ClassToolText::tr("Složka: %1").arg(QDir::toNativeSeparators(data.folder))) << '\n'
        << ToUtf8(FilterText(filter)) << '\n'
        << ToUtf8(OverviewText(data, summary)) << "\n\n"
        << ToUtf8(SeedsTitle()) << '\n';
    PrintTable(out, SeedsTable(summary));
    out << '\n' << ToUtf8(ConfusionsTitle()) << '\n';
    PrintTable(out, ConfusionsTable(data, summary, filter, 15));
    out << '\n' << ToUtf8(StudentsTitle()) << '\n';
    PrintTable(out, StudentsTable(data, summary));
    // The problems section appears only when the folder, some file or some line could not be read.
    const TextTable problems = ProblemsTable(data);
    if (!problems.rows.empty()) {
        out << '\n' << ToUtf8(ProblemsTitle()) << '\n';
        PrintTable(out, problems);
    }
}

// Writes the report and the CSV asked for; false when one could not be written.
bool WriteFiles(const ClassCommand& command, const ClassData& data, const ClassSummary& summary, std::ostream& out,
                std::ostream& err)
{
    bool written = true;
    // Reports each write: success goes to `out`; a non-empty problem goes to `err` and marks the
    // whole as failed, while later writes are still attempted.
    auto said = [&](const QString& problem, const QString& path) {
        if (problem.isEmpty()) {
            out << ToUtf8(ClassToolText::tr("Zapsáno: %1").arg(QDir::toNativeSeparators(path))) << '\n';
        } else {
            err << "sorvita-class: " << ToUtf8(problem) << '\n';
            written = false;
        }
    };
    if (!command.report.isEmpty()) {
        // Without --pictures the report's seed pictures come from TeacherPictureFolder();
        // thumbnails are loaded at 48 by 86.
        const QString pictures = command.pictures.isEmpty() ? TeacherPictureFolder() : command.pictures;
        ReportContent content{data, summary, command.filter, LoadSeedThumbnails(pictures, QSize(48, 86))};
        said(WriteClassReport(command.report, content), command.report);
    }
    if (!command.csv.isEmpty()) {
        const std::string csv = ClassCsv(data, command.filter);
        // The CSV is built whole in memory first and written through SaveFileAtomically; writing
        // fewer bytes than its size counts as failure.
        said(SaveFileAtomically(command.csv,
                                [&](QIODevice& file) {
                                    return file.write(csv.data(), static_cast<qint64>(csv.size()))
                                        == static_cast<qint64>(csv.size());
                                }),
             command.csv);
    }
    return written;
}

} // namespace

ClassCommand ParseClassCommand(const std::vector<std::string>& arguments)
{
    ClassCommand command;
    // Stops at the first problem, so only the earliest one is reported.
    for (std::size_t i = 0; i < arguments.size() && command.problem.empty(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            command.help = true;
        } else if (argument == "--version") {
            command.version = true;
        } else if (argument == "--print") {
            command.window = false;
        } else if (TakesValue(argument)) {
            // A missing or rejected value sets the problem; ++i then skips the value, and the loop
            // ends because problem is set.
            if (i + 1 == arguments.size() || !TakeValue(argument, arguments[i + 1], command))
                command.problem = "no valid value given to " + argument;
            ++i;
            // Only --report and --csv turn the window off; --from, --to, --mode and --pictures
            // leave it as it was. E.g. "--csv out.csv class" gives no window, csv "out.csv" and
            // folder "class".
            command.window = command.window && argument != "--report" && argument != "--csv";
        } else if (argument.starts_with("-") && argument != "-") {
            command.problem = "unknown option " + argument;
        } else if (command.folder.isEmpty()) {
            command.folder = FromUtf8(argument);
        } else {
            command.problem = "only one folder can be read";
        }
    }
    // The folder may be left out only when the window opens, or for --help or --version.
    if (command.problem.empty() && !command.window && command.folder.isEmpty() && !command.help && !command.version)
        command.problem = "no folder given";
    return command;
}

int RunClassTool(const ClassCommand& command, std::ostream& out, std::ostream& err)
{
    const ClassData data = ReadClassFolder(command.folder);
    // A folder problem is fatal only when no file at all was read; otherwise it shows among the
    // problems and the run goes on.
    if (!data.folderProblem.isEmpty() && data.files.empty()) {
        err << "sorvita-class: " << ToUtf8(data.folderProblem) << '\n';
        return ClassExitFailed;
    }
    // The filter is applied while summarising, not while reading, so the problems table still
    // covers every file read.
    const ClassSummary summary = SummariseClass(data, command.filter);
    PrintTables(out, data, summary, command.filter);
    // A failed write outranks unread files: exit 3 even when problems were also found.
    if (!WriteFiles(command, data, summary, out, err))
        return ClassExitFailed;
    // Exit 1 when any problem row exists, including a folder problem that still left files to
    // read.
    return ProblemsTable(data).rows.empty() ? ClassExitOk : ClassExitUnread;
}

std::string ClassHelpText()
{
    // The options and exit statuses written here must stay in step with ParseClassCommand and the
    // ClassExit constants.
    return R"(Usage: sorvita-class [FOLDER]
       sorvita-class --print [OPTIONS] FOLDER
       sorvita-class --report FILE.pdf [--csv FILE.csv] [OPTIONS] FOLDER

The class's results of the Sorvita seed quiz. Reads the answers students hand
in from FOLDER and its subfolders: the CSV files that "Odevzdat učiteli…" in
the quiz's "Pokrok" writes, and history files (history.sqlite) copied from their
computers. Each answer counts once, however many files hold it. Shows the
seeds the class misses most, the pairs of seeds it confuses and each
student's runs.

Without --print, --report or --csv it opens the window "Sorvita – výsledky
třídy" (on FOLDER, or the folder read last time); without a display it prints
the tables instead. The files in FOLDER are only ever read.

Options:
  --print           Print the tables on standard output, no window.
  --report FILE     Write the report: a PDF on A4 paper, in Czech.
  --csv FILE        Write the merged answers as one CSV file, in the format of
                    the students' exports, each row with its student's name.
  --from DAY        Only answers from DAY on (YYYY-MM-DD).
  --to DAY          Only answers up to and including DAY.
  --mode MODE       Only runs of one mode: beginner or advanced.
  --pictures DIR    The picture folder whose seed pictures the report shows;
                    by default the picture manager's folder, else the one the
                    quiz's menu entry plays.
  -h, --help        Show this text and exit.
  --version         Show the version and exit.

Files are read when they end in .csv (exports, either format) or .sqlite
(history files); a file above 64 MB, one that is not a regular file, one that
is no export, and lines that cannot be read are listed with the reason.

Exit status: 0 all read (and written), 1 some files or lines could not be
read (the rest were used), 2 a command line not understood, 3 the folder
could not be read or a file could not be written.
)";
}
