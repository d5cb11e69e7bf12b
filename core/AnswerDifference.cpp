// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/AnswerDifference.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace {

constexpr char32_t NotUtf8 = 0xFFFFFFFF;
constexpr char32_t ZeroWidthJoiner = 0x200D;

struct CodePoint {
    char32_t value;
    std::size_t length;
};

// The code point at `at`, or NotUtf8 with length 1 for a byte that does not
// start a well-formed sequence (overlong forms and surrogates included).
CodePoint DecodeAt(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t length = 0;
    char32_t value = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, least = 0x10000;
    } else {
        return {NotUtf8, 1};
    }
    if (at + length > text.size())
        return {NotUtf8, 1};
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80)
            return {NotUtf8, 1};
        value = (value << 6) | (next & 0x3F);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return {NotUtf8, 1};
    return {value, length};
}

// Marks drawn over the letter before them, and the joiners of composed signs.
bool JoinsPrevious(char32_t c)
{
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF)
        || (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F) || (c >= 0xFE00 && c <= 0xFE0F)
        || c == ZeroWidthJoiner;
}

// Latin letters with a diacritic, Czech and Slovak ones first, and their bare letter.
struct Accented {
    char32_t letter;
    char base;
};
constexpr std::array<Accented, 50> AccentedLetters = {{
    {U'á', 'a'}, {U'ä', 'a'}, {U'č', 'c'}, {U'ď', 'd'}, {U'é', 'e'}, {U'ě', 'e'}, {U'í', 'i'}, {U'ĺ', 'l'}, {U'ľ', 'l'},
    {U'ň', 'n'}, {U'ó', 'o'}, {U'ô', 'o'}, {U'ŕ', 'r'}, {U'ř', 'r'}, {U'š', 's'}, {U'ť', 't'}, {U'ú', 'u'}, {U'ů', 'u'},
    {U'ý', 'y'}, {U'ž', 'z'}, {U'Á', 'a'}, {U'Ä', 'a'}, {U'Č', 'c'}, {U'Ď', 'd'}, {U'É', 'e'}, {U'Ě', 'e'}, {U'Í', 'i'},
    {U'Ĺ', 'l'}, {U'Ľ', 'l'}, {U'Ň', 'n'}, {U'Ó', 'o'}, {U'Ô', 'o'}, {U'Ŕ', 'r'}, {U'Ř', 'r'}, {U'Š', 's'}, {U'Ť', 't'},
    {U'Ú', 'u'}, {U'Ů', 'u'}, {U'Ý', 'y'}, {U'Ž', 'z'}, {U'à', 'a'}, {U'â', 'a'}, {U'ç', 'c'}, {U'è', 'e'}, {U'ë', 'e'},
    {U'î', 'i'}, {U'ö', 'o'}, {U'ü', 'u'}, {U'ù', 'u'}, {U'ÿ', 'y'},
}};

// The letter without case or diacritic: "Ň", "ň" and "n" + U+030C all give
// "n". Anything else is itself.
char32_t BareLetter(const std::string& letter)
{
    const char32_t first = DecodeAt(letter, 0).value;
    if (first >= U'A' && first <= U'Z')
        return first - U'A' + U'a';
    for (const Accented& accented : AccentedLetters) {
        if (accented.letter == first)
            return static_cast<char32_t>(accented.base);
    }
    return first;
}

// Alignment costs: a letter left out or put in costs as much as another letter.
constexpr int CostOther = 2;
constexpr int CostSimilar = 1;
constexpr int CostGap = 2;

// Beyond this many cells the texts are compared place by place: no quiz
// answer comes near it, and the alignment's table stays small.
constexpr std::size_t MaxAlignmentCells = 1'000'000;

int Substitution(const std::string& given, const std::string& expected)
{
    if (given == expected)
        return 0;
    return BareLetter(given) == BareLetter(expected) ? CostSimilar : CostOther;
}

void Append(std::vector<MarkedSegment>& out, Mark mark, const std::string& given, const std::string& expected)
{
    if (mark == Mark::Same && !out.empty() && out.back().mark == Mark::Same) {
        out.back().given += given;
        out.back().expected += expected;
        return;
    }
    out.push_back({mark, given, expected});
}

void AppendPair(std::vector<MarkedSegment>& out, const std::string& given, const std::string& expected)
{
    Append(out, given == expected ? Mark::Same : Mark::Changed, given, expected);
}

std::vector<MarkedSegment> PlaceByPlace(const std::vector<std::string>& name, const std::vector<std::string>& answer)
{
    std::vector<MarkedSegment> out;
    const std::size_t common = std::min(name.size(), answer.size());
    for (std::size_t i = 0; i < common; ++i)
        AppendPair(out, answer[i], name[i]);
    for (std::size_t i = common; i < answer.size(); ++i)
        Append(out, Mark::Extra, answer[i], {});
    for (std::size_t j = common; j < name.size(); ++j)
        Append(out, Mark::Missing, {}, name[j]);
    return out;
}

} // namespace

std::vector<std::string> SplitLetters(std::string_view text)
{
    std::vector<std::string> letters;
    bool afterJoiner = false;
    for (std::size_t at = 0; at < text.size();) {
        const CodePoint c = DecodeAt(text, at);
        const std::string_view bytes = text.substr(at, c.length);
        const bool joins = c.value != NotUtf8 && (JoinsPrevious(c.value) || afterJoiner);
        if (joins && !letters.empty())
            letters.back() += bytes;
        else
            letters.emplace_back(bytes);
        afterJoiner = c.value == ZeroWidthJoiner;
        at += c.length;
    }
    return letters;
}

std::vector<MarkedSegment> MarkDifferences(std::string_view expected, std::string_view given)
{
    const std::vector<std::string> name = SplitLetters(expected);
    const std::vector<std::string> answer = SplitLetters(given);
    const std::size_t n = answer.size();
    const std::size_t m = name.size();
    if ((n + 1) * (m + 1) > MaxAlignmentCells)
        return PlaceByPlace(name, answer);

    // cost[i][j]: the cheapest alignment of answer[i..] with name[j..].
    const std::size_t width = m + 1;
    std::vector<int> cost((n + 1) * width);
    auto at = [&](std::size_t i, std::size_t j) -> int& { return cost[i * width + j]; };
    for (std::size_t i = n + 1; i-- > 0;) {
        for (std::size_t j = m + 1; j-- > 0;) {
            if (i == n || j == m) {
                at(i, j) = CostGap * static_cast<int>((n - i) + (m - j));
                continue;
            }
            at(i, j) = std::min(
                {Substitution(answer[i], name[j]) + at(i + 1, j + 1), CostGap + at(i + 1, j), CostGap + at(i, j + 1)});
        }
    }

    // From the front, a pair of letters before a gap: equal letters line up first.
    std::vector<MarkedSegment> out;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && at(i, j) == Substitution(answer[i], name[j]) + at(i + 1, j + 1)) {
            AppendPair(out, answer[i], name[j]);
            ++i, ++j;
        } else if (i < n && at(i, j) == CostGap + at(i + 1, j)) {
            Append(out, Mark::Extra, answer[i], {});
            ++i;
        } else {
            Append(out, Mark::Missing, {}, name[j]);
            ++j;
        }
    }
    return out;
}
