// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

// How a piece of a given answer stands against the name it should equal.
enum class Mark {
    Same,    ///< as in the name
    Changed, ///< a letter in place of the name's letter there: another letter, its case or its diacritic
    Extra,   ///< a letter or space that the name does not have there
    Missing, ///< a letter or space of the name that the answer lacks there
};

struct MarkedSegment {
    Mark mark = Mark::Same;
    std::string given;    ///< the answer's text of the piece; empty for Missing
    std::string expected; ///< the name's text of the piece; empty for Extra

    bool operator==(const MarkedSegment&) const = default;
};

// The letters of a UTF-8 text as a reader sees them: each code point with the
// combining marks that follow it ("n" + U+030C is one letter, as "ň" is). A
// byte that does not belong to a well-formed UTF-8 sequence is a letter of
// its own.
std::vector<std::string> SplitLetters(std::string_view text);

// The given answer against the expected name, letter by letter, in the
// answer's order; where the name has letters that the answer lacks, a Missing
// piece stands at that place. A run of equal letters is one Same piece; every
// other piece is one letter. Letters are equal only when their bytes are: a
// decomposed "ň" is Changed against the name's "ň", as the quiz's exact
// comparison has it. The pieces are the cheapest alignment of the two texts,
// where a letter that differs only in case or diacritic costs less than
// another letter, so "Oves pluchaty" reads as one changed letter.
// Concatenating the given texts of the pieces gives the answer back.
std::vector<MarkedSegment> MarkDifferences(std::string_view expected, std::string_view given);
