// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What "Pokrok" reads, summed up by the file itself, against the same sums
// over every row (HistorySummary), on random histories of the shapes a class
// leaves behind.
#include <random>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/SeedCatalogue.h"
#include "history/HistoryProgress.h"
#include "history/HistorySummary.h"
#include "history/ProgressTally.h"
#include "tests/history/HistoryTestSupport.h"

namespace {

// Wrong answers as students give them: another seed's name, a typo of it or
// of the right one, something else entirely, nothing.
std::string WrongAnswer(std::mt19937& random, std::int32_t seed)
{
    const auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const std::int32_t other = (seed + 1 + pick(SeedCount - 1)) % SeedCount;
    std::string name(SeedNames[static_cast<std::size_t>(pick(2) == 0 ? other : seed)]);
    switch (pick(5)) {
    case 0:
        return std::string(SeedNames[static_cast<std::size_t>(other)]);
    case 1:
        name.erase(static_cast<std::size_t>(pick(static_cast<int>(name.size()) - 1)) + 1, 1); // may split a letter
        return name;
    case 2:
        return name + (pick(2) == 0 ? "y" : "ý");
    case 3:
        return pick(2) == 0 ? "nic" : "";
    default:
        return name.substr(0, name.size() / 2);
    }
}

std::vector<AnswerRow> RandomHistory(unsigned seedOfRandom)
{
    std::mt19937 random(seedOfRandom);
    std::vector<AnswerRow> rows;
    for (int run = 0; run < 60; ++run) {
        const std::string id = "run-" + std::to_string(run);
        const unsigned shape = random() % 4; // full to the end, cut short, practise
        const int answers = shape <= 1 ? SeedCount : static_cast<int>(1 + random() % 20);
        for (int k = 1; k <= answers; ++k) {
            const std::int32_t seed = shape <= 1 ? (k * 7 + run) % SeedCount : static_cast<std::int32_t>(random() % 39);
            const bool correct = random() % 3 != 0;
            AnswerRow row = MakeRow(
                id, k, seed,
                correct ? std::string(SeedNames[static_cast<std::size_t>(seed)]) : WrongAnswer(random, seed), correct);
            row.runStarted =
                "2026-11-" + std::to_string(10 + run / 10) + "T0" + std::to_string(run % 10) + ":00:00.000Z";
            row.answeredAt = row.runStarted.substr(0, 14) + std::to_string(10 + k) + ":00.000Z";
            row.mode = run % 3 == 0 ? ModeBeginner : ModeAdvanced;
            row.kind = shape == 3 ? KindPractise : KindFull;
            rows.push_back(row);
        }
    }
    rows.push_back(MakeRow("stray", 1, SeedCount, "Bob koňský", false)); // a seed no catalogue knows
    // A finished run without an answer at place 1, as an oddly cut file could
    // hold: in one history of three, where the runs are then read another way.
    for (int k = 2; seedOfRandom == 3 && k <= SeedCount + 1; ++k) {
        AnswerRow row = MakeRow("odd", k, k % SeedCount, "Len setý", k % 5 == 0);
        row.runStarted = "2026-11-30T09:00:00.000Z";
        rows.push_back(row);
    }
    return rows;
}

// The summary against the same sums over every row.
void ExpectRowsSums(const ProgressSummary& summary, const std::vector<AnswerRow>& rows)
{
    EXPECT_EQ(summary.answers, static_cast<std::int64_t>(rows.size()));
    const std::vector<SeedRecord> seeds = SeedRecords(rows);
    ASSERT_EQ(summary.seeds.size(), seeds.size());
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        const SeedRecord& got = summary.seeds[i];
        EXPECT_EQ(got.seed, seeds[i].seed) << i;
        EXPECT_EQ(got.shown, seeds[i].shown) << i;
        EXPECT_EQ(got.right, seeds[i].right) << i;
        EXPECT_EQ(got.lastSeen, seeds[i].lastSeen) << i;
        EXPECT_EQ(got.takenFor, seeds[i].takenFor) << "seed " << got.seed;
    }
    const std::vector<RunPoint> runs = FinishedFullRuns(rows);
    ASSERT_EQ(summary.runs.size(), runs.size());
    ASSERT_FALSE(runs.empty());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(summary.runs[i].started, runs[i].started) << i;
        EXPECT_EQ(summary.runs[i].mode, runs[i].mode) << i;
        EXPECT_EQ(summary.runs[i].answers, runs[i].answers) << i;
        EXPECT_EQ(summary.runs[i].errors, runs[i].errors) << i;
    }
}

void Append(const QString& path, const std::vector<AnswerRow>& rows)
{
    HistoryConnection writer(path, 1000);
    ASSERT_EQ(writer.OpenForWriting(), HistoryProblem::None);
    ASSERT_EQ(writer.Insert(rows), HistoryProblem::None);
}

class ProgressSums : public ::testing::TestWithParam<unsigned> {
protected:
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.sqlite"));
};

TEST_P(ProgressSums, AreTheRowsSums)
{
    const std::vector<AnswerRow> rows = RandomHistory(GetParam());
    Append(path, rows);
    HistoryConnection reader(path, 1000);
    ASSERT_EQ(reader.OpenForReading(), HistoryProblem::None);
    ProgressSummary summary;
    ASSERT_EQ(SummariseProgress(reader, summary), HistoryProblem::None) << reader.Detail().toStdString();
    ExpectRowsSums(summary, rows);
}

// Kept from one opening to the next, the counts take in the answers added
// since, a run cut in two included, and come out as the sums over every row.
TEST_P(ProgressSums, KeptBetweenOpeningsTakeInTheNewerAnswers)
{
    const std::vector<AnswerRow> rows = RandomHistory(GetParam());
    ProgressTally tally;
    std::size_t written = 0;
    for (const std::size_t upTo : {std::size_t{0}, rows.size() / 3, rows.size() / 3 + 1, rows.size()}) {
        Append(path,
               std::vector<AnswerRow>(rows.begin() + static_cast<std::ptrdiff_t>(written),
                                      rows.begin() + static_cast<std::ptrdiff_t>(upTo)));
        written = upTo;
        HistoryConnection reader(path, 1000);
        ASSERT_EQ(reader.OpenForReading(), HistoryProblem::None);
        ASSERT_EQ(tally.Update(reader), HistoryProblem::None) << reader.Detail().toStdString();
    }
    EXPECT_EQ(tally.WholeReadings(), 1);
    ExpectRowsSums(tally.Summary(), rows);
}

// Another history put in the file's place is read whole, even one with the
// counted answers' number and more.
TEST_P(ProgressSums, OfAnotherFileInThePlaceAreReadWhole)
{
    ProgressTally tally;
    Append(path, RandomHistory(GetParam() + 10));
    {
        HistoryConnection reader(path, 1000);
        ASSERT_EQ(reader.OpenForReading(), HistoryProblem::None);
        ASSERT_EQ(tally.Update(reader), HistoryProblem::None);
    }
    ASSERT_TRUE(QFile::remove(path));
    std::vector<AnswerRow> rows = RandomHistory(GetParam());
    rows.insert(rows.end(), rows.begin(), rows.begin() + 50);
    Append(path, rows);
    HistoryConnection reader(path, 1000);
    ASSERT_EQ(reader.OpenForReading(), HistoryProblem::None);
    ASSERT_EQ(tally.Update(reader), HistoryProblem::None);
    EXPECT_EQ(tally.WholeReadings(), 2);
    ExpectRowsSums(tally.Summary(), rows);
}

INSTANTIATE_TEST_SUITE_P(Histories, ProgressSums, ::testing::Values(1u, 2u, 3u));

// Typed answers judged once per distinct answer: each the same as the
// catalogue-wide comparison letter by letter.
TEST(TakenForSeed, AgreesWithTheLetterDistanceToEveryName)
{
    std::mt19937 random(7);
    for (int i = 0; i < 3000; ++i) {
        const auto seed = static_cast<std::int32_t>(random() % SeedCount);
        const std::string answer = WrongAnswer(random, seed);
        const std::int32_t toRight = LetterDistance(answer, SeedNames[static_cast<std::size_t>(seed)]);
        std::int32_t expected = -1;
        std::int32_t best = 2;
        for (std::int32_t other = 0; other < SeedCount && toRight > 0 && !answer.empty(); ++other) {
            const std::int32_t d =
                other == seed ? 2 : LetterDistance(answer, SeedNames[static_cast<std::size_t>(other)]);
            if (d < best && d < toRight) {
                expected = other;
                best = d;
            }
        }
        EXPECT_EQ(TakenForSeed(seed, answer), expected) << seed << " " << answer;
    }
}

} // namespace
