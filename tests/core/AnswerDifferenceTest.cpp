// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The marks the review puts on an answer: which letters differ from the name,
// which are extra and where letters are missing.
#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/AnswerDifference.h"

namespace {

using Segments = std::vector<MarkedSegment>;

// The four helpers build the segments the tables expect. Same puts the text on both sides, and
// Extra and Missing leave the unused side as `{}`, so joining one side of any row gives back one
// input.
MarkedSegment Same(const std::string& text)
{
    return {Mark::Same, text, text};
}
MarkedSegment Changed(const std::string& given, const std::string& expected)
{
    return {Mark::Changed, given, expected};
}
MarkedSegment Extra(const std::string& given)
{
    return {Mark::Extra, given, {}};
}
MarkedSegment Missing(const std::string& expected)
{
    return {Mark::Missing, {}, expected};
}

// One table row: a label that becomes the test name, the expected name, the answer given, and the
// exact segments MarkDifferences must return, in order.
struct DifferenceCase {
    const char* what;
    std::string expected;
    std::string given;
    Segments segments;
};

// Equal letters in a row merge into one Same segment, such as "Oves pluchat". Changed, Extra and
// Missing come one letter each: "shorter" ends in three Missing, and "wholly different" gives
// three Changed. A lost diacritic or a different case counts as a Changed letter. In "doubled
// space" the second space is the Extra one.
const DifferenceCase DifferenceCases[] = {
    {"equal", "Oves pluchatý", "Oves pluchatý", {Same("Oves pluchatý")}},
    {"diacritic left out", "Oves pluchatý", "Oves pluchaty", {Same("Oves pluchat"), Changed("y", "ý")}},
    {"two diacritics left out",
     "Bob koňský",
     "Bob konsky",
     {Same("Bob ko"), Changed("n", "ň"), Same("sk"), Changed("y", "ý")}},
    {"wrong diacritic", "Řepka olejná", "Řepka olejňá", {Same("Řepka olej"), Changed("ň", "n"), Same("á")}},
    {"case", "Oves pluchatý", "oves Pluchatý", {Changed("o", "O"), Same("ves "), Changed("P", "p"), Same("luchatý")}},
    {"doubled space", "Oves pluchatý", "Oves  pluchatý", {Same("Oves "), Extra(" "), Same("pluchatý")}},
    {"space left out", "Oves pluchatý", "Ovespluchatý", {Same("Oves"), Missing(" "), Same("pluchatý")}},
    {"leading and trailing space", "Len", " Len ", {Extra(" "), Same("Len"), Extra(" ")}},
    {"shorter", "Oves pluchatý", "Oves pluch", {Same("Oves pluch"), Missing("a"), Missing("t"), Missing("ý")}},
    {"longer", "Oves", "Oves nahý", {Same("Oves"), Extra(" "), Extra("n"), Extra("a"), Extra("h"), Extra("ý")}},
    {"letter left out inside", "Lupina", "Lupna", {Same("Lup"), Missing("i"), Same("na")}},
    {"wholly different", "Len", "Mák", {Changed("M", "L"), Changed("á", "e"), Changed("k", "n")}},
    {"empty answer", "Len", "", {Missing("L"), Missing("e"), Missing("n")}},
    {"both empty", "", "", {}},
    // Letters of several code points are whole letters: a decomposed "ň"
    // looks like the name's, but the comparison is exact.
    {"decomposed letter", "Bob koňský", "Bob kon\u030Cský", {Same("Bob ko"), Changed("n\u030C", "ň"), Same("ský")}},
    {"decomposed letters equal", "Bob kon\u030Cský", "Bob kon\u030Cský", {Same("Bob kon\u030Cský")}},
    {"decomposed letter left out", "Bob kon\u030Cský", "Bob koský", {Same("Bob ko"), Missing("n\u030C"), Same("ský")}},
    {"a byte that is not UTF-8", "Len", "Le\xFFn", {Same("Le"), Extra("\xFF"), Same("n")}},
};

// No fixture state of its own; each run gets one row of DifferenceCases through GetParam.
class Differences : public ::testing::TestWithParam<DifferenceCase> {};

TEST_P(Differences, MarkTheAnswer)
{
    const DifferenceCase& c = GetParam();
    // The expected name comes first and the answer second. Swapping them would turn every Extra
    // into Missing and swap the sides of each Changed.
    const Segments segments = MarkDifferences(c.expected, c.given);
    EXPECT_EQ(segments, c.segments);
    // Both texts come back whole from the pieces.
    std::string given;
    std::string expected;
    for (const MarkedSegment& s : segments) {
        given += s.given;
        expected += s.expected;
    }
    EXPECT_EQ(given, c.given);
    EXPECT_EQ(expected, c.expected);
}

// Test names may hold only ASCII letters and digits, so every other byte is dropped. "diacritic
// left out" becomes "diacriticleftout". The cast to unsigned char keeps isalnum defined for the
// bytes of Czech letters, which are above 127.
INSTANTIATE_TEST_SUITE_P(Table, Differences, ::testing::ValuesIn(DifferenceCases), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.what; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p)))
            name += *p;
    return name;
});

// A text and the letters SplitLetters must cut it into.
struct LettersCase {
    const char* what;
    std::string text;
    std::vector<std::string> letters;
};

// Combining marks and a zero-width joiner keep a letter together. A mark at the start stands
// alone. Each byte that is not valid UTF-8 becomes a letter of its own: the cut sequence, both
// bytes of the overlong form and all three bytes of the surrogate.
const LettersCase LettersCases[] = {
    {"ascii", "Len", {"L", "e", "n"}},
    {"precomposed", "ňý", {"ň", "ý"}},
    {"combining marks join the letter before", "n\u030Ce\u0301\u0323x", {"n\u030C", "e\u0301\u0323", "x"}},
    {"a mark with nothing before it stands alone", "\u030Cn", {"\u030C", "n"}},
    {"joined signs", "a\u200Db c", {"a\u200Db", " ", "c"}},
    {"cut sequence", "a\xC5", {"a", "\xC5"}},
    {"overlong form", "\xC0\xAF", {"\xC0", "\xAF"}},
    {"surrogate", "\xED\xA0\x80", {"\xED", "\xA0", "\x80"}},
};

TEST(SplitLetters, ByWhatAReaderSees)
{
    // A plain loop rather than a parameterized suite, so `<< c.what` is what names a failing row.
    for (const LettersCase& c : LettersCases)
        EXPECT_EQ(SplitLetters(c.text), c.letters) << c.what;
}

// An answer pasted far beyond any name is still marked, place by place.
TEST(MarkDifferences, AnAnswerOfAnyLengthIsMarked)
{
    // A valid answer followed by 100 000 extra letters.
    const std::string given = "Oves pluchaty" + std::string(100'000, 'x');
    const std::vector<MarkedSegment> segments = MarkDifferences("Oves pluchatý", given);
    // Expected count: one merged Same, one Changed for the final letter, then one Extra for each
    // 'x'. ASSERT stops the test before indexing a shorter vector.
    ASSERT_EQ(segments.size(), 2u + 100'000u);
    EXPECT_EQ(segments[0], Same("Oves pluchat"));
    EXPECT_EQ(segments[1], Changed("y", "ý"));
    EXPECT_EQ(segments.back(), Extra("x"));
}

} // namespace
