// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/QuizRun.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <utility>

#include "core/AnswerLog.h"
#include "core/MistakeRecord.h"
#include "core/QuizView.h"

std::uint32_t TimeOfDayMilliseconds()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    // The second of the day comes from local time, and the milliseconds from the epoch count. For
    // 13:05:07.250 this gives (13*60+5)*60+7 = 47107 s, so the result is 47107250.
    const std::int64_t secondOfDay = (local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec;
    const std::int64_t millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    return static_cast<std::uint32_t>(secondOfDay * 1000 + millis);
}

void ClockSeededRandom::SeedFromClock()
{
    // The engine is reseeded from the clock value, so two seedings within the same millisecond
    // give the same sequence of draws.
    engine_.seed(clock_());
}

std::int32_t ClockSeededRandom::Draw(std::int32_t n)
{
    // The bounds are inclusive, so n = 39 draws from 0 to 38.
    return std::uniform_int_distribution<std::int32_t>(0, n - 1)(engine_);
}

const char* PhaseCaption(QuizPhase phase)
{
    // Answer leaves the switch and gets "OK".
    switch (phase) {
    case QuizPhase::Next:
        return CaptionNext;
    case QuizPhase::StartPage:
        return CaptionStartPage;
    case QuizPhase::Answer:
        break;
    }
    return CaptionOk;
}

std::string SeedCounterText(std::int32_t askedCount)
{
    return std::to_string(askedCount) + ". semínko";
}

std::string ErrorText(std::int32_t errors, std::int32_t askedCount)
{
    // Spaces are put before and after, as in " Chyb: 2/5 ".
    return " Chyb: " + std::to_string(errors) + "/" + std::to_string(askedCount) + " ";
}

std::string ScoreText(std::uint8_t advancedMode, std::int32_t errors, std::int32_t askedCount)
{
    const char* prefix = advancedMode == 0 ? "Začátečník: Skore: " : "Pokročilý: Skore: ";
    // The result reads, for example, "Začátečník: Skore: 3 / 39".
    return prefix + std::to_string(errors) + " / " + std::to_string(askedCount);
}

void InitQuiz(const QuizRun& run)
{
    // PickListHigh is an inclusive bound, so PickListHigh + 1 names are appended to whatever the
    // list already holds.
    for (std::int32_t i = 0; i <= PickListHigh; ++i)
        run.view.AddPickListItem(std::string(PickList[static_cast<std::size_t>(i)]));
    run.random.SeedFromClock();
    PresentFirstSeed(run);
}

void PresentFirstSeed(const QuizRun& run)
{
    QuizState& s = run.state;
    // The first seed of a run is always seed 0; it is not drawn.
    s.CurrentSeed = 0;
    run.view.ShowSeedPictures(s.CurrentSeed);
    // Callers reach this with AskedCount 0, so seed 0 goes into slot 0 and the count is then set
    // to 1.
    s.AskedSeeds[static_cast<std::size_t>(s.AskedCount)] = s.CurrentSeed;
    s.AskedCount = 1;
    run.view.SetSeedCounterText(SeedCounterText(s.AskedCount));
    if (run.answers)
        run.answers->SeedShown(s.AskedCount, s.CurrentSeed);
}

namespace {

bool SubsetActive(const QuizRun& run)
{
    // A subset with no seeds counts as the full run.
    return run.subset && !run.subset->seeds.empty();
}

// The phase is the state's; the button's caption follows it at once.
void EnterPhase(const QuizRun& run, QuizPhase phase)
{
    run.state.Phase = phase;
    run.view.SetActionCaption(PhaseCaption(phase));
}

} // namespace

std::int32_t RunLength(const QuizRun& run)
{
    return SubsetActive(run) ? static_cast<std::int32_t>(run.subset->seeds.size()) : SeedCount;
}

bool StartSubsetRun(const QuizRun& run, const std::vector<std::int32_t>& seeds, SubsetOrder order)
{
    // Without a RunSubset to hold the seeds, the run now prepared is left untouched.
    if (!run.subset)
        return false;
    std::vector<std::int32_t> chosen;
    for (const std::int32_t seed : seeds) {
        // Seeds out of range and repeats are dropped, and the first occurrence is kept. Taking
        // SeedCount as 39, {5, -1, 5, 99, 2} becomes {5, 2}.
        if (seed >= 0 && seed < SeedCount && std::find(chosen.begin(), chosen.end(), seed) == chosen.end())
            chosen.push_back(seed);
    }
    if (chosen.empty())
        return false;
    QuizState& s = run.state;
    run.subset->seeds = std::move(chosen);
    run.subset->inGivenOrder = order == SubsetOrder::AsGiven;
    // The counts are reset so that AdvanceToNextSeed writes slot 0 and counts from 1. Setting the
    // phase is left to AdvanceToNextSeed.
    s.AskedCount = 0;
    s.ErrorCount = 0;
    s.AskedSeeds.fill(0);
    // From no seed asked, the next seed is the subset's first.
    AdvanceToNextSeed(run);
    return true;
}

namespace {

// The answer as the user gave it: picked in the beginner mode, typed otherwise.
void RecordMistake(const QuizRun& run)
{
    if (!run.mistakes)
        return;
    const QuizState& s = run.state;
    run.mistakes->Record(
        {s.AskedCount, s.CurrentSeed, s.AdvancedMode == 0 ? run.view.PickedName() : run.view.TypedName()});
}

// A press in phase "OK" tests an answer; one in "NEXT" only moves on.
void LogAnswer(const QuizRun& run, bool right)
{
    if (!run.answers)
        return;
    const QuizState& s = run.state;
    run.answers->AnswerGiven({s.AskedCount, s.CurrentSeed,
                              s.AdvancedMode == 0 ? run.view.PickedName() : run.view.TypedName(), right, s.AdvancedMode,
                              SubsetActive(run)});
}

} // namespace

void ActionPressed(const QuizRun& run)
{
    QuizState& s = run.state;
    QuizView& view = run.view;

    // The inputs are still disabled from the press that entered this phase.
    if (s.Phase == QuizPhase::StartPage) {
        // A wrong last answer was only shown in the error text and never added to ErrorCount, so
        // it is added to the score here.
        FinishRun(run, s.ErrorCount + 1);
        return;
    }

    view.SetAnswerInputsEnabled(false);

    const std::string_view expected = SeedNames[static_cast<std::size_t>(s.CurrentSeed)];
    // Both inputs are tested whatever the mode: the hidden one is always empty.
    const bool right = view.PickedName() == expected || view.TypedName() == expected;
    // In the NEXT phase the press is not an answer. It is not logged, and it always moves on,
    // whatever the inputs still hold.
    const bool moveOn = s.Phase == QuizPhase::Next;
    const bool accepted = right || moveOn;
    if (!moveOn)
        LogAnswer(run, right);

    // This is the last seed of the run. Here a wrong answer is not counted yet: the button turns
    // to "Start page", and the next press adds it.
    if (s.AskedCount == RunLength(run)) {
        if (accepted) {
            FinishRun(run, s.ErrorCount);
        } else {
            RecordMistake(run);
            // The last error is carried by this text and by the score at the next press.
            view.ShowCorrection(std::string(expected), ErrorText(s.ErrorCount + 1, s.AskedCount));
            EnterPhase(run, QuizPhase::StartPage);
        }
        return;
    }

    if (accepted) {
        AdvanceToNextSeed(run);
    } else {
        RecordMistake(run);
        // The count goes up before the text is built, so it includes this error. One earlier error
        // at the fifth seed shows " Chyb: 2/5 ".
        ++s.ErrorCount;
        view.ShowCorrection(std::string(expected), ErrorText(s.ErrorCount, s.AskedCount));
        EnterPhase(run, QuizPhase::Next);
        view.SetAnswerInputsEnabled(false);
    }
}

void AdvanceToNextSeed(const QuizRun& run)
{
    QuizState& s = run.state;
    // The inputs are reset and the correction hidden before the new seed is shown, so the answer
    // box starts empty for it.
    run.view.SetAnswerInputsEnabled(true);
    run.view.ClearAnswerInputs();
    EnterPhase(run, QuizPhase::Answer);
    run.view.HideCorrection();
    // The generator is reseeded from the clock on every advance, so each draw depends on the time
    // of day.
    run.random.SeedFromClock();
    s.CurrentSeed = DrawUnaskedSeed(run);
    // The seed goes into slot AskedCount, and the count then grows so that it includes the current
    // seed.
    s.AskedSeeds[static_cast<std::size_t>(s.AskedCount)] = s.CurrentSeed;
    ++s.AskedCount;
    run.view.SetSeedCounterText(SeedCounterText(s.AskedCount));
    if (run.answers)
        run.answers->SeedShown(s.AskedCount, s.CurrentSeed);
    run.view.ShowSeedPictures(s.CurrentSeed);
}

std::int32_t DrawUnaskedSeed(const QuizRun& run)
{
    const QuizState& s = run.state;
    const bool subset = SubsetActive(run);
    if (subset && run.subset->inGivenOrder)
        return run.subset->seeds[static_cast<std::size_t>(s.AskedCount)];
    // Seeds are redrawn until one is not among the first AskedCount slots. This returns only while
    // some seed of the run has not been asked, which holds while AskedCount is below RunLength.
    for (;;) {
        const std::int32_t candidate = subset
            ? run.subset->seeds[static_cast<std::size_t>(run.random.Draw(RunLength(run)))]
            : run.random.Draw(SeedCount);
        bool asked = false;
        // Only the first AskedCount slots are checked, so the zeros left by fill do not mark seed
        // 0 as asked.
        for (std::int32_t i = 0; i < s.AskedCount && !asked; ++i)
            asked = s.AskedSeeds[static_cast<std::size_t>(i)] == candidate;
        if (!asked)
            return candidate;
    }
}

void FinishRun(const QuizRun& run, std::int32_t errors)
{
    QuizState& s = run.state;
    // The score takes errors from the caller, not ErrorCount: the "Start page" press passes
    // ErrorCount + 1.
    const std::string score = ScoreText(s.AdvancedMode, errors, s.AskedCount);
    run.view.ShowResults(score);
    // The button goes back to "OK" for the first seed of the next run.
    EnterPhase(run, QuizPhase::Answer);
    // The review on the start page reads the run that ends here.
    if (run.mistakes)
        run.mistakes->EndRun(score);
    if (run.answers)
        run.answers->RunEnded();
    // The run after a subset run is the full run again.
    if (run.subset)
        run.subset->seeds.clear();
    // The counts are reset before PresentFirstSeed, which writes into slot AskedCount and expects
    // it to be 0.
    s.AskedCount = 0;
    s.ErrorCount = 0;
    s.AskedSeeds.fill(0);
    PresentFirstSeed(run);
    // The correction and inputs are reset after seed 0 is shown, leaving the next run ready for an
    // answer.
    run.view.HideCorrection();
    run.view.ClearAnswerInputs();
    run.view.SetAnswerInputsEnabled(true);
}
