// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstddef>
#include <string_view>

#include "classroom/FileAnswers.h"

// A line of an export is a few hundred bytes; a typed answer at most the
// answer box's 32767 characters. Longer lines are refused without being kept.
inline constexpr std::size_t MaxLineBytes = std::size_t{128} * 1024;

// Reads the bytes of an export, either the current one (a byte order mark,
// ";", the student's name in every row) or an older one (",", no name: the
// file's name gives it), into `into`. A line it cannot take is listed with
// its number and why, and the rest are read; a file that is no export is
// listed as a whole. The apostrophe that kept a formula-like field as text is
// taken off. Stops between lines once `stop` is set.
void ReadExport(std::string_view bytes, FileAnswers& into, const std::atomic<bool>* stop = nullptr);
