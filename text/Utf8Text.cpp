// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/Utf8Text.h"

#include "core/SeedCatalogue.h"
#include "core/SystemText.h"

QString PathText(const std::filesystem::path& path)
{
    // Both directions go through UTF-8 bytes, the form the core's path rule uses.
    return FromUtf8(PathToUtf8(path));
}

std::filesystem::path TextPath(const QString& text)
{
    return PathFromUtf8(ToUtf8(text));
}

QString SeedNameText(std::int32_t seed)
{
    // Numbers outside 0 to SeedCount - 1 return an empty QString instead of indexing past
    // SeedNames.
    if (seed < 0 || seed >= SeedCount)
        return {};
    return FromUtf8(SeedNames[static_cast<std::size_t>(seed)]);
}
