// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The history's times: ISO 8601 as the quiz writes them
// ("2026-12-13T05:20:01.250Z"), in milliseconds since 1970 (UTC). Read
// without a zone, a time is UTC; with an offset (+01:00), it is moved to UTC.
std::optional<std::int64_t> ParseIsoTime(std::string_view text);
std::string IsoTimeText(std::int64_t millis);
