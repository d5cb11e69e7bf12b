// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include <QByteArray>
#include <QString>

// Exports and history files above this size are refused before they are
// read: a year of a shared lab account's answers is about 20 MB.
inline constexpr std::int64_t MaxClassFileBytes = std::int64_t{64} << 20;

enum class ReadFailure {
    None,
    NotRegular, ///< a folder, FIFO, socket or device, directly or through a link
    TooLarge,   ///< above the bound, or grew beyond it while read
    CannotRead, ///< missing, no permission, a read error
};

// Reads a whole regular file, read-only, without ever blocking: anything
// other than a regular file is refused without being read, and so is a file
// above `maxBytes`.
ReadFailure ReadBoundedFile(const QString& path, std::int64_t maxBytes, QByteArray& bytes);
