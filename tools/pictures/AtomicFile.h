// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QString>

// Writes into a picture folder that can land nowhere else: every file inside
// the folder is reached step by step from the folder itself, never through a
// symbolic link (nor, on Windows, a junction or other reparse point), so a
// link a teacher left in the folder is replaced, never the file it points to.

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

// Writes `bytes` as `file` ('/'-separated, relative: "3/17.jpg", "neni.jpg")
// inside `folder`: into a temporary file beside it, renamed over the old name
// only once complete, so the old file stays whole until the new one replaces
// it and nothing half-written is ever left. A symbolic link at that name is
// itself replaced by the new file; a folder on the way that is a link is
// refused. Creates no folders. Throws FolderWriteError (read-only or missing
// folder, a folder that is a link, full disk).
void WriteFileInFolder(const QString& folder, const std::string& file, const std::vector<std::uint8_t>& bytes,
                       const WriteStep& step = {});

// Makes `folder` (its parents too) and the folders `names` directly inside
// it; one of those that is a link to elsewhere is refused. Throws
// FolderWriteError.
void MakeFoldersIn(const QString& folder, const std::vector<std::string>& names);
