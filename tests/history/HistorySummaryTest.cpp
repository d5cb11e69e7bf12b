// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/SeedCatalogue.h"
#include "history/HistorySummary.h"
#include "tests/history/HistoryTestSupport.h"

namespace {

struct TakenForCase {
    std::int32_t seed;
    const char* answer;
    std::int32_t other; ///< -1: no confusion
};

class TakenFor : public ::testing::TestWithParam<TakenForCase> {};

TEST_P(TakenFor, NamesTheOtherSeedOnlyWhenNearerThanTheRightName)
{
    EXPECT_EQ(TakenForSeed(GetParam().seed, GetParam().answer), GetParam().other) << GetParam().answer;
}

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
    const std::vector<AnswerRow> rows{
        MakeRow("a", 1, 17, "Oves nahý", false),     MakeRow("a", 2, 3, "Čočka loupaná", false),
        MakeRow("a", 3, 5, "Fazol obecný", true),    MakeRow("b", 1, 17, "Oves nahy", false),
        MakeRow("b", 2, 17, "Žito seté", false),     MakeRow("b", 3, 3, "Čočka jedlá", true),
        MakeRow("c", 1, 17, "Oves pluchaty", false), MakeRow("c", 2, 17, "Oves nahý", false),
        MakeRow("c", 3, 17, "Oves pluchatý", true),  MakeRow("c", 4, 3, "Čočka jedlá", true),
    };
    const std::vector<SeedRecord> records = SeedRecords(rows);
    ASSERT_EQ(static_cast<int>(records.size()), SeedCount);
    EXPECT_EQ(records[0].seed, 17);
    EXPECT_EQ(records[0].shown, 6);
    EXPECT_EQ(records[0].right, 1);
    EXPECT_EQ(records[0].takenFor, (std::vector<Confusion>{{18, 3}, {28, 1}}));
    EXPECT_EQ(records[0].lastSeen, "2026-12-01T10:00:03.000Z");
    EXPECT_EQ(records[1].seed, 3);
    EXPECT_EQ(records[1].takenFor, (std::vector<Confusion>{{4, 1}}));
    EXPECT_EQ(records[2].seed, 5); // shown and always right, before the seeds never shown
    EXPECT_EQ(records[3].seed, 0);
    EXPECT_EQ(records[3].shown, 0);
    EXPECT_TRUE(records[3].lastSeen.empty());
    EXPECT_EQ(records.back().seed, 38);
}

TEST(FinishedFullRuns, OnlyFullRunsAnsweredToTheEndInTimeOrder)
{
    std::vector<AnswerRow> rows;
    auto addRun = [&rows](const std::string& id, const std::string& started, int answers, int wrong, const char* kind) {
        for (int k = 1; k <= answers; ++k) {
            AnswerRow row = MakeRow(id, k, k % SeedCount, "x", k > wrong);
            row.runStarted = started;
            row.kind = kind;
            rows.push_back(row);
        }
    };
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

TEST(HistoryCsv, OneLinePerAnswerQuotedWhereNeeded)
{
    AnswerRow plain = MakeRow("r", 1, 17, "Oves nahý", false);
    AnswerRow awkward = MakeRow("r", 2, 0, "Bob, \"koňský\"\nx", false);
    awkward.pictureFolder = "/home/a,b/obr";
    const std::string csv = HistoryCsv({plain, awkward});
    const std::string header = "run_id,run_started,mode,kind,position,seed,seed_name,answer,correct,millis,"
                               "picture_folder,answered_at\r\n";
    EXPECT_EQ(csv.substr(0, header.size()), header);
    EXPECT_NE(csv.find("r,2026-12-01T10:00:00.000Z,advanced,full,1,17,Oves pluchatý,Oves nahý,0,1001,"
                       "/home/student/obr,2026-12-01T10:00:01.000Z\r\n"),
              std::string::npos);
    EXPECT_NE(csv.find(",Bob koňský,\"Bob, \"\"koňský\"\"\nx\",0,1002,\"/home/a,b/obr\","), std::string::npos);
    EXPECT_EQ(HistoryCsv({}), header);
}

TEST(HistoryCsv, TypedFormulasStayText)
{
    const struct {
        const char* typed;
        const char* field;
    } cases[] = {
        {"=HYPERLINK(\"http://x\",\"Bob\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"Bob\"\")\""},
        {"+420", "'+420"},
        {"-1", "'-1"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tx", "'\tx"},
        {"Oves=nahý", "Oves=nahý"},
    };
    for (const auto& c : cases) {
        const std::string csv = HistoryCsv({MakeRow("r", 1, 17, c.typed, false)});
        EXPECT_NE(csv.find(std::string(",Oves pluchatý,") + c.field + ",0,"), std::string::npos) << c.typed << "\n"
                                                                                                 << csv;
    }
}

} // namespace
