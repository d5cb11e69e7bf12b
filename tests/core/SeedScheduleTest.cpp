// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/PairDrill.h"
#include "core/SeedSchedule.h"
#include "tests/core/RecordingView.h"

namespace {

// Times in these tests are milliseconds, as MillisecondsPerDay implies. Hour and Minute come from
// integer division of Day.
constexpr std::int64_t Day = MillisecondsPerDay;
constexpr std::int64_t Hour = Day / 24;
constexpr std::int64_t Minute = Hour / 60;
// 1 September 2026, 08:00 UTC: calendar day D0 (in UTC, as these tests count days).
constexpr std::int64_t T0 = 1'788'249'600'000;
// Day numbers are whole days counted from the epoch by integer division, the same rule Answer
// applies.
constexpr std::int64_t D0 = T0 / Day;

// The day is derived from the time, so a test passes only the time. A takenFor of -1 names no
// other seed, and the cases below treat it as no confusion.
SeedAnswer Answer(std::int32_t seed, std::int64_t at, bool right, std::int32_t takenFor = -1, bool inLastRun = false)
{
    return {seed, at, static_cast<std::int32_t>(at / Day), right, takenFor, inLastRun};
}

// The result is in ascending seed order, which is the order the expected vectors list. The exam
// defaults to none.
std::vector<std::int32_t> Due(const SeedStates& seeds, std::int64_t now, const std::optional<ExamDate>& exam = {})
{
    std::vector<std::int32_t> due;
    for (std::int32_t seed = 0; seed < SeedCount; ++seed) {
        if (IsDue(seeds[static_cast<std::size_t>(seed)], now, exam))
            due.push_back(seed);
    }
    return due;
}

// Both ends are included: Seeds(0, 38) is all 39 seeds.
std::vector<std::int32_t> Seeds(std::int32_t from, std::int32_t to)
{
    std::vector<std::int32_t> seeds;
    for (std::int32_t seed = from; seed <= to; ++seed)
        seeds.push_back(seed);
    return seeds;
}

TEST(SeedScheduleTest, ReplayEqualsTheAnswersTakenOneByOne)
{
    // Seeds 39 and -1 are out of range, and replay must ignore them, as the expected loop below
    // does.
    const std::vector<SeedAnswer> answers{
        Answer(4, T0, true),
        Answer(7, T0 + Minute, false),
        Answer(4, T0 + 2 * Minute, false),
        Answer(39, T0 + 3 * Minute, true), // no such seed
        Answer(-1, T0 + 4 * Minute, true),
        Answer(7, T0 + 2 * Day, true),
        Answer(4, T0 + 9 * Day + Hour, true),
        Answer(7, T0 + 40 * Day, false),
    };
    SeedStates expected{};
    for (const SeedAnswer& a : answers) {
        if (a.seed >= 0 && a.seed < SeedCount) {
            MemoryState& state = expected[static_cast<std::size_t>(a.seed)];
            // Answered is folded over the valid answers in list order, giving the states
            // ReplayAnswers must reproduce.
            state = Answered(state, a.at, a.day, a.right);
        }
    }
    EXPECT_EQ(ReplayAnswers(answers).seeds, expected);
    // Seed 4 was answered at T0, T0 + 2 minutes and T0 + 9 days + 1 hour.
    EXPECT_EQ(expected[4].answers, 3);

    // Answers read out of time order (two copies of the program writing
    // at once) are replayed in time order.
    std::vector<SeedAnswer> shuffled = answers;
    std::reverse(shuffled.begin(), shuffled.end());
    // The reversed list must give the same states, so replay orders the answers by time before
    // folding them.
    EXPECT_EQ(ReplayAnswers(shuffled).seeds, expected);
}

// One seed answered right once, one wrong once, the others right twice two
// days apart: the reference's stabilities are 2.3065, 0.212 and 10.96433194
// days, so they fall below 90 % after 3, 1 and 11 whole days.
TEST(SeedScheduleTest, TheDueSetHoldsTheSeedsBelowTheDesiredRetention)
{
    std::vector<SeedAnswer> answers{Answer(0, T0, true), Answer(1, T0, false)};
    // Seeds 2 to 38 are answered a minute apart on the first day, then all again at T0 + 2 days,
    // which gives the 10.96-day stability and a due time of T0 + 13 days.
    for (std::int32_t seed = 2; seed < SeedCount; ++seed)
        answers.push_back(Answer(seed, T0 + seed * Minute, true));
    for (std::int32_t seed = 2; seed < SeedCount; ++seed)
        answers.push_back(Answer(seed, T0 + 2 * Day, true));
    const SeedStates seeds = ReplayAnswers(answers).seeds;
    const struct {
        const char* name;
        std::int64_t now;
        std::vector<std::int32_t> due;
    } cases[] = {
        {"after the second answers", T0 + 2 * Day + Minute, {1}},
        {"just before a day", T0 + Day - 1, {}},
        {"a day", T0 + Day, {1}},
        {"just before three days", T0 + 3 * Day - 1, {1}},
        {"three days", T0 + 3 * Day, {0, 1}},
        {"just before eleven days after the second", T0 + 13 * Day - 1, {0, 1}},
        {"eleven days after the second", T0 + 13 * Day, Seeds(0, 38)},
        {"the clock before the answers", T0 - Day, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Due(seeds, c.now), c.due) << c.name;
}

TEST(SeedScheduleTest, SeedsNeverAnsweredAreDue)
{
    const SeedStates seeds = ReplayAnswers({Answer(3, T0, true)}).seeds;
    std::vector<std::int32_t> expected = Seeds(0, 38);
    // Seeds(0, 38)[i] equals i, so erasing index 3 removes seed 3, the only seed answered.
    expected.erase(expected.begin() + 3);
    EXPECT_EQ(Due(seeds, T0 + Hour), expected);
}

// Every seed answered right on D0 and D0 + 2 (due on D0 + 13 without an exam).
class ExamDateTest : public ::testing::Test {
protected:
    SeedStates seeds;

    void SetUp() override
    {
        std::vector<SeedAnswer> answers;
        for (std::int32_t seed = 0; seed < SeedCount; ++seed) {
            answers.push_back(Answer(seed, T0, true));
            answers.push_back(Answer(seed, T0 + 2 * Day, true));
        }
        // The replayed states are shared by each test below through SetUp.
        seeds = ReplayAnswers(answers).seeds;
    }

    // dayBefore is midnight UTC starting the day before the exam; day is midnight starting the
    // exam day.
    static ExamDate ExamOnDay(std::int64_t day) { return {(day - 1) * Day, day * Day}; }
};

TEST_F(ExamDateTest, EverySeedComesUpOnTheDayBeforeTheExam)
{
    // With the exam on D0 + 8, dayBefore begins D0 + 7, six days before the normal due time of T0
    // + 13 days. NextFallsDue therefore reports the start of dayBefore instead.
    const ExamDate exam = ExamOnDay(D0 + 8);
    EXPECT_EQ(Due(seeds, exam.dayBefore - 1, exam), std::vector<std::int32_t>{});
    EXPECT_EQ(NextFallsDue(seeds, exam.dayBefore - 1, exam).at, exam.dayBefore);
    EXPECT_EQ(Due(seeds, exam.dayBefore, exam), Seeds(0, 38));
    EXPECT_EQ(Due(seeds, exam.dayBefore + 20 * Hour, exam), Seeds(0, 38));
    // Not answered on the day before: on the exam day the cap is over.
    EXPECT_EQ(Due(seeds, exam.day + Hour, exam), std::vector<std::int32_t>{});
    // Once the exam day has begun, the exam no longer pulls seeds forward, and the next due time
    // returns to T0 + 13 days.
    EXPECT_EQ(NextFallsDue(seeds, exam.day + Hour, exam).at, T0 + 13 * Day);

    // Answered on the day before: none is due again before the exam.
    SeedStates answered = seeds;
    const std::int64_t evening = exam.dayBefore + 18 * Hour;
    for (MemoryState& state : answered)
        state = Answered(state, evening, static_cast<std::int32_t>(D0 + 7), true);
    EXPECT_EQ(Due(answered, evening + Hour, exam), std::vector<std::int32_t>{});
    EXPECT_GT(NextFallsDue(answered, evening + Hour, exam).at, exam.day);
}

TEST_F(ExamDateTest, ADistantExamChangesNothingUntilItsDayBefore)
{
    const ExamDate exam = ExamOnDay(D0 + 30);
    // The exam's day before is D0 + 29, later than the normal due time T0 + 13 days, so the normal
    // time stands.
    EXPECT_EQ(NextFallsDue(seeds, T0 + 3 * Day, exam).at, T0 + 13 * Day);
    EXPECT_EQ(Due(seeds, T0 + 13 * Day, exam), Seeds(0, 38));
    EXPECT_EQ(Due(seeds, T0 + 13 * Day - 1, exam), std::vector<std::int32_t>{});
}

TEST(SeedScheduleTest, NextDueIsTheEarliestSeedWithTheLowestNumber)
{
    const SeedStates seeds =
        ReplayAnswers({Answer(9, T0, true), Answer(5, T0 + Hour, false), Answer(12, T0 + Hour, false)}).seeds;
    SeedStates allAnswered = seeds;
    for (std::int32_t seed = 0; seed < SeedCount; ++seed) {
        if (allAnswered[static_cast<std::size_t>(seed)].answers == 0)
            allAnswered[static_cast<std::size_t>(seed)] = Answered({}, T0 + 2 * Hour, D0, true);
    }
    const NextDue next = NextFallsDue(allAnswered, T0 + 3 * Hour, std::nullopt);
    EXPECT_EQ(next.at, T0 + Hour + Day);
    EXPECT_EQ(next.seed, 5);
    // With a seed never answered, that one is due already.
    EXPECT_LT(NextFallsDue(seeds, T0 + 3 * Hour, std::nullopt).at, T0);
}

// States whose predicted recall falls with the days since their answer; the
// seeds not named were answered just now.
struct OrderCase {
    const char* name;
    // A seed with -1 gets the default state, like a seed never answered.
    std::vector<std::pair<std::int32_t, std::int32_t>> daysSince; ///< seed, days; -1: never answered
    std::vector<SeedPair> pairs;
    // The expected order lists only the due seeds; the seeds not named were answered just now and
    // are absent.
    std::vector<std::int32_t> order;
};

class DueRunOrderTest : public ::testing::TestWithParam<OrderCase> {};

SeedStates ForgottenSince(const std::vector<std::pair<std::int32_t, std::int32_t>>& daysSince, std::int64_t now)
{
    SeedStates seeds{};
    for (MemoryState& state : seeds)
        state = {1.0, 5.0, now, static_cast<std::int32_t>(now / Day), 1};
    for (const auto& [seed, days] : daysSince) {
        MemoryState& state = seeds[static_cast<std::size_t>(seed)];
        state = days < 0 ? MemoryState{} : MemoryState{1.0, 5.0, now - days * Day, 0, 1};
    }
    return seeds;
}

TEST_P(DueRunOrderTest, PlaysTheMostForgottenFirstKeepingPairsApart)
{
    const std::int64_t now = T0 + 100 * Day;
    const SeedStates seeds = ForgottenSince(GetParam().daysSince, now);
    // In the first case, never-answered seed 9 comes first, then seed 5 at 10 days. Seeds 2 and 7,
    // tied at 3 days, follow in seed order.
    EXPECT_EQ(DueRunOrder(seeds, now, std::nullopt, GetParam().pairs), GetParam().order);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DueRunOrderTest,
    ::testing::Values(OrderCase{"MostForgottenFirst", {{7, 3}, {5, 10}, {2, 3}, {9, -1}}, {}, {9, 5, 2, 7}},
                      OrderCase{"PairKeptApart", {{1, 10}, {2, 9}, {3, 8}}, {{1, 2, 2}}, {1, 3, 2}},
                      // Taking the best seed that fits at each step would end
                      // with the pair side by side.
                      OrderCase{"ThePairSplitByAnEarlierSeed", {{4, 10}, {1, 9}, {2, 8}}, {{1, 2, 3}}, {1, 4, 2}},
                      OrderCase{"OnlyThePairIsDue", {{1, 10}, {2, 9}}, {{1, 2, 2}}, {1, 2}},
                      // Three seeds confused with each other and one other:
                      // no order keeps them all apart; as few side by side
                      // as the order of the ranks allows.
                      OrderCase{"NoOrderKeepsAllApart",
                                {{1, 10}, {2, 9}, {3, 8}, {4, 7}},
                                {{1, 2, 2}, {1, 3, 2}, {2, 3, 2}},
                                {1, 4, 2, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

bool NoPairSideBySide(const std::vector<std::int32_t>& order, const std::vector<SeedPair>& pairs)
{
    for (std::size_t i = 1; i < order.size(); ++i) {
        for (const SeedPair& p : pairs) {
            // minmax puts both pairs in ascending order, so a listed pair counts whichever seed
            // comes first.
            if (std::minmax(order[i - 1], order[i]) == std::minmax(p.first, p.second))
                return false;
        }
    }
    return true;
}

TEST(SeedScheduleTest, AWholeRunOfSeedsNeverAnsweredKeepsAChainOfPairsApart)
{
    std::vector<SeedPair> chain;
    for (std::int32_t seed = 0; seed + 1 < SeedCount; ++seed)
        chain.push_back({seed, seed + 1, 2});
    // With no state answered, all 39 seeds are due. Each consecutive pair 0-1, 1-2 and so on up to
    // 37-38 must be split, and every seed must still appear once.
    const std::vector<std::int32_t> order = DueRunOrder(SeedStates{}, T0, std::nullopt, chain);
    EXPECT_EQ(std::set<std::int32_t>(order.begin(), order.end()).size(), 39U);
    EXPECT_TRUE(NoPairSideBySide(order, chain));

    // One seed confused with every other: no order can keep it apart, and
    // the search gives up in time with every seed once.
    std::vector<SeedPair> star;
    for (std::int32_t seed = 1; seed < SeedCount; ++seed)
        star.push_back({0, seed, 2});
    // Every order puts seed 0 beside some partner, so only that each seed appears once is checked.
    const std::vector<std::int32_t> starOrder = DueRunOrder(SeedStates{}, T0, std::nullopt, star);
    EXPECT_EQ(std::set<std::int32_t>(starOrder.begin(), starOrder.end()).size(), 39U);
}

TEST(SeedScheduleTest, ForecastCountsEachAnsweredSeedOnce)
{
    // Nothing answered: nothing recalled; each seed answered now is recalled now.
    EXPECT_EQ(ExpectedRecalled(SeedStates{}, T0), 0);
    // Seed 3 listed twice counts once, 8 counts once, and 39 and -1 are skipped, giving 2.0.
    EXPECT_DOUBLE_EQ(ExpectedRecalledAfterAnswers(SeedStates{}, T0, D0, T0, {3, 3, 8, 39, -1}), 2.0);

    const SeedStates seeds = ReplayAnswers({Answer(0, T0, true), Answer(1, T0, false)}).seeds;
    const std::int64_t exam = T0 + 20 * Day;
    const double before = ExpectedRecalled(seeds, exam);
    // Seeds never answered add nothing, so the forecast is the sum of the two answered seeds'
    // predicted recall.
    EXPECT_DOUBLE_EQ(before, PredictedRecall(seeds[0], exam) + PredictedRecall(seeds[1], exam));
    // Answering the two forgotten seeds again three days later helps on the day.
    const double after = ExpectedRecalledAfterAnswers(seeds, T0 + 3 * Day, D0 + 3, exam, {0, 1});
    EXPECT_GT(after, before);
    // The recall predicted on the exam day is still below 1 for each seed, so the sum stays under
    // 2.
    EXPECT_LT(after, 2.0);
    // An empty list of answers leaves the forecast as it was.
    EXPECT_DOUBLE_EQ(ExpectedRecalledAfterAnswers(seeds, T0 + 3 * Day, D0 + 3, exam, {}), before);
}

TEST(SeedScheduleTest, TrackRecordTakesPredictionsAcrossDaysOnly)
{
    // The second answer of "good-growing" in the reference fixture: 0.90949326.
    const std::vector<SeedAnswer> answers{
        Answer(0, T0, true),                     // first answer: no prediction
        Answer(0, T0 + 2 * Day, true),           // predicted 0.90949326
        Answer(0, T0 + 2 * Day + Minute, false), // same day: none
        Answer(1, T0 + 2 * Day, false),          // first answer
    };
    const TrackRecord track = ReplayAnswers(answers).track;
    // Of the four answers, only seed 0's second counts. The first answers of seeds 0 and 1 carry
    // no prediction, and seed 0's third falls on the same day as its second.
    EXPECT_EQ(track.answers, 1);
    EXPECT_NEAR(track.meanPredicted, 0.90949326, 1e-8);
    EXPECT_EQ(track.shareRight, 1.0);

    // Only the latest hundred count: 50 wrong, then 100 right.
    std::vector<SeedAnswer> many{Answer(2, T0, true)};
    for (std::int32_t i = 1; i <= 150; ++i)
        many.push_back(Answer(2, T0 + i * Day, i > 50));
    const TrackRecord latest = ReplayAnswers(many).track;
    EXPECT_EQ(latest.answers, TrackRecordLength);
    EXPECT_EQ(latest.shareRight, 1.0);
    EXPECT_GT(latest.meanPredicted, 0.5);
    // An empty history yields an empty record.
    EXPECT_EQ(ReplayAnswers({}).track.answers, 0);
}

// A pair's history: confusions in quizzes and drills, in time order. Seeds
// 10 and 11 unless the case says otherwise.
struct PairCase {
    const char* name;
    std::vector<SeedAnswer> answers;
    std::vector<DrillResult> drills;
    std::vector<SeedPair> listed;
};

class ConfusedPairsTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(ConfusedPairsTest, ListsThePairsStillConfused)
{
    EXPECT_EQ(ConfusedPairs(GetParam().answers, GetParam().drills), GetParam().listed);
}

SeedAnswer TakenFor(std::int32_t seed, std::int32_t other, std::int64_t at, bool inLastRun = false)
{
    // A wrong answer to seed in which other was named instead.
    return Answer(seed, at, false, other, inLastRun);
}

DrillResult Drill(std::int64_t at, std::int32_t right, std::int32_t trials = DrillTrialCount)
{
    // The pair is given as 11 then 10, while the expected lists name it as 10, 11. By default all
    // DrillTrialCount trials are run, which the drill plan test below shows is 8.
    return {11, 10, at, trials, right};
}

// Pairs are listed with their confusion count, most confused first. A single confusion is kept
// only if it was in the last run. Answers naming no seed, the same seed or seed 39 are ignored,
// and so are right answers. Two drills in a row with all 8 right clear a pair. A drill with a
// mistake, or a confusion between the drills, breaks that run; the confusion also raises the
// count. Confusions after the pair was cleared count afresh, and the BackAfterLeaving case expects
// 2 for its two later ones.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfusedPairsTest,
    ::testing::Values(PairCase{"Twice", {TakenFor(10, 11, T0), TakenFor(10, 11, T0 + Day)}, {}, {{10, 11, 2}}},
                      PairCase{"OnceEachWay", {TakenFor(11, 10, T0), TakenFor(10, 11, T0 + Day)}, {}, {{10, 11, 2}}},
                      PairCase{"OnceLongAgo", {TakenFor(10, 11, T0)}, {}, {}},
                      PairCase{"OnceInTheLastRun", {TakenFor(10, 11, T0, true)}, {}, {{10, 11, 1}}},
                      PairCase{"NotConfusions",
                               {TakenFor(10, -1, T0), TakenFor(10, 10, T0), TakenFor(10, 39, T0),
                                Answer(10, T0, true, 11), TakenFor(10, -1, T0), TakenFor(10, 10, T0),
                                TakenFor(10, 39, T0), Answer(10, T0, true, 11)},
                               {},
                               {}},
                      PairCase{"ToldApartTwiceInARow",
                               {TakenFor(10, 11, T0), TakenFor(10, 11, T0 + Day)},
                               {Drill(T0 + 2 * Day, 8), Drill(T0 + 3 * Day, 8)},
                               {}},
                      PairCase{"OneDrillIsNotEnough",
                               {TakenFor(10, 11, T0), TakenFor(10, 11, T0 + Day)},
                               {Drill(T0 + 2 * Day, 8)},
                               {{10, 11, 2}}},
                      PairCase{"AMistakeBetweenTheDrills",
                               {TakenFor(10, 11, T0), TakenFor(10, 11, T0 + Day)},
                               {Drill(T0 + 2 * Day, 8), Drill(T0 + 3 * Day, 7), Drill(T0 + 4 * Day, 8)},
                               {{10, 11, 2}}},
                      PairCase{"AConfusionBetweenTheDrills",
                               {TakenFor(10, 11, T0), TakenFor(10, 11, T0 + Day), TakenFor(11, 10, T0 + 3 * Day)},
                               {Drill(T0 + 2 * Day, 8), Drill(T0 + 4 * Day, 8)},
                               {{10, 11, 3}}},
                      // A drill left early with no mistake neither counts nor breaks the run.
                      PairCase{"ADrillLeftEarly",
                               {TakenFor(10, 11, T0), TakenFor(10, 11, T0 + Day)},
                               {Drill(T0 + 2 * Day, 8), Drill(T0 + 3 * Day, 3, 3), Drill(T0 + 4 * Day, 8)},
                               {}},
                      PairCase{"BackAfterLeaving",
                               {TakenFor(10, 11, T0), TakenFor(10, 11, T0 + Day), TakenFor(10, 11, T0 + 5 * Day),
                                TakenFor(11, 10, T0 + 6 * Day, true)},
                               {Drill(T0 + 2 * Day, 8), Drill(T0 + 3 * Day, 8)},
                               {{10, 11, 2}}},
                      PairCase{"MostConfusedFirst",
                               {TakenFor(30, 2, T0), TakenFor(2, 30, T0), TakenFor(5, 6, T0), TakenFor(6, 5, T0),
                                TakenFor(5, 6, T0), TakenFor(1, 3, T0, true)},
                               {},
                               {{5, 6, 3}, {2, 30, 2}, {1, 3, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PairDrillTest, ShowsEachSeedHalfTheTimeInItsOwnPhotographs)
{
    // No draws are forced, so the fixed engine makes the plans the same on every run.
    ScriptedRandom random;
    // Seed 0 has all four views, seed 4 views 2 and 3, seed 21 view 3 only.
    for (const auto& [first, second] : {std::pair{0, 21}, std::pair{4, 0}, std::pair{21, 4}}) {
        const std::vector<DrillTrial> trials = PlanDrill(first, second, random);
        // 8 trials with 4 per seed split each drill evenly between the two seeds.
        ASSERT_EQ(trials.size(), static_cast<std::size_t>(DrillTrialCount));
        std::map<std::int32_t, std::multiset<std::int32_t>> views;
        for (const DrillTrial& t : trials)
            views[t.seed].insert(t.view);
        EXPECT_EQ(views.size(), 2U);
        EXPECT_EQ(views[first].size(), 4U);
        EXPECT_EQ(views[second].size(), 4U);
        // Each seed cycles through the views it has: seed 0 shows each of its four views once,
        // seed 4 shows views 2 and 3 twice each, and seed 21 shows view 3 four times.
        const std::map<std::int32_t, std::multiset<std::int32_t>> expected{
            {0, {0, 1, 2, 3}}, {4, {2, 2, 3, 3}}, {21, {3, 3, 3, 3}}};
        for (const std::int32_t seed : {first, second})
            EXPECT_EQ(views[seed], expected.at(seed)) << "seed " << seed;
    }
    // Seed 39 is out of range, and the plan must come back empty.
    EXPECT_TRUE(PlanDrill(3, 39, random).empty());
}

} // namespace
