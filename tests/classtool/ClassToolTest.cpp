// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal form and the report: the same tables printed and written,
// the report's text readable by another program.
#include <sstream>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/SeedCatalogue.h"
#include "tests/classroom/ClassFixtures.h"
#include "text/Utf8Text.h"
#include "tools/class/ClassTool.h"
#include "tools/class/HeatMap.h"

namespace {

struct ToolRun {
    // Stays -1 if the tool never ran.
    int status = -1;
    std::string out;
    std::string err;
};

ToolRun RunTool(const std::vector<std::string>& arguments)
{
    // Every call here expects valid arguments; a problem fails the check, but the tool still runs.
    const ClassCommand command = ParseClassCommand(arguments);
    EXPECT_TRUE(command.problem.empty()) << command.problem;
    std::ostringstream out;
    std::ostringstream err;
    ToolRun run;
    // Both streams are string streams, so a test reads exactly what would be printed.
    run.status = RunClassTool(command, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

class Terminal : public ::testing::Test {
protected:
    // Each test gets a fresh test class folder named 3.A; out receives the reports and CSVs
    // written.
    void SetUp() override { WriteClassFolder(folder.filePath(QStringLiteral("3.A"))); }
    std::string Folder() { return ToUtf8(folder.filePath(QStringLiteral("3.A"))); }
    QTemporaryDir folder;
    QTemporaryDir out;
};

// The lines of a printed table, below its title and header, split into
// columns (two spaces or more apart).
std::vector<std::vector<std::string>> TableRows(const std::string& text, const std::string& title)
{
    std::vector<std::vector<std::string>> rows;
    // Requiring a line break before the title keeps it from matching inside another line, so a
    // title on the output's first line is not found.
    const std::size_t at = text.find("\n" + title + "\n");
    if (at == std::string::npos)
        return rows;
    // Skips the newline, the title and its newline, leaving the header as the first line read.
    std::istringstream lines(text.substr(at + title.size() + 2));
    std::string line;
    std::getline(lines, line); // the header
    // A table ends at the first empty line or at the end of the text.
    while (std::getline(lines, line) && !line.empty()) {
        std::vector<std::string> columns;
        std::size_t at = line.find_first_not_of(' ');
        while (at != std::string::npos) {
            // Only two or more spaces end a column, so single spaces inside a name such as "Oves
            // pluchatý" keep it in one column.
            const std::size_t end = line.find("  ", at);
            columns.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
            // A column with no two-space gap after it runs to the line's end and ends the row.
            at = end == std::string::npos ? end : line.find_first_not_of(' ', end);
        }
        rows.push_back(columns);
    }
    return rows;
}

TEST_F(Terminal, PrintsTheTablesAndListsTheDamagedFile)
{
    const ToolRun run = RunTool({"--print", Folder()});
    // The test class folder holds a damaged file, so the status reports unread input even though
    // every table is printed.
    EXPECT_EQ(run.status, ClassExitUnread) << run.err;
    const auto seeds = TableRows(run.out, "Semínka, nejhorší první");
    ASSERT_EQ(seeds.size(), static_cast<std::size_t>(SeedCount)) << run.out;
    // Seed columns: name, times shown, share right, students who missed it.
    EXPECT_EQ(seeds[0][0], "Oves pluchatý");
    EXPECT_EQ(seeds[0][1], "5");   // shown
    EXPECT_EQ(seeds[0][2], "0 %"); // right
    EXPECT_EQ(seeds[0][3], "3");   // students who missed it
    const auto cells = TableRows(run.out, "Nejčastější záměny");
    ASSERT_FALSE(cells.empty()) << run.out;
    // Seed shown, answer given, count, then the students behind it with how often each gave it.
    EXPECT_EQ(cells[0],
              (std::vector<std::string>{"Oves pluchatý", "Oves nahý", "5",
                                        "Anna Nováková (2×), Cyril Černý (2×), Bedřich Šťastný (1×)"}));
    const auto students = TableRows(run.out, "Žáci");
    ASSERT_EQ(students.size(), 3U) << run.out;
    // Only the first three columns are compared, so later columns can change freely.
    const std::vector<std::vector<std::string>> runs{
        {"Anna Nováková", "2", "2"}, {"Bedřich Šťastný", "1", "1"}, {"Cyril Černý", "3", "2"}};
    for (std::size_t i = 0; i < runs.size(); ++i) {
        ASSERT_GE(students[i].size(), 3U);
        EXPECT_EQ(std::vector<std::string>(students[i].begin(), students[i].begin() + 3), runs[i]);
    }
    const auto problems = TableRows(run.out, "Soubory a řádky, které nešlo přečíst");
    ASSERT_EQ(problems.size(), 1U) << run.out;
    // The unread file is listed by name with its reason.
    EXPECT_EQ(problems[0][0], "poškozený.csv");
    EXPECT_NE(problems[0][1].find("není to export Sorvity"), std::string::npos);
}

TEST_F(Terminal, WritesTheReportAndTheMergedCsvWithTheFilter)
{
    const QString report = out.filePath(QStringLiteral("zpráva.pdf"));
    const QString csv = out.filePath(QStringLiteral("třída.csv"));
    // The beginner mode drops the advanced run from both the report and the merged CSV.
    const ToolRun run = RunTool({"--report", ToUtf8(report), "--csv", ToUtf8(csv), "--mode", "beginner", Folder()});
    EXPECT_EQ(run.status, ClassExitUnread) << run.err;
    // The written path is announced in the platform's own separators.
    EXPECT_NE(run.out.find("Zapsáno: " + ToUtf8(QDir::toNativeSeparators(report))), std::string::npos) << run.out;
    // The text is pulled out of the PDF, so these checks read what another program would.
    const QString text = PdfText(report);
    for (const char* expected :
         {"Sorvita – výsledky třídy", "Semínka, nejhorší první", "Oves pluchatý", "Nejčastější záměny",
          "Anna Nováková (2×), Cyril Černý (2×)", "Cyril Černý", "poškozený.csv", "Odpovědi", "Začátečník"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Bedřich Šťastný (1×)"))) << "the advanced run is filtered out";
    QFile merged(csv);
    ASSERT_TRUE(merged.open(QIODevice::ReadOnly));
    const QByteArray bytes = merged.readAll();
    // A UTF-8 byte order mark, then the header.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBFstudent;run_id;"));
    // One CRLF for the header, four full runs of 39 answers and one five-answer run.
    EXPECT_EQ(bytes.count("\r\n"), 1 + 2 * 39 + 2 * 39 + 5) << "Anna's and Cyril's beginner answers";
    EXPECT_FALSE(bytes.contains("bedrich-1"));
}

TEST_F(Terminal, AFailedWriteIsSaidAndTheStatusSaysSo)
{
    // The folder chybí doesn't exist, so the report can't be written; a failed write sets
    // ClassExitFailed even though an unread file is also present.
    const ToolRun run = RunTool({"--report", ToUtf8(out.filePath(QStringLiteral("chybí/zpráva.pdf"))), Folder()});
    EXPECT_EQ(run.status, ClassExitFailed);
    EXPECT_NE(run.err.find("nelze zapsat"), std::string::npos) << run.err;
    // A missing class folder fails too, with its reason written to err.
    const ToolRun missing = RunTool({"--print", ToUtf8(out.filePath(QStringLiteral("není")))});
    EXPECT_EQ(missing.status, ClassExitFailed);
    EXPECT_NE(missing.err.find("neexistuje"), std::string::npos) << missing.err;
}

struct CommandCase {
    std::vector<std::string> arguments;
    bool window;
    const char* problem; ///< part of the problem, or "" for none
};

void PrintTo(const CommandCase& c, std::ostream* os)
{
    // Each case is printed as its command line.
    for (const std::string& argument : c.arguments)
        *os << argument << ' ';
}

class CommandLine : public ::testing::TestWithParam<CommandCase> {};

TEST_P(CommandLine, UnderstoodOrSaidWhyNot)
{
    const ClassCommand command = ParseClassCommand(GetParam().arguments);
    EXPECT_EQ(command.window, GetParam().window);
    // find of an empty string always returns 0, so this check only bites for cases that expect a
    // problem; the next makes the others have none.
    EXPECT_NE(command.problem.find(GetParam().problem), std::string::npos) << command.problem;
    EXPECT_EQ(command.problem.empty(), std::string(GetParam().problem).empty()) << command.problem;
}

// Cases with --print, --csv or --report ask for no window, even when they fail; all the others
// open it.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLine,
    ::testing::Values(CommandCase{{}, true, ""}, CommandCase{{"třída"}, true, ""},
                      CommandCase{{"--print", "třída"}, false, ""}, CommandCase{{"--csv", "a.csv", "třída"}, false, ""},
                      CommandCase{{"--from", "2026-11-01", "--to", "2026-11-30", "třída"}, true, ""},
                      CommandCase{{"--from", "1. 11. 2026", "třída"}, true, "--from"},
                      CommandCase{{"--mode", "expert", "třída"}, true, "--mode"},
                      CommandCase{{"--report"}, false, "--report"}, CommandCase{{"--print"}, false, "no folder"},
                      CommandCase{{"a", "b"}, true, "only one folder"}, CommandCase{{"--verbose"}, true, "unknown"},
                      CommandCase{{"--help"}, true, ""}));

TEST(CommandLine, DaysBoundTheFilterInclusively)
{
    // Both bounds on the same day still cover that whole day, to minus from being 24 hours in
    // milliseconds.
    const ClassCommand command = ParseClassCommand({"--from", "2026-11-02", "--to", "2026-11-02", "x"});
    EXPECT_EQ(command.filter.to - command.filter.from, 24 * 3600 * 1000);
}

TEST(HeatMap, EveryCellIsFoundWhereItIsDrawn)
{
    // A 700×600 area at (10, 20), with 120 points kept for labels on the left and on top.
    const HeatMapGeometry g = LayOutHeatMap(QRectF(10, 20, 700, 600), 120);
    EXPECT_EQ(g.cell, 12.25); // (600 - 120) / 39, down to a quarter point
    // 10 + 120 and 20 + 120.
    EXPECT_EQ(g.grid.topLeft(), QPointF(130, 140));
    // HeatMapOrder maps a position on the map to a seed number.
    EXPECT_EQ(HeatMapOrder()[0], 0);   // "Bob koňský"
    EXPECT_EQ(HeatMapOrder()[6], 32);  // "Hořčice bílá", in the pick list's order
    EXPECT_EQ(HeatMapOrder()[38], 28); // "Žito seté"
    // Every one of the 39 × 39 cells must be found again at its own centre, so drawing and
    // hit-testing agree.
    for (std::int32_t shown = 0; shown < SeedCount; ++shown) {
        for (std::int32_t given = 0; given < SeedCount; ++given) {
            const QRectF rect = g.CellRect({shown, given});
            EXPECT_EQ(g.CellAt(rect.center()), (HeatCell{shown, given}));
        }
    }
    // One point left of the grid, and points past its bottom right, give no cell.
    EXPECT_FALSE(g.CellAt(QPointF(129, 200)));
    EXPECT_FALSE(g.CellAt(g.grid.bottomRight() + QPointF(1, 1)));
    // A zero count is white whatever the largest count; counts of 1 and 5 out of 5 get different
    // colours.
    EXPECT_EQ(HeatColour(0, 5), QColor(Qt::white));
    EXPECT_NE(HeatColour(1, 5), HeatColour(5, 5));
}

} // namespace
