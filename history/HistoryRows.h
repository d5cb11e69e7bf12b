// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

// One answer as the history keeps it. Texts are UTF-8; times are UTC in
// ISO 8601 with milliseconds ("2026-12-13T05:20:01.250Z"), so they sort as text.
struct AnswerRow {
    std::string runId;      ///< the same for every answer of one run
    std::string runStarted; ///< when the run's first seed came on view
    std::string mode;       ///< ModeBeginner or ModeAdvanced
    std::string kind;       ///< KindFull or KindPractise
    std::int32_t position = 0;
    std::int32_t seed = 0;
    std::string answer; ///< the picked name or the typed text, untrimmed
    bool correct = false;
    std::int64_t millis = 0;   ///< from the seed on view to the answer
    std::string pictureFolder; ///< absolute path of the folder the pictures came from
    std::string answeredAt;

    bool operator==(const AnswerRow&) const = default;
};

inline constexpr const char* ModeBeginner = "beginner";
inline constexpr const char* ModeAdvanced = "advanced";
inline constexpr const char* KindFull = "full";
inline constexpr const char* KindPractise = "practise";
