// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

#include <QString>

// Why a write into the picture folder failed, in words for a teacher (Czech),
// with the path.
class FolderWriteError : public std::runtime_error {
public:
    explicit FolderWriteError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& Text() const { return text_; }

private:
    QString text_;
};

// Called after each piece of a file is written, with the bytes written so
// far; false stops the write as a failing disk would. Tests use it.
using WriteStep = std::function<bool(std::int64_t written)>;

// Writes `bytes` as the file `path`: into a temporary file beside it, renamed
// over the old one only once complete, so the old file stays whole until the
// new one replaces it, and nothing half-written is ever left. Creates no
// folders. Throws FolderWriteError (read-only or missing folder, full disk).
void WriteFileAtomically(const QString& path, const std::vector<std::uint8_t>& bytes, const WriteStep& step = {});
