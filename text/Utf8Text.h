// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <QString>

// The core speaks UTF-8 in std::string and std::filesystem::path; Qt speaks
// QString. This is the one crossing between them, both ways.

inline QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToUtf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

// A path as text, and text as a path, through the core's rule: byte for byte
// on POSIX systems, wide on Windows (a narrow path there is in the ANSI code
// page, which cannot hold every name a teacher gives a folder).
QString PathText(const std::filesystem::path& path);
std::filesystem::path TextPath(const QString& text);

// A seed's catalogue name; empty for a number outside the catalogue.
QString SeedNameText(std::int32_t seed);
