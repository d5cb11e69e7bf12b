// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/SeedCatalogue.h"

class AnswerLog;
class MistakeRecord;
class QuizView;

inline constexpr std::int32_t AskedSeedsSlots = 1001;

// The run's phase: what the next press of the action button does. The
// button's caption shows it (PhaseCaption).
enum class QuizPhase : std::uint8_t {
    Answer,    ///< "OK": the answer is tested
    Next,      ///< "NEXT": a correction shows; the run moves on
    StartPage, ///< "Start page": the last seed's correction shows; the run ends
};

// The one record of the quiz run; all zero when the program starts.
struct QuizState {
    std::uint8_t AdvancedMode = 0; ///< 0 = beginner (picked answer), otherwise advanced (typed)
    std::int32_t CurrentSeed = 0;  ///< seed shown now; its name is the expected answer
    std::int32_t AskedCount = 0;   ///< seeds shown so far in this run, the current one included
    std::int32_t ErrorCount = 0;   ///< wrong answers counted so far in this run
    std::array<std::int32_t, AskedSeedsSlots> AskedSeeds{}; ///< seeds in the order shown
    QuizPhase Phase = QuizPhase::Answer;                    ///< the action button's caption says it

    bool operator==(const QuizState&) const = default;
};

// The action button's captions, one for each phase.
inline constexpr const char* CaptionOk = "OK";
inline constexpr const char* CaptionNext = "NEXT";
inline constexpr const char* CaptionStartPage = "Start page";
const char* PhaseCaption(QuizPhase phase);

// The random generator a run draws seeds from. The run seeds it from the clock
// exactly once in InitQuiz and once per AdvanceToNextSeed.
class QuizRandom {
public:
    virtual ~QuizRandom() = default;
    virtual void SeedFromClock() = 0;
    // A number drawn uniformly from 0..n-1.
    virtual std::int32_t Draw(std::int32_t n) = 0;
};

// Milliseconds since local midnight.
using ClockFunction = std::uint32_t (*)();
std::uint32_t TimeOfDayMilliseconds();

class ClockSeededRandom : public QuizRandom {
public:
    explicit ClockSeededRandom(ClockFunction clock = TimeOfDayMilliseconds) : clock_(clock) {}
    void SeedFromClock() override;
    std::int32_t Draw(std::int32_t n) override;

private:
    ClockFunction clock_;
    std::mt19937 engine_;
};

// The seeds of a run over part of the catalogue ("Procvičit chyby", a due
// run), kept beside the state. Empty while the full run is played.
struct RunSubset {
    std::vector<std::int32_t> seeds; ///< distinct seed numbers
    bool inGivenOrder = false;       ///< played in the order of seeds, not drawn at random
};

enum class SubsetOrder {
    Random,  ///< drawn at random, as "Procvičit chyby" plays them
    AsGiven, ///< in the order given: a due run, most forgotten first
};

// Everything a run acts on. The program passes the state it owns, its
// windows and a ClockSeededRandom; tests pass their own.
struct QuizRun {
    QuizState& state;
    QuizView& view;
    QuizRandom& random;
    // Where the run's wrong answers are recorded, beside the state; nullptr
    // records none.
    MistakeRecord* mistakes = nullptr;
    // The seeds of a subset run while one is played; nullptr or empty: the full run.
    RunSubset* subset = nullptr;
    // Where every answer is reported as it is given; nullptr reports none.
    AnswerLog* answers = nullptr;
};

// Fills the pick list, seeds the generator and presents seed 0. Run once, when
// the quiz window is created. Errors from the view pass through; what was done
// before them stays done.
void InitQuiz(const QuizRun& run);
// One press of the action button, in whatever phase.
void ActionPressed(const QuizRun& run);

// A run over the given seeds only, instead of the run now prepared: the
// seeds in random order or in the order given, counted from 1, ending with
// the score over their number; the run after it is the full run again. Seeds
// out of range and repeats are left out; with none left, nothing changes and
// it returns false.
bool StartSubsetRun(const QuizRun& run, const std::vector<std::int32_t>& seeds,
                    SubsetOrder order = SubsetOrder::Random);
// The number of seeds of the run under way: 39, or the subset's size.
std::int32_t RunLength(const QuizRun& run);

// The steps the entry points are made of.
void PresentFirstSeed(const QuizRun& run);
void AdvanceToNextSeed(const QuizRun& run);
std::int32_t DrawUnaskedSeed(const QuizRun& run);
void FinishRun(const QuizRun& run, std::int32_t errors);

// The texts a run shows.
std::string SeedCounterText(std::int32_t askedCount);
std::string ErrorText(std::int32_t errors, std::int32_t askedCount);
std::string ScoreText(std::uint8_t advancedMode, std::int32_t errors, std::int32_t askedCount);
