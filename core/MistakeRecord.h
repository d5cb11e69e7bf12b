// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One wrong answer of a run.
struct Mistake {
    std::int32_t position = 0; ///< the seed's place in the run, 1 to 39 (the counter's number)
    std::int32_t seed = 0;
    std::string answer; ///< as given: the picked name, or the typed text untrimmed; empty when none

    bool operator==(const Mistake&) const = default;
};

// A run that has ended: its score text and its wrong answers in run order.
struct FinishedRun {
    std::string score;
    std::vector<Mistake> mistakes;

    bool operator==(const FinishedRun&) const = default;
};

// The wrong answers of the run under way, kept beside the run's state, and
// those of the run that ended last. A run ends, and its state is cleared,
// before the start page can be used: the review reads the finished run.
class MistakeRecord {
public:
    void Record(Mistake mistake);
    // The run has ended with this score: what was recorded becomes the last
    // finished run, and the next run starts with none.
    void EndRun(std::string score);

    const std::vector<Mistake>& CurrentRun() const { return current_; }
    // Empty until a run has ended.
    const std::optional<FinishedRun>& LastFinishedRun() const { return lastFinished_; }

private:
    std::vector<Mistake> current_;
    std::optional<FinishedRun> lastFinished_;
};
