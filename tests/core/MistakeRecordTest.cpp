// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The record of a run's wrong answers: filled by the presses that are not
// accepted, with the answer exactly as given, and handed over as the last
// finished run where the run's state is cleared.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/MistakeRecord.h"
#include "core/QuizRun.h"
#include "core/SeedCatalogue.h"
#include "tests/core/RecordingView.h"

namespace {

class MistakeRecordTest : public ::testing::Test {
protected:
    QuizState state;
    RecordingView view;
    ScriptedRandom random;
    MistakeRecord record;
    QuizRun run{state, view, random, &record};

    std::string Name(std::int32_t seed) const { return std::string(SeedNames[static_cast<std::size_t>(seed)]); }

    // One press with the answer in the input of the mode; a wrong one is passed by NEXT.
    void Press(const std::string& answer)
    {
        (state.AdvancedMode == 0 ? view.picked : view.typed) = answer;
        ActionPressed(run);
        if (view.caption == CaptionNext)
            ActionPressed(run);
    }
    void PressRight() { Press(Name(state.CurrentSeed)); }
};

TEST_F(MistakeRecordTest, NearMissesAreKeptAsTypedInRunOrder)
{
    state.AdvancedMode = 1;
    InitQuiz(run);
    Press("Bob konsky"); // seed 0
    PressRight();
    const std::int32_t third = state.CurrentSeed;
    const std::string doubledSpace = Name(third).insert(Name(third).find(' ') + 1, " ");
    Press(doubledSpace);
    const std::int32_t fourth = state.CurrentSeed;
    Press(" " + Name(fourth)); // a leading space
    const std::int32_t fifth = state.CurrentSeed;
    Press(""); // nothing typed

    EXPECT_EQ(record.CurrentRun(),
              (std::vector<Mistake>{
                  {1, 0, "Bob konsky"},
                  {3, third, doubledSpace},
                  {4, fourth, " " + Name(fourth)},
                  {5, fifth, ""},
              }));
    EXPECT_FALSE(record.LastFinishedRun()) << "no run has ended yet";
}

TEST_F(MistakeRecordTest, TheBeginnersPickIsTheAnswerGiven)
{
    InitQuiz(run);
    Press("Lupina");
    PressRight();
    const std::int32_t seed = state.CurrentSeed;
    Press(""); // nothing picked
    EXPECT_EQ(record.CurrentRun(), (std::vector<Mistake>{{1, 0, "Lupina"}, {3, seed, ""}}));
}

// The run's state is cleared before the start page shows: the record of the
// run that ended is kept for it, and the next run starts with none.
TEST_F(MistakeRecordTest, TheEndOfARunKeepsItsMistakesWithTheScore)
{
    state.AdvancedMode = 1;
    InitQuiz(run);
    Press("Bob konsky");
    while (state.AskedCount < SeedCount)
        PressRight();
    const std::int32_t last = state.CurrentSeed;
    Press("x"); // the 39th: corrected, then "Start page" ends the run
    ASSERT_EQ(view.caption, CaptionStartPage);
    ActionPressed(run);

    ASSERT_TRUE(record.LastFinishedRun());
    EXPECT_EQ(*record.LastFinishedRun(),
              (FinishedRun{"Pokročilý: Skore: 2 / 39", {{1, 0, "Bob konsky"}, {SeedCount, last, "x"}}}));
    EXPECT_EQ(record.LastFinishedRun()->score, view.results.back());
    EXPECT_TRUE(record.CurrentRun().empty());

    // The next run records afresh; the finished one stays until it ends.
    Press("y");
    EXPECT_EQ(record.CurrentRun(), (std::vector<Mistake>{{1, 0, "y"}}));
    EXPECT_EQ(record.LastFinishedRun()->mistakes.size(), 2u);
}

TEST_F(MistakeRecordTest, ARunWithoutErrorsEndsWithAnEmptyRecord)
{
    InitQuiz(run);
    while (view.results.empty())
        PressRight();
    ASSERT_TRUE(record.LastFinishedRun());
    EXPECT_EQ(*record.LastFinishedRun(), (FinishedRun{"Začátečník: Skore: 0 / 39", {}}));
}

// Recording reads the answer and nothing more: a run with a record and one
// without make the same calls on the view and end in the same state.
TEST_F(MistakeRecordTest, RecordingLeavesTheRunAsItWas)
{
    QuizState plainState;
    RecordingView plainView;
    ScriptedRandom plainRandom;
    QuizRun plain{plainState, plainView, plainRandom};
    for (auto [r, v] : {std::pair{&run, &view}, std::pair{&plain, &plainView}}) {
        r->state.AdvancedMode = 1;
        InitQuiz(*r);
        for (int press = 0; v->results.empty(); ++press) {
            v->typed = press % 3 == 0 ? "?" : Name(r->state.CurrentSeed);
            ActionPressed(*r);
        }
    }
    EXPECT_EQ(view.log, plainView.log);
    EXPECT_EQ(state, plainState);
    // As many as the score counts.
    const std::size_t errors = record.LastFinishedRun()->mistakes.size();
    EXPECT_GT(errors, 0u);
    EXPECT_EQ(view.results.back(), "Pokročilý: Skore: " + std::to_string(errors) + " / 39");
}

} // namespace
