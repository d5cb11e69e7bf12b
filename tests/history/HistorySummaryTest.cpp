// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/SeedCatalogue.h"
#include "history/HistorySummary.h"
#include "tests/history/HistoryTestSupport.h"

namespace {

// One case: the seed that was shown, the student's answer, and the seed TakenForSeed must return
// for them.
struct TakenForCase {
    std::int32_t seed;
    const char* answer;
    std::int32_t other; ///< -1: no confusion
};

class TakenFor : public ::testing::TestWithParam<TakenForCase> {};

// From these cases, another seed is named only when the answer is strictly nearer, in letters, to
// that seed's name than to the shown seed's own. "Oves nahy" is one letter from seed 18's "Oves
// nahý" and several from seed 17's "Oves pluchatý", so it gives 18. "Proso sedé" is one letter
// from both names, and that tie gives -1.
TEST_P(TakenFor, NamesTheOtherSeedOnlyWhenNearerThanTheRightName)
{
    EXPECT_EQ(TakenForSeed(GetParam().seed, GetParam().answer), GetParam().other) << GetParam().answer;
}

// The last case gives seed 39 the exact name of seed 0, "Bob koňský" as the CSV test shows it, and
// still expects -1; the SeedRecords test ends its per-seed list at seed 38.
INSTANTIATE_TEST_SUITE_P(
    Answers, TakenFor,
    ::testing::Values(TakenForCase{17, "Oves nahý", 18},     // picked or typed: the other name itself
                      TakenForCase{17, "Oves nahy", 18},     // one letter from it
                      TakenForCase{17, "Oves nahýý", 18},    // one letter too many
                      TakenForCase{17, "Oves pluchaty", -1}, // a typo of the right name
                      TakenForCase{17, "Oves pluchatý", -1}, // right
                      TakenForCase{20, "Proso šedé", 21},
                      TakenForCase{20, "Proso sedé", -1}, // one letter from both: a typo, not a confusion
                      TakenForCase{3, "Čočka loupaná", 4}, TakenForCase{7, "Hrách setý polní žlutosemenný", 8},
                      TakenForCase{33, "Mák setý", 34}, TakenForCase{33, "Mák", -1}, // far from every name
                      TakenForCase{0, "", -1},                                       // nothing given
                      TakenForCase{39, "Bob koňský", -1}));

// The distance counts whole letters, one edit each. The two-byte "Ž" against "Z" is one
// substitution, "" against "Len" is three insertions, "Mák" to "Len" is three substitutions, and
// the doubled space is one insertion.
TEST(LetterDistance, CountsLettersNotBytes)
{
    EXPECT_EQ(LetterDistance("Žito", "Zito"), 1);
    EXPECT_EQ(LetterDistance("", "Len"), 3);
    EXPECT_EQ(LetterDistance("Len setý", "Len setý"), 0);
    EXPECT_EQ(LetterDistance("Mák setý", "Len setý"), 3);
    EXPECT_EQ(LetterDistance("Oves nahý", "Oves  nahý"), 1);
}

TEST(SeedRecords, WorstFirstWithWhatEachWasTakenFor)
{
    // Seed 17 is shown six times across runs a, b and c and is right only once. Its wrong answers
    // name seed 18 three times (a1, b1, c2) and seed 28 once (b2), while c1 is a typo of its own
    // name and names nothing. Seed 3 is wrong once, taken for seed 4, and seed 5 is right its one
    // time.
    const std::vector<AnswerRow> rows{
        MakeRow("a", 1, 17, "Oves nahý", false),     MakeRow("a", 2, 3, "Čočka loupaná", false),
        MakeRow("a", 3, 5, "Fazol obecný", true),    MakeRow("b", 1, 17, "Oves nahy", false),
        MakeRow("b", 2, 17, "Žito seté", false),     MakeRow("b", 3, 3, "Čočka jedlá", true),
        MakeRow("c", 1, 17, "Oves pluchaty", false), MakeRow("c", 2, 17, "Oves nahý", false),
        MakeRow("c", 3, 17, "Oves pluchatý", true),  MakeRow("c", 4, 3, "Čočka jedlá", true),
    };
    const std::vector<SeedRecord> records = SeedRecords(rows);
    // There is one record for each seed of the catalogue, shown or not.
    ASSERT_EQ(static_cast<int>(records.size()), SeedCount);
    EXPECT_EQ(records[0].seed, 17);
    EXPECT_EQ(records[0].shown, 6);
    EXPECT_EQ(records[0].right, 1);
    // Each confusion carries its count; c1's typo counts as wrong but is not listed.
    EXPECT_EQ(records[0].takenFor, (std::vector<Confusion>{{18, 3}, {28, 1}}));
    // MakeRow derives answeredAt from the position, so the latest of seed 17's rows is c's third
    // answer, at second 03.
    EXPECT_EQ(records[0].lastSeen, "2026-12-01T10:00:03.000Z");
    EXPECT_EQ(records[1].seed, 3);
    EXPECT_EQ(records[1].takenFor, (std::vector<Confusion>{{4, 1}}));
    EXPECT_EQ(records[2].seed, 5); // shown and always right, before the seeds never shown
    // Unshown seeds follow, seed 0 first and seed 38 last, with zero counts and an empty lastSeen.
    EXPECT_EQ(records[3].seed, 0);
    EXPECT_EQ(records[3].shown, 0);
    EXPECT_TRUE(records[3].lastSeen.empty());
    EXPECT_EQ(records.back().seed, 38);
}

TEST(FinishedFullRuns, OnlyFullRunsAnsweredToTheEndInTimeOrder)
{
    std::vector<AnswerRow> rows;
    // Each run gets `answers` rows at positions 1 upward. The first `wrong` of them are wrong,
    // since correct is k > wrong, and the seed cycles as k % SeedCount.
    auto addRun = [&rows](const std::string& id, const std::string& started, int answers, int wrong, const char* kind) {
        for (int k = 1; k <= answers; ++k) {
            AnswerRow row = MakeRow(id, k, k % SeedCount, "x", k > wrong);
            row.runStarted = started;
            row.kind = kind;
            rows.push_back(row);
        }
    };
    // The runs are added out of time order. "cut" stops after 12 answers and "practise" is not
    // full, so only "late" and "early" count. They come back ordered by runStarted, "early" first
    // with its 7 errors.
    addRun("late", "2026-12-03T08:00:00.000Z", SeedCount, 2, KindFull);
    addRun("early", "2026-12-01T08:00:00.000Z", SeedCount, 7, KindFull);
    addRun("cut", "2026-12-02T08:00:00.000Z", 12, 3, KindFull);
    addRun("practise", "2026-12-04T08:00:00.000Z", 3, 1, KindPractise);
    const std::vector<RunPoint> points = FinishedFullRuns(rows);
    ASSERT_EQ(points.size(), 2U);
    EXPECT_EQ(points[0].started, "2026-12-01T08:00:00.000Z");
    EXPECT_EQ(points[0].errors, 7);
    EXPECT_EQ(points[1].errors, 2);
    EXPECT_EQ(points[1].mode, ModeAdvanced);
    EXPECT_TRUE(FinishedFullRuns({}).empty());
}

TEST(HistoryCsv, TheStudentInEveryLineQuotedWhereNeeded)
{
    AnswerRow plain = MakeRow("r", 1, 17, "Oves nahý", false);
    // This answer holds a comma, double quotes and a newline, and its folder holds a semicolon.
    // Both fields are quoted below, with the inner quotes doubled and the newline kept inside the
    // quotes.
    AnswerRow awkward = MakeRow("r", 2, 0, "Bob, \"koňský\"\nx", false);
    awkward.pictureFolder = "/home/student/a;b";
    AnswerRow tabbed = MakeRow("r", 3, 5, "Fazol\tobecný", false);
    // The home given here is stripped from each picture folder, so "/home/student/obr" is exported
    // as "~/obr".
    const std::string csv = HistoryCsv({plain, awkward, tabbed}, "Žofie Šťastná", "/home/student");
    // The header begins with three fixed bytes and names thirteen columns separated by semicolons.
    // It ends in CRLF, like every data line.
    const std::string header =
        "\xEF\xBB\xBFstudent;run_id;run_started;mode;kind;position;seed;seed_name;answer;correct;"
        "millis;picture_folder;answered_at\r\n";
    EXPECT_EQ(csv.substr(0, header.size()), header);
    // Each data line starts with the student's name. seed_name is the shown seed's right name, the
    // wrong answer is written as 0, and millis is MakeRow's 1000 plus the position.
    EXPECT_NE(csv.find("\nŽofie Šťastná;r;2026-12-01T10:00:00.000Z;advanced;full;1;17;Oves pluchatý;Oves nahý;0;1001;"
                       "~/obr;2026-12-01T10:00:01.000Z\r\n"),
              std::string::npos)
        << csv;
    // Calc splits at commas, semicolons and tabs alike: each of them is quoted.
    EXPECT_NE(csv.find(";Bob koňský;\"Bob, \"\"koňský\"\"\nx\";0;1002;\"~/a;b\";"), std::string::npos) << csv;
    EXPECT_NE(csv.find(";\"Fazol\tobecný\";"), std::string::npos) << csv;
    // With no rows, only the header is written, without the student's name.
    EXPECT_EQ(HistoryCsv({}, "x", ""), header);
    // A semicolon in the student's name quotes that field as well.
    EXPECT_NE(HistoryCsv({plain}, "Novák; Jan", "").find("\n\"Novák; Jan\";r;"), std::string::npos);
}

TEST(HistoryCsv, TypedFormulasStayText)
{
    // A leading =, +, -, @ or tab gets an apostrophe in front. The field is then quoted only if it
    // holds a separator or a quote: the HYPERLINK formula holds both, "+420" neither. An = later
    // in the text, as in "Oves=nahý", is left alone.
    const struct {
        const char* typed;
        const char* field;
    } cases[] = {
        {"=HYPERLINK(\"http://x\",\"Bob\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"Bob\"\")\""},
        {"+420", "'+420"},
        {"-1", "'-1"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tx", "\"'\tx\""},
        {"'=1", "''=1"}, // an apostrophe of the student's own is kept when the reader takes one off
        {"Oves=nahý", "Oves=nahý"},
    };
    for (const auto& c : cases) {
        // The student's name starts with = too and gains the apostrophe. Its spaces, apostrophes,
        // | and ! need no quoting, so the name stays unquoted.
        const std::string csv = HistoryCsv({MakeRow("r", 1, 17, c.typed, false)}, "=cmd|' /C calc'!A0", "");
        EXPECT_NE(csv.find(std::string(";Oves pluchatý;") + c.field + ";0;"), std::string::npos) << c.typed << "\n"
                                                                                                 << csv;
        EXPECT_NE(csv.find("\n'=cmd|' /C calc'!A0;r;"), std::string::npos) << csv;
    }
}

// A stored picture folder, the home folder at export time, and the text ExportedPictureFolder must
// give for them.
struct FolderCase {
    const char* folder;
    const char* home;
    const char* shown;
};

class ExportedFolder : public ::testing::TestWithParam<FolderCase> {};

// From the cases, a folder inside a home becomes "~" plus the rest. That home may be the given
// one, another user's under /home, /root, /Users, or a drive's Users folder in either slash style
// and letter case. A folder outside every home keeps only its last name, with any trailing
// separator dropped.
TEST_P(ExportedFolder, NeverTheLoginName)
{
    EXPECT_EQ(ExportedPictureFolder(GetParam().folder, GetParam().home), GetParam().shown)
        << GetParam().folder << " in " << GetParam().home;
}

// A home given with a trailing slash matches like one without; a bare name and an empty path come
// back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Folders, ExportedFolder,
    ::testing::Values(FolderCase{"/home/jnovak/obr", "/home/jnovak", "~/obr"},
                      FolderCase{"/home/jnovak/Plocha/třída/obr", "/home/jnovak/", "~/Plocha/třída/obr"},
                      FolderCase{"/home/jnovak", "/home/jnovak", "~"},
                      FolderCase{"/home/jnovakova/obr", "/home/jnovak", "~/obr"},        // another user's home: still ~
                      FolderCase{"/srv/skola/jnovak/obr", "/srv/skola/jnovak", "~/obr"}, // a home outside /home
                      FolderCase{"/srv/skola/jnovak/obr", "", "obr"},
                      FolderCase{"/usr/share/sorvita/obr", "/home/jnovak", "obr"}, FolderCase{"/root/obr", "", "~/obr"},
                      FolderCase{"/Users/jana/obr", "", "~/obr"},
                      FolderCase{"C:/Users/Jiří/Documents/obr", "C:/Users/Jiří", "~/Documents/obr"},
                      FolderCase{"c:\\users\\jiří\\obr", "C:/Users/Jiří", "~/obr"},
                      FolderCase{"D:\\Users\\jiri\\obr", "", "~/obr"},
                      FolderCase{"\\\\server\\třída\\obr\\", "C:/Users/x", "obr"},
                      FolderCase{"~/obr", "/home/x", "~/obr"}, // an export read back
                      FolderCase{"obr", "", "obr"}, FolderCase{"", "/home/x", ""}));

} // namespace
