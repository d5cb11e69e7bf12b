// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

// One answer as the run tested it.
struct GivenAnswer {
    std::int32_t position = 0; ///< the seed's place in the run, from 1 (the counter's number)
    std::int32_t seed = 0;
    std::string answer;            ///< the picked name, or the typed text untrimmed; empty when none
    bool right = false;            ///< equal to the seed's name
    std::uint8_t advancedMode = 0; ///< the run's mode, as in QuizState
    bool subset = false;           ///< a run over some seeds only, not the full run
};

// Where a run reports its answers as they are given, and the seeds as they
// come on view, for a record kept beyond the run. Nothing it does may stop
// the run: an implementation catches its own failures.
class AnswerLog {
public:
    virtual ~AnswerLog() = default;
    // The seed at this place of the run is now the current one.
    virtual void SeedShown(std::int32_t position, std::int32_t seed) = 0;
    // The press in phase "OK" that tested an answer.
    virtual void AnswerGiven(const GivenAnswer& answer) = 0;
    // The run has ended with its score; the next answer belongs to a new run.
    virtual void RunEnded() = 0;
};
