// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// A strong digest of a file's whole content: two files with the same digest
// hold the same bytes. Pixels decoded ahead from a file are used for a later
// load of it only when the digests of the two readings agree. SHA-256 where
// the processor has SHA instructions, BLAKE2b-256 where it has not: the choice
// is made once, so the digests of one process always compare.
using ContentDigest = std::array<std::uint8_t, 32>;

ContentDigest ContentHash(const std::uint8_t* data, std::size_t size);

// Whether ContentHash is SHA-256 on the processor's SHA instructions.
bool ContentHashUsesShaInstructions();
