// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/QuizRun.h"
#include "core/SeedCatalogue.h"
#include "core/SorvitaError.h"
#include "tests/core/RecordingView.h"

namespace {

using Log = std::vector<std::string>;

// run is declared last, so state, view and random are constructed before it is built from them. No
// MistakeRecord is passed.
class QuizRunTest : public ::testing::Test {
protected:
    QuizState state;
    RecordingView view;
    ScriptedRandom random;
    QuizRun run{state, view, random};

    std::string Name(std::int32_t seed) const { return std::string(SeedNames[static_cast<std::size_t>(seed)]); }
    // Uses the next seed index, wrapping from 38 to 0, so the answer is never the current seed's
    // own entry.
    std::string WrongName() const { return Name((state.CurrentSeed + 1) % SeedCount); }

    // Only the pick is set; whatever was typed stays in view.typed.
    void PressPicking(const std::string& name)
    {
        view.picked = name;
        ActionPressed(run);
    }
    void PressRight() { PressPicking(Name(state.CurrentSeed)); }
    void PressWrong() { PressPicking(WrongName()); }
    // Presses the action button with no new answer, which is how NEXT and "Start page" are passed.
    void PressNext() { ActionPressed(run); }

    // Answers every seed of the run but the last; `wrong` picks which to fail.
    template <class WrongPredicate>
    void PlayTo39(WrongPredicate wrong)
    {
        // k runs from 1 to 38, answering every seed but the last. A wrong answer needs the extra
        // NEXT press before the next seed appears, while a right one moves on at once. The 39th
        // seed ends up shown, and it already counts in AskedCount.
        for (int k = 1; k < SeedCount; ++k) {
            if (wrong(k)) {
                PressWrong();
                PressNext();
            } else {
                PressRight();
            }
        }
        ASSERT_EQ(state.AskedCount, SeedCount);
    }

    // A fresh run is a default QuizState with the mode kept and AskedCount 1, since seed 0 counts
    // as asked as soon as it is shown.
    void ExpectFreshRun(const std::string& counterBefore = "1. semínko")
    {
        QuizState fresh;
        fresh.AdvancedMode = state.AdvancedMode;
        fresh.AskedCount = 1;
        EXPECT_EQ(state, fresh); // every history slot 0, seed 0 current, no errors
        EXPECT_EQ(view.counter, counterBefore);
        EXPECT_EQ(view.caption, "OK");
        EXPECT_FALSE(view.correctionVisible);
        EXPECT_TRUE(view.picked.empty());
        EXPECT_TRUE(view.typed.empty());
        EXPECT_TRUE(view.inputsEnabled);
        EXPECT_EQ(view.shownSeed, 0);
    }
};

TEST_F(QuizRunTest, WorkedRunWithTwoErrors)
{
    // The first draw returns 17, so the second seed is 17.
    random.forced = {17};
    InitQuiz(run);
    // InitQuiz shows seed 0 without drawing.
    EXPECT_EQ(view.log, (Log{"ShowSeedPictures(0)", "SetSeedCounterText(1. semínko)"}));
    EXPECT_EQ(view.pickList.size(), 39u);
    EXPECT_EQ(view.caption, "OK");

    view.log.clear();
    PressPicking("Bob koňský");
    // On a right answer the counter text changes before the new pictures are shown.
    // PictureFailureInAdvanceToNextSeed relies on this order.
    EXPECT_EQ(view.log,
              (Log{
                  "SetAnswerInputsEnabled(false)",
                  "SetAnswerInputsEnabled(true)",
                  "ClearAnswerInputs()",
                  "SetActionCaption(OK)",
                  "HideCorrection()",
                  "SetSeedCounterText(2. semínko)",
                  "ShowSeedPictures(17)",
              }));
    EXPECT_EQ(state.AskedSeeds[1], 17);
    EXPECT_EQ(state.AskedCount, 2);

    view.log.clear();
    // This answer is wrong for seed 17, whose name the correction shows. The error text is errors
    // over seeds asked so far, 1/2, and ErrorCount rises at once.
    PressPicking("Oves nahý");
    EXPECT_EQ(view.log,
              (Log{
                  "SetAnswerInputsEnabled(false)",
                  "ShowCorrection(Oves pluchatý| Chyb: 1/2 )",
                  "SetActionCaption(NEXT)",
                  "SetAnswerInputsEnabled(false)",
              }));
    EXPECT_EQ(state.ErrorCount, 1);
    EXPECT_FALSE(view.inputsEnabled);

    view.log.clear();
    PressNext(); // the wrong answer is still in the disabled list
    EXPECT_TRUE(view.picked.empty());
    EXPECT_TRUE(view.inputsEnabled);
    EXPECT_FALSE(view.correctionVisible);
    EXPECT_EQ(view.caption, "OK");
    EXPECT_EQ(view.counter, "3. semínko");
    EXPECT_EQ(state.ErrorCount, 1);

    // k from 3 to 38 gives 36 right answers, which brings AskedCount to 39.
    for (int k = 3; k < SeedCount; ++k)
        PressRight();
    ASSERT_EQ(state.AskedCount, 39);
    const std::int32_t last = state.CurrentSeed;

    view.log.clear();
    PressWrong();
    // A wrong 39th answer already shows 2/39 and switches the caption to "Start page". ErrorCount
    // stays 1, and the last error is counted only in the score.
    EXPECT_EQ(view.log,
              (Log{
                  "SetAnswerInputsEnabled(false)",
                  "ShowCorrection(" + Name(last) + "| Chyb: 2/39 )",
                  "SetActionCaption(Start page)",
              }));
    EXPECT_EQ(state.ErrorCount, 1);

    view.log.clear();
    PressNext();
    // Finishing shows the score first, resets to seed 0, and enables the inputs last.
    EXPECT_EQ(view.log,
              (Log{
                  "ShowResults(Začátečník: Skore: 2 / 39)",
                  "SetActionCaption(OK)",
                  "ShowSeedPictures(0)",
                  "SetSeedCounterText(1. semínko)",
                  "HideCorrection()",
                  "ClearAnswerInputs()",
                  "SetAnswerInputsEnabled(true)",
              }));
    ExpectFreshRun();
}

// A mode value, which of answers 1 to 38 are wrong, whether the 39th is wrong, the expected score,
// and the correction text shown after a wrong 39th answer.
struct EndingCase {
    const char* label;
    std::uint8_t advancedMode;
    bool (*wrongBefore39)(int k); // k = 1..38
    bool wrongAt39;
    const char* score;
    const char* lastErrorText; // shown at the 39th seed when it is answered wrong
};

bool Never(int)
{
    return false;
}
bool Always(int)
{
    return true;
}
bool OddSeeds(int k)
{
    return k % 2 == 1;
}

class RunEnding : public QuizRunTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(RunEnding, ScoreAndPhases)
{
    const EndingCase& c = GetParam();
    InitQuiz(run);
    PlayTo39(c.wrongBefore39);
    // The mode is set only before the 39th answer, which is enough for the score prefix. Any
    // nonzero value, 7 included, gives the advanced prefix.
    state.AdvancedMode = c.advancedMode;

    if (c.wrongAt39) {
        const std::int32_t errorsBefore = state.ErrorCount;
        PressWrong();
        EXPECT_EQ(view.caption, "Start page");
        EXPECT_EQ(view.correctionText, c.lastErrorText);
        // The last wrong answer is not added to ErrorCount; it shows up only in the score.
        EXPECT_EQ(state.ErrorCount, errorsBefore);
        EXPECT_FALSE(view.inputsEnabled);
        EXPECT_TRUE(view.results.empty());
        PressNext();
    } else {
        PressRight();
    }
    EXPECT_EQ(view.results, (Log{c.score}));
    ExpectFreshRun();
}

// OddSeeds fails k = 1, 3, …, 37, which is 19 errors, so a wrong 39th makes 20. Always fails 38
// answers plus the last, which gives 39.
INSTANTIATE_TEST_SUITE_P(
    Runs, RunEnding,
    ::testing::Values(EndingCase{"NoError", 0, Never, false, "Začátečník: Skore: 0 / 39", ""},
                      EndingCase{"EveryAnswerWrong", 0, Always, true, "Začátečník: Skore: 39 / 39", " Chyb: 39/39 "},
                      EndingCase{"OnlyLastWrong", 0, Never, true, "Začátečník: Skore: 1 / 39", " Chyb: 1/39 "},
                      EndingCase{"AdvancedNoError", 1, Never, false, "Pokročilý: Skore: 0 / 39", ""},
                      EndingCase{"AdvancedAnyNonZeroMode", 7, OddSeeds, true, "Pokročilý: Skore: 20 / 39",
                                 " Chyb: 20/39 "},
                      EndingCase{"AdvancedRightLast", 1, OddSeeds, false, "Pokročilý: Skore: 19 / 39", ""}),
    [](const auto& info) { return std::string(info.param.label); });

// The first seed answered wrong gives 1/1. The third seed, after one earlier error, gives 2/3,
// because the seed being answered counts.
TEST_F(QuizRunTest, ErrorTextCountsErrorsOverSeedsSoFar)
{
    InitQuiz(run);
    PressWrong();
    EXPECT_EQ(view.correctionText, " Chyb: 1/1 ");
    PressNext();
    PressRight();
    PressWrong(); // third seed, second error
    EXPECT_EQ(view.correctionText, " Chyb: 2/3 ");
    EXPECT_EQ(view.correctionName, Name(state.CurrentSeed));
    EXPECT_EQ(state.ErrorCount, 2);
}

// Five runs in a row, all answered right. Each starts at seed 0, visits all 39 seeds once, and
// records them in AskedSeeds in the order shown; the history is checked just before the last
// answer.
TEST_F(QuizRunTest, RunsVisitEverySeedOnceStartingWithSeedZero)
{
    InitQuiz(run);
    std::vector<std::int32_t> all(SeedCount);
    std::iota(all.begin(), all.end(), 0);
    for (int r = 0; r < 5; ++r) {
        std::vector<std::int32_t> shown;
        for (int k = 0; k < SeedCount; ++k) {
            shown.push_back(state.CurrentSeed);
            if (k == SeedCount - 1) {
                std::vector<std::int32_t> history(state.AskedSeeds.begin(), state.AskedSeeds.begin() + SeedCount);
                EXPECT_EQ(history, shown);
            }
            PressRight();
        }
        EXPECT_EQ(shown.front(), 0);
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, all) << "run " << r;
        ExpectFreshRun();
    }
    EXPECT_EQ(view.pickList.size(), 39u);
    EXPECT_EQ(view.pickList.front(), "Bob koňský");
    EXPECT_EQ(view.pickList.back(), "Žito seté");
}

// A drawn seed that was already asked is drawn again: 0, 0, then 5, three draws in all.
TEST_F(QuizRunTest, DrawRepeatsUntilAnUnaskedSeed)
{
    InitQuiz(run);
    random.forced = {0, 0, 5}; // seed 0 is taken: drawn again until 5
    PressRight();
    EXPECT_EQ(state.CurrentSeed, 5);
    EXPECT_EQ(random.draws, 3);
}

// The generator is seeded once in InitQuiz and once per advance to a new seed, whether by a right
// answer or by NEXT. That gives 1 + 38 = 39 by the last seed.
TEST_F(QuizRunTest, GeneratorSeededOnceInInitAndOncePerAdvance)
{
    InitQuiz(run);
    EXPECT_EQ(random.seedings, 1);
    PressWrong(); // wrong-answer step: no seeding
    EXPECT_EQ(random.seedings, 1);
    PressNext();
    EXPECT_EQ(random.seedings, 2);
    while (state.AskedCount < SeedCount)
        PressRight();
    EXPECT_EQ(random.seedings, 39);
    PressRight(); // the run ends: FinishRun draws nothing and seeds nothing
    EXPECT_EQ(random.seedings, 39);
}

// No pick and nothing typed counts as a wrong answer.
TEST_F(QuizRunTest, NothingPickedNorTypedIsWrong)
{
    InitQuiz(run);
    PressPicking("");
    EXPECT_EQ(view.caption, "NEXT");
}

// The typed name is read when the pick is empty.
TEST_F(QuizRunTest, TypedNameCountsWhenNothingIsPicked)
{
    InitQuiz(run);
    view.typed = "Bob koňský";
    ActionPressed(run);
    EXPECT_EQ(state.AskedCount, 2);
    EXPECT_EQ(view.caption, "OK");
}

struct Miss {
    const char* label;
    const char* answer; ///< seed 0 is "Bob koňský"
};

class NearMiss : public QuizRunTest, public ::testing::WithParamInterface<Miss> {};

// Every near miss fails both as a pick and as typed text, because the comparison is exact.
TEST_P(NearMiss, IsWrongPickedOrTyped)
{
    InitQuiz(run); // seed 0: "Bob koňský"
    PressPicking(GetParam().answer);
    EXPECT_EQ(view.caption, "NEXT") << "picked";
    EXPECT_EQ(state.ErrorCount, 1);

    PressNext();
    view.log.clear();
    // Rewinds to seed 0 without touching the history, so the same name can be typed.
    state.CurrentSeed = 0; // ask seed 0 again, this time typed
    view.typed = GetParam().answer;
    ActionPressed(run);
    EXPECT_EQ(view.caption, "NEXT") << "typed";
}

INSTANTIATE_TEST_SUITE_P(Answers, NearMiss,
                         ::testing::Values(Miss{"LowerCase", "bob koňský"}, Miss{"UpperCase", "BOB KOŇSKÝ"},
                                           Miss{"CaronMissing", "Bob konský"}, Miss{"AcuteMissing", "Bob koňsky"},
                                           Miss{"LeadingSpace", " Bob koňský"}, Miss{"TrailingSpace", "Bob koňský "},
                                           Miss{"DoubleSpace", "Bob  koňský"}, Miss{"Shorter", "Bob koňsk"},
                                           Miss{"Longer", "Bob koňskýý"}, Miss{"Tab", "Bob\tkoňský"},
                                           Miss{"Newline", "Bob koňský\n"},
                                           // n + combining caron: looks the same, is not the same characters
                                           Miss{"Decomposed", "Bob kon\xCC\x8Csk\xC3\xBD"}),
                         [](const auto& info) { return std::string(info.param.label); });

// ShowSeedPictures fails: what was done before stays done, what comes after does not happen.
TEST_F(QuizRunTest, PictureFailureInInitQuiz)
{
    // The first ShowSeedPictures call throws. The pick list and the seeding happen before it,
    // while AskedCount, the history and the counter text are still untouched.
    view.failPicturesAtCall = 1;
    EXPECT_THROW(InitQuiz(run), SorvitaError);
    EXPECT_EQ(view.pickList.size(), 39u);
    EXPECT_EQ(random.seedings, 1);
    EXPECT_EQ(state, QuizState{}); // CurrentSeed 0, AskedCount still 0, no slot written
    EXPECT_EQ(view.counter, "");
}

TEST_F(QuizRunTest, PictureFailureInAdvanceToNextSeed)
{
    InitQuiz(run);
    // State, counter, caption, correction and inputs are all updated before the pictures fail, so
    // only the picture slots still show seed 0.
    view.failPicturesAtCall = 1;
    random.forced = {9};
    PressWrong();
    EXPECT_THROW(PressNext(), SorvitaError);
    EXPECT_EQ(state.CurrentSeed, 9);
    EXPECT_EQ(state.AskedSeeds[1], 9);
    EXPECT_EQ(state.AskedCount, 2);
    EXPECT_EQ(state.ErrorCount, 1);
    EXPECT_EQ(view.counter, "2. semínko");
    EXPECT_EQ(view.caption, "OK");
    EXPECT_FALSE(view.correctionVisible);
    EXPECT_TRUE(view.inputsEnabled);
    EXPECT_TRUE(view.picked.empty());
    EXPECT_EQ(view.shownSeed, 0); // the slots still show the previous seed

    // The run goes on with the new seed.
    PressRight();
    EXPECT_EQ(state.AskedCount, 3);
}

TEST_F(QuizRunTest, PictureFailureInFinishRun)
{
    // The score is shown and the state reset before the pictures of seed 0 throw. The counter,
    // correction and disabled inputs keep their values from the last seed.
    InitQuiz(run);
    PlayTo39(Never);
    PressWrong();
    view.failPicturesAtCall = 1;
    EXPECT_THROW(PressNext(), SorvitaError);
    EXPECT_EQ(view.results, (Log{"Začátečník: Skore: 1 / 39"}));
    EXPECT_EQ(view.caption, "OK");
    EXPECT_EQ(state, QuizState{}); // counters 0, history cleared, seed 0
    EXPECT_EQ(view.counter, "39. semínko");
    EXPECT_FALSE(view.inputsEnabled);
    EXPECT_TRUE(view.correctionVisible);
}

// The error text has a space on each side, and the score prefix depends on whether the mode is 0
// or nonzero.
TEST(QuizTexts, Composition)
{
    EXPECT_EQ(SeedCounterText(1), "1. semínko");
    EXPECT_EQ(SeedCounterText(39), "39. semínko");
    EXPECT_EQ(ErrorText(0, 1), " Chyb: 0/1 ");
    EXPECT_EQ(ErrorText(12, 38), " Chyb: 12/38 ");
    EXPECT_EQ(ScoreText(0, 2, 39), "Začátečník: Skore: 2 / 39");
    EXPECT_EQ(ScoreText(1, 0, 39), "Pokročilý: Skore: 0 / 39");
}

TEST(ClockSeededRandom, SeedsFromTheClockAndDrawsInRange)
{
    // A static is readable from lambdas that capture nothing, so both generators can read one
    // shared clock value.
    static std::uint32_t now = 0;
    ClockSeededRandom a([] { return now; });
    ClockSeededRandom b([] { return now; });
    // The value is set after construction but before SeedFromClock, so the clock is read at
    // seeding time, not when the generator is built.
    now = 43'200'123;
    a.SeedFromClock();
    b.SeedFromClock();
    std::vector<bool> seen(SeedCount);
    // With equal seeds both generators must give the same sequence, and every value must fall in
    // [0, 39). 2000 draws must also hit all 39 values.
    for (int i = 0; i < 2000; ++i) {
        const std::int32_t x = a.Draw(SeedCount);
        ASSERT_EQ(x, b.Draw(SeedCount)); // the same millisecond gives the same sequence
        ASSERT_GE(x, 0);
        ASSERT_LT(x, SeedCount);
        seen[static_cast<std::size_t>(x)] = true;
    }
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](bool s) { return s; }));
    EXPECT_LT(TimeOfDayMilliseconds(), 24u * 60 * 60 * 1000);
}

} // namespace
