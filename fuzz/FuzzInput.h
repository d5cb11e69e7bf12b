// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// What the fuzz targets share: the bound on the work one input may cause, and
// a private folder for the targets that read files.

// Pictures above a megapixel are not decoded, as OSS-Fuzz's JPEG target does,
// so that the fuzzer explores rather than waits; their headers, the limits and
// every error path before the decode are still run.
inline constexpr std::int64_t FuzzMaxPixels = std::int64_t{1} << 20;

// Whether decoding the data stays within the bound: true as well when its
// header is rejected, since the decoder then fails at once.
bool WorthDecoding(const std::uint8_t* data, std::size_t size);
bool WorthDecoding(int width, int height);

// Writes the input to `relativePath` inside a temporary folder made once per
// process and removed at its end; returns the file's full path.
std::string WriteInputFile(const std::string& relativePath, const std::uint8_t* data, std::size_t size);
