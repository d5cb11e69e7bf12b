// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The class folder read and merged: each answer once however many files hold
// it, both export formats, history files.
#include <string>
#include <vector>

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "classroom/ClassCsv.h"
#include "classroom/ClassFolder.h"
#include "classroom/ClassSummary.h"
#include "core/SeedCatalogue.h"
#include "tests/classroom/ClassFixtures.h"
#include "text/Utf8Text.h"

namespace {

// The runs the cases hand in, by number.
const std::vector<PlayedRun>& Runs()
{
    // The runs are indexed 0..4, and each full run gives 39 rows. Entry 4 has the same id and
    // start as entry 0 but only 20 answers, so its rows are the first 20 of entry 0's.
    static const std::vector<PlayedRun> runs{
        {"a1", "2026-11-02T08:00:00.000Z", false, {{17, "Oves nahý"}}},
        {"a2", "2026-11-09T08:00:00.000Z", false, {{3, "Čočka loupaná"}, {17, "Oves nahý"}}},
        {"a3", "2026-11-16T08:00:00.000Z", true, {}},
        {"b1", "2026-11-02T09:00:00.000Z", true, {{20, "Proso šedé"}}},
        {"a1", "2026-11-02T08:00:00.000Z", false, {{17, "Oves nahý"}}, true, 20}, // a1 exported mid-run
    };
    return runs;
}

// Format selects which writer a test case uses for a file.
enum class Format {
    Current, ///< the name in every row
    Old,     ///< comma-separated, the name from the file name
    History, ///< a history file copied from the student's computer
};

// `path` is relative to the test folder and may include a subfolder. `runs` holds indices into
// Runs().
struct HandedIn {
    const char* path;
    Format format;
    const char* student; ///< the name in the rows (Current)
    std::vector<int> runs;
};

// `answers` is the number of distinct answers expected after merging.
struct MergeCase {
    const char* what;
    std::vector<HandedIn> files;
    std::vector<std::pair<const char*, int>> runsOf; ///< students (by name) and their runs
    int answers;
};

// gtest calls PrintTo to show a failing case by its description.
void PrintTo(const MergeCase& c, std::ostream* os)
{
    *os << c.what;
}

class Merge : public ::testing::TestWithParam<MergeCase> {};

// Each handed-in file is built from its runs and written in its format. Then the whole folder is
// read and summarised, and each student's run count and the total answer count are checked.
TEST_P(Merge, EachAnswerOnceUnderItsStudent)
{
    QTemporaryDir folder;
    for (const HandedIn& file : GetParam().files) {
        std::vector<AnswerRow> rows;
        for (const int run : file.runs) {
            const std::vector<AnswerRow> more = RowsOf(Runs()[static_cast<std::size_t>(run)]);
            rows.insert(rows.end(), more.begin(), more.end());
        }
        const QString path = folder.filePath(QString::fromUtf8(file.path));
        // Makes the subfolder for paths such as "<name>/history.sqlite".
        QDir().mkpath(QFileInfo(path).path());
        if (file.format == Format::History)
            WriteHistory(path, rows);
        else
            WriteText(path, file.format == Format::Current ? CurrentExport(rows, file.student) : OldExport(rows));
    }
    const ClassData data = ReadClassFolder(folder.path());
    const ClassSummary summary = SummariseClass(data, {});
    EXPECT_EQ(summary.answers, GetParam().answers);
    ASSERT_EQ(summary.students.size(), GetParam().runsOf.size());
    for (std::size_t i = 0; i < summary.students.size(); ++i) {
        // A summary entry refers to its student by index into data.students. The expected names
        // are listed in the order the summary gives them.
        EXPECT_EQ(data.students[static_cast<std::size_t>(summary.students[i].student)], GetParam().runsOf[i].first);
        EXPECT_EQ(summary.students[i].runs, GetParam().runsOf[i].second) << GetParam().runsOf[i].first;
    }
    // Duplicate or overlapping answers must not be reported as a problem in any file.
    for (const ClassFile& file : data.files)
        EXPECT_TRUE(file.problems.empty()) << file.path.toStdString();
}

// Totals are 39 answers per distinct run. Runs 0 and 1 handed in twice give 78. Files with {0} and
// {0,1,2} give 117. The mid-run copy and the whole run give 39. An old {0,1} plus a current {1,2}
// export give 117 under the name from the current rows. Names differing only in case and spacing
// count as one student.
INSTANTIATE_TEST_SUITE_P(OverlappingExports, Merge,
                         ::testing::Values(MergeCase{"handed in twice",
                                                     {{"Anna.csv", Format::Current, "Anna Nová", {0, 1}},
                                                      {"Anna (2).csv", Format::Current, "Anna Nová", {0, 1}}},
                                                     {{"Anna Nová", 2}},
                                                     78},
                                           MergeCase{"a newer export holds the older one",
                                                     {{"anna-1.csv", Format::Current, "Anna Nová", {0}},
                                                      {"anna-2.csv", Format::Current, "Anna Nová", {0, 1, 2}}},
                                                     {{"Anna Nová", 3}},
                                                     117},
                                           MergeCase{"a run exported mid-run, then whole",
                                                     {{"x.csv", Format::Current, "Anna Nová", {4}},
                                                      {"y.csv", Format::Current, "Anna Nová", {0}}},
                                                     {{"Anna Nová", 1}},
                                                     39},
                                           MergeCase{"two students",
                                                     {{"anna.csv", Format::Current, "Anna Nová", {0}},
                                                      {"bedrich.csv", Format::Current, "Bedřich Malý", {3}}},
                                                     {{"Anna Nová", 1}, {"Bedřich Malý", 1}},
                                                     78},
                                           MergeCase{"an old export and a new one of the same history",
                                                     {{"sorvita-historie_anna.csv", Format::Old, "", {0, 1}},
                                                      {"Anna.csv", Format::Current, "Anna Nová", {1, 2}}},
                                                     {{"Anna Nová", 3}},
                                                     117},
                                           MergeCase{"old exports only: the file names name them",
                                                     {{"sorvita-historie_anna_nova.csv", Format::Old, "", {0}},
                                                      {"Bedřich Malý.csv", Format::Old, "", {3}}},
                                                     {{"anna nova", 1}, {"Bedřich Malý", 1}},
                                                     78},
                                           MergeCase{"a history file and an export",
                                                     {{"Anna Nová/history.sqlite", Format::History, "", {0, 1, 2}},
                                                      {"anna.csv", Format::Current, "Anna Nová", {0}}},
                                                     {{"Anna Nová", 3}},
                                                     117},
                                           MergeCase{"history files in a folder each",
                                                     {{"Anna Nová/history.sqlite", Format::History, "", {0}},
                                                      {"Bedřich Malý/history.sqlite", Format::History, "", {3}}},
                                                     {{"Anna Nová", 1}, {"Bedřich Malý", 1}},
                                                     78},
                                           MergeCase{"a name written two ways",
                                                     {{"a.csv", Format::Current, " Anna  Nová", {0}},
                                                      {"b.csv", Format::Current, "anna nová", {1}}},
                                                     {{"Anna Nová", 2}},
                                                     78}),
                         [](const ::testing::TestParamInfo<MergeCase>& info) {
                             // Test names are built from the index because the descriptions
                             // contain spaces and accented letters, which gtest does not allow in
                             // names.
                             return "case" + std::to_string(info.index);
                         });

// These are run 0's 39 rows, with the first ten answers made awkward.
std::vector<AnswerRow> AwkwardRows()
{
    return AwkwardRows(Runs()[0]);
}

TEST(ExportFormats, OldAndCurrentReadAlikeWithEveryAnswerAsTyped)
{
    const std::vector<AnswerRow> rows = AwkwardRows();
    // The same rows are written in each format and must read back alike.
    for (const bool current : {true, false}) {
        QTemporaryDir folder;
        // The old format has no name column, so its file is named after the student. The current
        // export gets a neutral file name and carries the name in its rows.
        const QString name = current ? QStringLiteral("export.csv") : QStringLiteral("Jana Nováková.csv");
        WriteText(folder.filePath(name), current ? CurrentExport(rows, "Jana Nováková") : OldExport(rows));
        const ClassData data = ReadClassFolder(folder.path());
        ASSERT_EQ(data.files.size(), 1U);
        EXPECT_TRUE(data.files[0].problems.empty()) << data.files[0].problems[0].text.toStdString();
        ASSERT_EQ(data.answers.size(), rows.size());
        ASSERT_EQ(data.students, std::vector<std::string>{"Jana Nováková"});
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const ClassAnswer& a = data.answers[i];
            // The old format kept an answer starting with an apostrophe as it was.
            const bool ambiguous = !current && rows[i].answer.front() == '\'';
            if (!ambiguous) {
                EXPECT_EQ(data.texts[static_cast<std::size_t>(a.text)], rows[i].answer) << current;
            }
            EXPECT_EQ(a.seed, rows[i].seed);
            EXPECT_EQ(a.position, rows[i].position);
            EXPECT_EQ(a.correct, rows[i].correct);
            EXPECT_EQ(a.millis, rows[i].millis);
            // Both formats are expected to turn the row's "/home/student/obr" into "~/obr".
            EXPECT_EQ(data.folders[static_cast<std::size_t>(a.folder)], "~/obr");
        }
        EXPECT_EQ(data.runs.size(), 1U);
        EXPECT_FALSE(data.runs[0].advanced);
        // Run 0 is a beginner run and uses the default full = true.
        EXPECT_TRUE(data.runs[0].full);
    }
}

// A student name that looks like a formula must appear in the merged CSV with a leading
// apostrophe, and must come back without it.
TEST(ClassCsv, ReadsBackAsTheSameClassWithFormulasKeptAsText)
{
    QTemporaryDir folder;
    WriteText(folder.filePath(QStringLiteral("a.csv")), CurrentExport(AwkwardRows(), "=Jana"));
    WriteText(folder.filePath(QStringLiteral("b.csv")), CurrentExport(RowsOf(Runs()[3]), "Bedřich Malý"));
    const ClassData data = ReadClassFolder(folder.path());
    const std::string merged = ClassCsv(data, {});
    // The merged CSV is semicolon-separated, and a formula-like name at the start of a row gets an
    // apostrophe in front.
    EXPECT_NE(merged.find("\n'=Jana;a1;"), std::string::npos);
    // A formula answer is quoted, its quotes are doubled, and an apostrophe is added inside the
    // opening quote.
    EXPECT_NE(merged.find(";\"'=HYPERLINK(\"\"http://example.org\"\";\"\"Bob\"\")\";"), std::string::npos) << merged;
    QTemporaryDir again;
    WriteText(again.filePath(QStringLiteral("merged.csv")), merged);
    const ClassData read = ReadClassFolder(again.path());
    ASSERT_EQ(read.answers.size(), data.answers.size());
    EXPECT_EQ(read.students, (std::vector<std::string>{"=Jana", "Bedřich Malý"}));
    // Writing the re-read class gives byte-identical CSV, so reading strips exactly what writing
    // added.
    EXPECT_EQ(ClassCsv(read, {}), merged);
}

// A name made only of spaces and a tab counts as no name, so the student is named from the file
// name.
TEST(StudentNames, OfBlanksAloneGiveWayToTheFileName)
{
    QTemporaryDir folder;
    WriteText(folder.filePath(QStringLiteral("Petr Malý.csv")), CurrentExport(RowsOf(Runs()[3]), " \t "));
    const ClassData data = ReadClassFolder(folder.path());
    EXPECT_EQ(data.students, std::vector<std::string>{"Petr Malý"});
}

TEST(StudentNames, FromTheFileNameWhenTheRowsHaveNone)
{
    // The extension is dropped. The program's export prefix and a " (2)" copy suffix are removed
    // and underscores become spaces. A history file takes its folder's name. A prefix with nothing
    // after it stays as the name.
    EXPECT_EQ(StudentFromFileName(QStringLiteral("Jana Nováková.csv")), QStringLiteral("Jana Nováková"));
    EXPECT_EQ(StudentFromFileName(QStringLiteral("sorvita-historie_jana_novakova (2).csv")),
              QStringLiteral("jana novakova"));
    EXPECT_EQ(StudentFromFileName(QStringLiteral("3.A/Petr Malý/history.sqlite")), QStringLiteral("Petr Malý"));
    EXPECT_EQ(StudentFromFileName(QStringLiteral("petr.sqlite")), QStringLiteral("petr"));
    EXPECT_EQ(StudentFromFileName(QStringLiteral("sorvita-historie.csv")), QStringLiteral("sorvita-historie"));
    // The name the hand-in offers, and a copy of it.
    EXPECT_EQ(StudentFromFileName(QStringLiteral("Sorvita – Jana Nováková – 2026-12-13.csv")),
              QStringLiteral("Jana Nováková"));
    // In a name split by spaced dashes, the first field (the program) and the last field (the
    // date) are dropped, and dashes between the remaining fields are kept.
    EXPECT_EQ(StudentFromFileName(QStringLiteral("3.A/Sorvita – Jan – Novák – 2026-12-13 (2).csv")),
              QStringLiteral("Jan – Novák"));
}

} // namespace
