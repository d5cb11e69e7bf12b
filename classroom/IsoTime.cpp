// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "classroom/IsoTime.h"

#include <cstdio>

namespace {

constexpr std::int64_t MillisPerDay = 86'400'000;

// Days since 1970-01-01 of a date in the proleptic Gregorian calendar
// (Howard Hinnant's days_from_civil).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // Years are counted from March, so February's leap day ends the year and January and February
    // belong to the year before. E.g. 1970-01-01: y becomes 1969, era 4, yoe 369, doy 306, doe
    // 135080, and 4·146097 + 135080 − 719468 = 0.
    y -= m <= 2 ? 1 : 0;
    // Rounds toward minus infinity for negative years, where plain division would round toward
    // zero.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// `count` digits at `at` as a number, or -1.
int Digits(std::string_view text, std::size_t at, std::size_t count)
{
    // Text too short for the digits gives -1 rather than reading past its end.
    if (at + count > text.size())
        return -1;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

bool LeapYear(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m)
{
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // m must be 1 to 12; ParseIsoTime checks the month before it calls this.
    return m == 2 && LeapYear(y) ? 29 : days[m - 1];
}

// The zone after the seconds: nothing or "Z" (UTC) or "+hh:mm"/"-hh:mm";
// its offset in milliseconds, or nothing when it is not one.
std::optional<std::int64_t> ZoneOffset(std::string_view zone)
{
    // An empty zone counts as UTC.
    if (zone.empty() || zone == "Z")
        return 0;
    // Only the form with a colon is taken: "+0100" or "+01" gives nothing.
    if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || zone[3] != ':')
        return std::nullopt;
    const int hours = Digits(zone, 1, 2);
    const int minutes = Digits(zone, 4, 2);
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59)
        return std::nullopt;
    // E.g. "+01:30" gives 90 minutes, 5,400,000 ms.
    const std::int64_t offset = (hours * 60 + minutes) * std::int64_t{60'000};
    return zone[0] == '+' ? offset : -offset;
}

} // namespace

std::optional<std::int64_t> ParseIsoTime(std::string_view text)
{
    // The fixed places are checked first, so every index below 19 used later lies inside the text;
    // a T or a space may separate date and time.
    if (text.size() < 19 || text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != ' ') || text[13] != ':'
        || text[16] != ':')
        return std::nullopt;
    const int y = Digits(text, 0, 4);
    const int mo = Digits(text, 5, 2);
    const int d = Digits(text, 8, 2);
    const int h = Digits(text, 11, 2);
    const int mi = Digits(text, 14, 2);
    const int s = Digits(text, 17, 2);
    // Seconds may be 60, a leap second, which then counts the same as second 0 of the next minute.
    if (y < 0 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0
        || s > 60)
        return std::nullopt;
    std::size_t at = 19;
    int ms = 0;
    if (at < text.size() && text[at] == '.') {
        // Milliseconds; further digits are cut off.
        std::size_t end = at + 1;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9')
            ++end;
        if (end == at + 1)
            return std::nullopt;
        // Pads or cuts to three digits: ".5" gives 500, ".25" gives 250, ".123456" gives 123.
        for (std::size_t i = 0; i < 3; ++i)
            ms = ms * 10 + (at + 1 + i < end ? text[at + 1 + i] - '0' : 0);
        at = end;
    }
    const std::optional<std::int64_t> offset = ZoneOffset(text.substr(at));
    if (!offset)
        return std::nullopt;
    const std::int64_t day = DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
    // Subtracting the offset moves local time to UTC: 10:00+01:00 becomes 09:00Z.
    return day * MillisPerDay + ((h * 60 + mi) * 60 + s) * std::int64_t{1000} + ms - *offset;
}

std::string IsoTimeText(std::int64_t millis)
{
    // civil_from_days, the inverse of the above.
    std::int64_t days = millis / MillisPerDay;
    // Division truncates toward zero, so before 1970 the remainder is negative; it is moved into a
    // whole day and the day one back. E.g. −1 ms gives days −1, rest 86,399,999, that is
    // 1969-12-31T23:59:59.999Z.
    std::int64_t rest = millis % MillisPerDay;
    if (rest < 0) {
        rest += MillisPerDay;
        --days;
    }
    const std::int64_t z = days + 719468;
    // The same floor division by 400-year eras as in DaysFromCivil.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts months from March: 0 to 9 are March to December, 10 and 11 January and February,
    // which also move on to the following year.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2 ? 1 : 0);
    char text[40];
    // Always prints UTC with Z and three millisecond digits, a form ParseIsoTime reads back to the
    // same milliseconds for years 0 to 9999.
    std::snprintf(text, sizeof text, "%04lld-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<long long>(y), m, d,
                  static_cast<int>(rest / 3'600'000), static_cast<int>(rest / 60'000 % 60),
                  static_cast<int>(rest / 1000 % 60), static_cast<int>(rest % 1000));
    return text;
}
