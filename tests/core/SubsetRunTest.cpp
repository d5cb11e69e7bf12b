// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/AnswerLog.h"
#include "core/MistakeRecord.h"
#include "core/QuizRun.h"
#include "core/SeedCatalogue.h"
#include "core/SeedSchedule.h"
#include "tests/core/RecordingView.h"

namespace {

// Keeps what the run reports, in order.
class RecordingLog : public AnswerLog {
public:
    // Every callback appends one line here in call order, so a test can compare the whole sequence
    // of shown, answered and ended events at once.
    std::vector<std::string> events;
    std::vector<GivenAnswer> answers;

    void SeedShown(std::int32_t position, std::int32_t seed) override
    {
        events.push_back("shown " + std::to_string(position) + ":" + std::to_string(seed));
    }
    void AnswerGiven(const GivenAnswer& answer) override
    {
        // Each answer is also kept whole, so tests can check its seed, position, typed text and
        // the subset and mode flags.
        answers.push_back(answer);
        events.push_back("answer " + std::to_string(answer.position) + (answer.right ? " right" : " wrong"));
    }
    void RunEnded() override { events.push_back("end"); }
};

class SubsetRunTest : public ::testing::Test {
protected:
    QuizState state;
    RecordingView view;
    ScriptedRandom random;
    MistakeRecord mistakes;
    RunSubset subset;
    RecordingLog log;
    // Members are built in declaration order, so the run is declared last: it gets references and
    // pointers to the state, view, random source, mistake record, subset and log, and all of these
    // must exist first.
    QuizRun run{state, view, random, &mistakes, &subset, &log};

    // Every test starts from the prepared full run: position 1, CurrentSeed 0, AskedCount 1.
    void SetUp() override { InitQuiz(run); }

    std::string Name(std::int32_t seed) const { return std::string(SeedNames[static_cast<std::size_t>(seed)]); }
    void PressRight()
    {
        view.picked = Name(state.CurrentSeed);
        ActionPressed(run);
    }
    // Picks the next seed's name, so the answer differs from the shown seed; the last seed wraps
    // round to seed 0's name.
    void PressWrong()
    {
        view.picked = Name((state.CurrentSeed + 1) % SeedCount);
        ActionPressed(run);
    }
};

TEST_F(SubsetRunTest, PlaysExactlyTheGivenSeedsThenTheFullRunAgain)
{
    const std::vector<std::int32_t> missed{17, 3, 30};
    ASSERT_TRUE(StartSubsetRun(run, missed));
    EXPECT_EQ(view.counter, "1. semínko");
    // The run's length is the subset's size, not SeedCount.
    EXPECT_EQ(RunLength(run), 3);
    std::vector<std::int32_t> shown{state.CurrentSeed};
    EXPECT_EQ(view.shownSeed, state.CurrentSeed);
    PressWrong(); // the first seed of the subset, wrong
    EXPECT_EQ(view.correctionText, " Chyb: 1/1 ");
    EXPECT_EQ(view.caption, "NEXT");
    ActionPressed(run);
    shown.push_back(state.CurrentSeed);
    EXPECT_EQ(view.counter, "2. semínko");
    PressRight();
    shown.push_back(state.CurrentSeed);
    EXPECT_EQ(view.counter, "3. semínko");
    PressWrong(); // the last seed: the error waits for the next press
    EXPECT_EQ(view.caption, "Start page");
    EXPECT_EQ(view.correctionText, " Chyb: 2/3 ");
    // This press records the held-back error and ends the run.
    ActionPressed(run);

    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::int32_t>{3, 17, 30}));
    ASSERT_EQ(view.results.size(), 1U);
    // The score counts wrong answers: here 2 of 3 were wrong. The next test, with every answer
    // right, shows 0 / 3.
    EXPECT_EQ(view.results.back(), "Začátečník: Skore: 2 / 3");
    ASSERT_TRUE(mistakes.LastFinishedRun());
    EXPECT_EQ(mistakes.LastFinishedRun()->mistakes.size(), 2U);
    // The next run is the full run from seed 0, as prepared at the start.
    EXPECT_TRUE(subset.seeds.empty());
    EXPECT_EQ(state.CurrentSeed, 0);
    EXPECT_EQ(state.AskedCount, 1);
    EXPECT_EQ(RunLength(run), SeedCount);
    EXPECT_EQ(view.counter, "1. semínko");
}

TEST_F(SubsetRunTest, DrawsInRandomOrderFromTheSubsetOnly)
{
    // Forced draws are indexes into the subset; a repeat is drawn again.
    random.forced = {2, 2, 0, 2, 1};
    ASSERT_TRUE(StartSubsetRun(run, {5, 9, 12}));
    // Trace: draw 2 gives subset[2] = 12. The next 2 is a repeat and is drawn again. Then 0 gives
    // 5, 2 repeats again, and 1 gives 9. That is five draws for three seeds.
    EXPECT_EQ(state.CurrentSeed, 12);
    PressRight();
    EXPECT_EQ(state.CurrentSeed, 5);
    PressRight();
    EXPECT_EQ(state.CurrentSeed, 9);
    EXPECT_EQ(random.draws, 5);
    PressRight();
    EXPECT_EQ(view.results.back(), "Začátečník: Skore: 0 / 3");
}

TEST_F(SubsetRunTest, AdvancedModeScoresWithItsPrefixAndOneSeedRunsEnd)
{
    state.AdvancedMode = 1;
    ASSERT_TRUE(StartSubsetRun(run, {38}));
    EXPECT_EQ(state.CurrentSeed, 38);
    // The trailing space makes the typed answer count as wrong. The run then waits on "Start page"
    // as after any wrong last answer, and the score counts one mistake of one.
    view.typed = Name(38) + " ";
    ActionPressed(run);
    EXPECT_EQ(view.caption, "Start page");
    ActionPressed(run);
    EXPECT_EQ(view.results.back(), "Pokročilý: Skore: 1 / 1");
}

TEST_F(SubsetRunTest, SeedsOutOfRangeAndRepeatsAreLeftOut)
{
    EXPECT_FALSE(StartSubsetRun(run, {}));
    // Seeds below 0 or at least SeedCount are dropped. When nothing is left the call fails and the
    // run is unchanged.
    EXPECT_FALSE(StartSubsetRun(run, {-1, 39, 1000}));
    EXPECT_EQ(state.AskedCount, 1); // the prepared full run stays
    EXPECT_EQ(state.CurrentSeed, 0);
    // Repeats and out-of-range values are removed, leaving the single valid seed.
    ASSERT_TRUE(StartSubsetRun(run, {4, 4, 40, 4}));
    EXPECT_EQ(subset.seeds, (std::vector<std::int32_t>{4}));
    // A run built without a subset pointer cannot start a subset run at all.
    QuizRun withoutSubset{state, view, random};
    EXPECT_FALSE(StartSubsetRun(withoutSubset, {4}));
}

TEST_F(SubsetRunTest, EveryTestedAnswerIsLoggedOnceWithItsRun)
{
    PressRight(); // seed 0 of the full run
    const std::int32_t second = state.CurrentSeed;
    PressWrong();       // logged
    // Only tested answers reach the log, so this continuation press adds nothing and the log holds
    // two answers.
    ActionPressed(run); // "NEXT": not an answer
    ASSERT_EQ(log.answers.size(), 2U);
    EXPECT_EQ(log.answers[0].seed, 0);
    EXPECT_TRUE(log.answers[0].right);
    EXPECT_FALSE(log.answers[0].subset);
    EXPECT_EQ(log.answers[1].seed, second);
    EXPECT_EQ(log.answers[1].position, 2);
    EXPECT_EQ(log.answers[1].answer, Name((second + 1) % SeedCount));
    EXPECT_FALSE(log.answers[1].right);

    // Clearing here leaves only the subset run's events. When the subset ends, the full run is
    // prepared again and reports its seed 0 at position 1.
    log.events.clear();
    state.AdvancedMode = 1;
    ASSERT_TRUE(StartSubsetRun(run, {7}));
    view.typed = "Žito";
    ActionPressed(run);
    ActionPressed(run); // "Start page"
    EXPECT_EQ(log.events, (std::vector<std::string>{"shown 1:7", "answer 1 wrong", "end", "shown 1:0"}));
    EXPECT_EQ(log.answers.back().answer, "Žito");
    EXPECT_TRUE(log.answers.back().subset);
    EXPECT_EQ(log.answers.back().advancedMode, 1);
}

// A due run: the seeds the schedule says are due, in its order, drawing
// nothing at random; afterwards none of them is due.
TEST_F(SubsetRunTest, ADueRunPlaysExactlyTheDueSeedsInTheScheduleOrder)
{
    constexpr std::int64_t day = MillisecondsPerDay;
    constexpr std::int64_t t0 = 1'788'249'600'000; // 1 September 2026, 08:00 UTC
    // The third field is the day index, the timestamp divided by MillisecondsPerDay. A takenFor of
    // -1 means no other seed was named.
    const auto answer = [](std::int32_t seed, std::int64_t at, bool right, std::int32_t takenFor = -1) {
        return SeedAnswer{seed, at, static_cast<std::int32_t>(at / day), right, takenFor, false};
    };
    // Every seed right on two days, except four answered once about two
    // days later: two right, and two taken for each other.
    std::vector<SeedAnswer> history;
    // The four left out each get a single answer on the second day. Seeds 14 and 22 are wrong,
    // each taken for the other, which is what ConfusedPairs is expected to find.
    for (std::int32_t seed = 0; seed < SeedCount; ++seed) {
        if (seed == 6 || seed == 14 || seed == 22 || seed == 30)
            continue;
        history.push_back(answer(seed, t0, true));
        history.push_back(answer(seed, t0 + 2 * day, true));
    }
    history.push_back(answer(6, t0 + 2 * day, true));
    history.push_back(answer(14, t0 + 2 * day + 60'000, false, 22));
    history.push_back(answer(22, t0 + 2 * day + 120'000, false, 14));
    history.push_back(answer(30, t0 + 2 * day - 180'000, true));
    const std::int64_t now = t0 + 5 * day;
    const SeedStates before = ReplayAnswers(history).seeds;
    const std::vector<std::int32_t> order = DueRunOrder(before, now, std::nullopt, ConfusedPairs(history, {}));
    // The two forgotten most first, but apart, as they are taken for each other.
    ASSERT_EQ(order, (std::vector<std::int32_t>{14, 30, 22, 6}));

    // These draws would reorder the seeds if the run consumed any. AsGiven must leave the vector
    // untouched.
    random.forced = {3, 2, 1, 0};
    ASSERT_TRUE(StartSubsetRun(run, order, SubsetOrder::AsGiven));
    std::vector<std::int32_t> shown;
    for (std::size_t i = 0; i < order.size(); ++i) {
        shown.push_back(state.CurrentSeed);
        EXPECT_EQ(view.counter, std::to_string(i + 1) + ". semínko");
        PressRight();
    }
    EXPECT_EQ(shown, order);
    EXPECT_EQ(random.forced.size(), 4U); // nothing drawn
    EXPECT_EQ(view.results.back(), "Začátečník: Skore: 0 / 4");
    EXPECT_EQ(RunLength(run), SeedCount); // the full run again

    // The run's logged answers are appended a minute apart from now, and the history is replayed.
    // This checks that a due run clears what made those seeds due.
    for (std::size_t i = 0; i < log.answers.size(); ++i) {
        const GivenAnswer& given = log.answers[i];
        EXPECT_TRUE(given.subset);
        history.push_back(answer(given.seed, now + static_cast<std::int64_t>(i) * 60'000, given.right));
    }
    const SeedStates after = ReplayAnswers(history).seeds;
    for (std::int32_t seed = 0; seed < SeedCount; ++seed)
        EXPECT_FALSE(IsDue(after[static_cast<std::size_t>(seed)], now + 3'600'000, std::nullopt)) << seed;
    // Nothing falls due again until more than a day after the due run.
    EXPECT_GT(NextFallsDue(after, now + 3'600'000, std::nullopt).at, now + day);
}

} // namespace
