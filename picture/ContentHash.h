// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// SHA-256 of a file's whole content: two files with the same digest hold the
// same bytes. Pixels decoded ahead from a file are used for a later load of it
// only when the digests of the two readings agree.
using ContentDigest = std::array<std::uint8_t, 32>;

ContentDigest ContentHash(const std::uint8_t* data, std::size_t size);

// Whether ContentHash runs on the processor's SHA instructions.
bool ContentHashUsesShaInstructions();
