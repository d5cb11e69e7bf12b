// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/ContentHash.h"

#include <cstdint>
#include <string>
#include <vector>

#include <QByteArrayView>
#include <QCryptographicHash>
#include <gtest/gtest.h>

namespace {

// Renders the digest's raw bytes as lowercase hex, the same form that QtHex produces, so the two
// compare as plain strings.
std::string Hex(const ContentDigest& digest)
{
    return QByteArray(reinterpret_cast<const char*>(digest.data()), static_cast<qsizetype>(digest.size()))
        .toHex()
        .toStdString();
}

// Qt's digest by the algorithm ContentHash uses on this processor.
std::string QtHex(const std::vector<std::uint8_t>& data)
{
    // Picks the algorithm the same way ContentHash does, so the comparison holds on processors
    // with and without SHA instructions.
    const auto algorithm =
        ContentHashUsesShaInstructions() ? QCryptographicHash::Sha256 : QCryptographicHash::Blake2b_256;
    return QCryptographicHash::hash(
               QByteArrayView(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size())),
               algorithm)
        .toHex()
        .toStdString();
}

} // namespace

TEST(ContentHash, IsSha256OnTheShaInstructions)
{
    // Without SHA instructions ContentHash uses BLAKE2b-256, so these SHA-256 digests would not
    // match.
    if (!ContentHashUsesShaInstructions())
        GTEST_SKIP() << "no SHA instructions: BLAKE2b-256, checked against Qt below";
    const std::string abc = "abc";
    EXPECT_EQ(Hex(ContentHash(reinterpret_cast<const std::uint8_t*>(abc.data()), abc.size())),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // A null pointer with length zero must be accepted as the empty input.
    EXPECT_EQ(Hex(ContentHash(nullptr, 0)), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

// Every way the padding falls: the tail empty, short, just too long for the
// length (two blocks), whole blocks, and a photograph's size.
TEST(ContentHash, AgreesWithQtAtEveryPaddingBoundary)
{
    // SHA-256 pads with one byte plus an 8-byte length in 64-byte blocks: 55 bytes give 55 + 1 + 8
    // = 64, one block, while 56 need two; BLAKE2b's 128-byte blocks give 127 to 129.
    for (const std::size_t size : {1, 55, 56, 57, 63, 64, 65, 119, 120, 127, 128, 129, 1000, 3 * 1024 * 1024 + 17}) {
        std::vector<std::uint8_t> data(size);
        // Seeding from the size gives every size different bytes.
        std::uint32_t seed = static_cast<std::uint32_t>(size);
        for (auto& byte : data) {
            seed = seed * 1664525u + 1013904223u;
            // The top byte is kept because the low bits of a power-of-two-modulus congruential
            // generator repeat with short periods.
            byte = static_cast<std::uint8_t>(seed >> 24);
        }
        EXPECT_EQ(Hex(ContentHash(data.data(), data.size())), QtHex(data))
            << size << " bytes, SHA instructions: " << ContentHashUsesShaInstructions();
    }
}
