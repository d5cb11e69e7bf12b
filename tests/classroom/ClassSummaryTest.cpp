// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the class's view makes of a small class whose mistakes are known.
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "classroom/ClassFolder.h"
#include "classroom/ClassSummary.h"
#include "classroom/IsoTime.h"
#include "core/SeedCatalogue.h"
#include "tests/classroom/ClassFixtures.h"

namespace {

// Anna plays two beginner runs a week apart, Bedřich one advanced run, Cyril
// a practise run over the first five seeds.
ClassData SmallClass()
{
    // The temporary folder is removed when this function returns, so the ClassData returned must
    // already hold everything read from it.
    QTemporaryDir folder;
    // Only the wrong answers of a run are listed; the tallies below count every other seed of the
    // run as answered right, so the first run misses seeds 17 and 3 and the second only 17.
    WriteText(
        folder.filePath(QStringLiteral("anna.csv")),
        CurrentExport(RowsOf({{"a1", "2026-11-02T08:00:00.000Z", false, {{17, "Oves nahý"}, {3, "Čočka loupaná"}}},
                              {"a2", "2026-11-09T08:00:00.000Z", false, {{17, "Oves nahý"}}}}),
                      "Anna"));
    // The true marks the advanced run, the only one the Advanced filter keeps; "nevím" names no
    // seed and so lands in no matrix cell.
    WriteText(folder.filePath(QStringLiteral("bedrich.csv")),
              CurrentExport(
                  RowsOf(PlayedRun{
                      "b1", "2026-11-03T08:00:00.000Z", true, {{17, "Oves nahy"}, {20, "Proso šedé"}, {5, "nevím"}}}),
                  "Bedřich"));
    // The trailing false and 5 make this the practise run: five answers, and no full run.
    WriteText(
        folder.filePath(QStringLiteral("cyril.csv")),
        CurrentExport(RowsOf(PlayedRun{"c1", "2026-11-04T08:00:00.000Z", false, {{3, "Čočka loupaná"}}, false, 5}),
                      "Cyril"));
    return ReadClassFolder(folder.path());
}

// The student field of a result is a signed index that must lie within data.students.
std::string Name(const ClassData& data, const StudentResult& s)
{
    return data.students[static_cast<std::size_t>(s.student)];
}

TEST(ClassSummary, ConfusionMatrixCountsWhatEachWrongAnswerNames)
{
    const ClassData data = SmallClass();
    const ClassSummary summary = SummariseClass(data, {});
    // The same text in both beginner runs of one student, plus the near miss from the advanced
    // run, all read as seed 18.
    EXPECT_EQ(summary.Cell(17, 18), 3); // "Oves nahy" is one letter from seed 18's name
    // Seed 3 got the same wrong text once in the first beginner run and once in the practise run.
    EXPECT_EQ(summary.Cell(3, 4), 2);
    EXPECT_EQ(summary.Cell(20, 21), 1);
    int total = 0;
    for (const std::int32_t count : summary.matrix)
        total += count;
    // The whole matrix sums to 3 + 2 + 1.
    EXPECT_EQ(total, 6) << "\"nevím\" names no seed";
    ASSERT_EQ(summary.cells.size(), 3U);
    // cells run largest count first, so the single near miss for seed 20 comes third.
    EXPECT_EQ(summary.cells[0], (ConfusionCell{17, 18, 3}));
    EXPECT_EQ(summary.cells[1], (ConfusionCell{3, 4, 2}));

    // Answers are grouped by student and text, so one text given in two runs is one entry with
    // count 2.
    const std::vector<CellAnswer> behind = AnswersBehindCell(data, {}, 17, 18);
    ASSERT_EQ(behind.size(), 2U);
    EXPECT_EQ(data.students[static_cast<std::size_t>(behind[0].student)], "Anna");
    EXPECT_EQ(behind[0].answer, "Oves nahý");
    EXPECT_EQ(behind[0].count, 2);
    EXPECT_EQ(behind[1].answer, "Oves nahy");
}

TEST(ClassSummary, SeedsWorstFirstAndEachStudentsRuns)
{
    const ClassData data = SmallClass();
    const ClassSummary summary = SummariseClass(data, {});
    // One row per seed, seeds that nobody missed included.
    ASSERT_EQ(summary.seeds.size(), static_cast<std::size_t>(SeedCount));
    EXPECT_EQ(summary.seeds[0].seed, 17);
    // Shown in each of the three full runs but not in the practise run, and never answered right.
    EXPECT_EQ(summary.seeds[0].shown, 3);
    EXPECT_EQ(summary.seeds[0].right, 0);
    EXPECT_EQ(summary.seeds[0].studentsMissed, 2);
    EXPECT_EQ(summary.seeds[1].seed, 3); // 2 of 4 right
    EXPECT_EQ(summary.seeds[2].seed, 5); // 2 of 3, as seed 20: the lower number first
    EXPECT_EQ(summary.seeds[3].seed, 20);
    // Two runs, then one, then one, of whatever kind.
    EXPECT_EQ(summary.runs, 4);
    // Three full runs of 39 answers each plus the five of the practise run.
    EXPECT_EQ(summary.answers, 3 * 39 + 5);

    ASSERT_EQ(summary.students.size(), 3U);
    const StudentResult& anna = summary.students[0];
    EXPECT_EQ(Name(data, anna), "Anna");
    EXPECT_EQ(anna.runs, 2);
    EXPECT_EQ(anna.fullRuns, 2);
    ASSERT_EQ(anna.errors.size(), 2U);
    // The first run's two misses, then the second run's one.
    EXPECT_EQ(anna.errors[0].errors, 2);
    EXPECT_EQ(anna.errors[1].errors, 1);
    ASSERT_EQ(anna.missedMost.size(), 2U);
    EXPECT_EQ(anna.missedMost[0].seed, 17);
    EXPECT_EQ(anna.missedMost[0].wrong, 2);
    // The second run's last answer, 117 s after its start: 39 answers stamped 3 s apart.
    EXPECT_EQ(anna.lastActive, *ParseIsoTime("2026-11-09T08:01:57.000Z"));
    EXPECT_EQ(Name(data, summary.students[1]), "Bedřich");
    EXPECT_EQ(summary.students[1].errors[0].errors, 3);
    const StudentResult& cyril = summary.students[2];
    EXPECT_EQ(cyril.runs, 1);
    EXPECT_EQ(cyril.fullRuns, 0) << "a practise run is no full run";
    // The most errors in any single run: the advanced run's three.
    EXPECT_EQ(summary.MostErrors(), 3);
}

TEST(ClassSummary, FiltersByModeAndDate)
{
    const ClassData data = SmallClass();
    ClassFilter advanced;
    advanced.mode = ClassFilter::Mode::Advanced;
    const ClassSummary bedrich = SummariseClass(data, advanced);
    // Only the advanced run passes the filter, so just its near miss for seed 17 is left.
    EXPECT_EQ(bedrich.Cell(17, 18), 1);
    EXPECT_EQ(bedrich.answers, 39);
    EXPECT_EQ(bedrich.students.size(), 3U) << "students without answers are still listed";
    // The first student played no advanced run but keeps a row.
    EXPECT_EQ(bedrich.students[0].runs, 0);

    ClassFilter lastWeek;
    // Only the run started after this bound remains, the second beginner run.
    lastWeek.from = *ParseIsoTime("2026-11-05T00:00:00Z");
    const ClassSummary late = SummariseClass(data, lastWeek);
    EXPECT_EQ(late.runs, 1);
    EXPECT_EQ(late.Cell(17, 18), 1);
    EXPECT_EQ(late.Cell(3, 4), 0);
    // With answers 3 s apart from 08:00:03, those up to 08:00:27 give the nine, so an answer
    // stamped exactly on the end bound is not counted.
    lastWeek.to = *ParseIsoTime("2026-11-09T08:00:30Z");
    EXPECT_EQ(SummariseClass(data, lastWeek).answers, 9);
}

TEST(IsoTime, ReadsWhatTheQuizWritesAndBack)
{
    EXPECT_EQ(ParseIsoTime("1970-01-01T00:00:00.000Z"), 0);
    // 05:20:01.250 UTC on that day, as milliseconds since the epoch.
    EXPECT_EQ(ParseIsoTime("2026-12-13T05:20:01.250Z"), 1797139201250);
    // The same instant with a +01:00 offset and two fraction digits, which read as 250 ms.
    EXPECT_EQ(ParseIsoTime("2026-12-13T06:20:01.25+01:00"), 1797139201250);
    // A leap day is accepted, and a time with no zone is read as UTC.
    EXPECT_EQ(ParseIsoTime("2024-02-29T00:00:00"), 1709164800000);
    EXPECT_EQ(IsoTimeText(1797139201250), "2026-12-13T05:20:01.250Z");
    // One millisecond before the epoch prints as the last millisecond of the previous day, so
    // negative values round down.
    EXPECT_EQ(IsoTimeText(-1), "1969-12-31T23:59:59.999Z");
    // Refused in turn: empty text, month 13, 29 February of a non-leap year, a date without time,
    // a dot without digits, text after the zone, a one-digit offset hour.
    for (const char* bad : {"", "2026-13-01T00:00:00Z", "2023-02-29T00:00:00Z", "2026-12-13", "2026-12-13T05:20:01.Z",
                            "2026-12-13T05:20:01Zx", "2026-12-13T05:20:01+1:00"})
        EXPECT_FALSE(ParseIsoTime(bad)) << bad;
}

} // namespace
