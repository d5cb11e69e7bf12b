// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/ContentHash.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include <QByteArrayView>
#include <QCryptographicHash>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define SORVITA_SHA_INSTRUCTIONS 1
#include <cpuid.h>
#include <immintrin.h>
#endif

// The digest is on the path of every load that may find warm pixels, so it
// has to cost little beside the read: four camera photographs are 12 MB.
// SHA-256 on the processor's SHA instructions does 1.2 to 1.9 GB/s a core, on
// Linux and on Windows alike. Without them, Qt's BLAKE2b-256 (0.7 to 0.9 GB/s)
// is five times as fast as its SHA-256, and faster than libcrypto's.
namespace {

#ifdef SORVITA_SHA_INSTRUCTIONS

bool HasShaInstructions()
{
    unsigned int eax = 0;
    unsigned int ebx = 0;
    unsigned int ecx = 0;
    unsigned int edx = 0;
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0 || (ecx & bit_SSSE3) == 0 || (ecx & bit_SSE4_1) == 0)
        return false;
    if (__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) == 0)
        return false;
    return (ebx & bit_SHA) != 0;
}

alignas(16) constexpr std::uint32_t RoundConstants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

// The state as the SHA instructions keep it: the words A, B, E, F in one
// register and C, D, G, H in the other.
struct ShaState {
    __m128i abef;
    __m128i cdgh;
};

// The rounds of a block are written out, each group of four inlined.
#define SORVITA_SHA_TARGET __attribute__((target("sha,sse4.1,ssse3")))
#define SORVITA_SHA_INLINE SORVITA_SHA_TARGET __attribute__((always_inline)) inline

// Four rounds, the message words of group G ready in `words[G % 4]`. From
// group 4 on, the words are first made from the four groups before.
template <std::size_t G>
SORVITA_SHA_INLINE void ShaGroup(ShaState& state, __m128i (&words)[4], const std::uint8_t* block, __m128i byteOrder)
{
    __m128i& w = words[G % 4];
    if constexpr (G < 4) {
        w = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * G)), byteOrder);
    } else {
        const __m128i& next = words[(G + 1) % 4];
        const __m128i& previous2 = words[(G + 2) % 4];
        const __m128i& previous1 = words[(G + 3) % 4];
        const __m128i sum = _mm_add_epi32(_mm_sha256msg1_epu32(w, next), _mm_alignr_epi8(previous1, previous2, 4));
        w = _mm_sha256msg2_epu32(sum, previous1);
    }
    __m128i rounds = _mm_add_epi32(w, _mm_load_si128(reinterpret_cast<const __m128i*>(RoundConstants + 4 * G)));
    state.cdgh = _mm_sha256rnds2_epu32(state.cdgh, state.abef, rounds);
    rounds = _mm_shuffle_epi32(rounds, 0x0e);
    state.abef = _mm_sha256rnds2_epu32(state.abef, state.cdgh, rounds);
}

template <std::size_t... G>
SORVITA_SHA_INLINE ShaState ShaBlock(ShaState state, const std::uint8_t* block, __m128i byteOrder,
                                     std::index_sequence<G...>)
{
    const ShaState before = state;
    __m128i words[4];
    (ShaGroup<G>(state, words, block, byteOrder), ...);
    return {_mm_add_epi32(state.abef, before.abef), _mm_add_epi32(state.cdgh, before.cdgh)};
}

SORVITA_SHA_TARGET ContentDigest ShaInstructions(const std::uint8_t* data, std::size_t size)
{
    constexpr auto groups = std::make_index_sequence<16>();
    // The words are big-endian.
    const __m128i byteOrder = _mm_set_epi64x(0x0c0d0e0f08090a0bLL, 0x0405060700010203LL);
    // H0..H7 of the standard, as A..H.
    const __m128i dcba = _mm_set_epi32(static_cast<int>(0xa54ff53a), static_cast<int>(0x3c6ef372),
                                       static_cast<int>(0xbb67ae85), static_cast<int>(0x6a09e667));
    const __m128i hgfe = _mm_set_epi32(static_cast<int>(0x5be0cd19), static_cast<int>(0x1f83d9ab),
                                       static_cast<int>(0x9b05688c), static_cast<int>(0x510e527f));
    const __m128i cdab = _mm_shuffle_epi32(dcba, 0xb1);
    const __m128i efgh = _mm_shuffle_epi32(hgfe, 0x1b);
    ShaState state{_mm_alignr_epi8(cdab, efgh, 8), _mm_blend_epi16(efgh, cdab, 0xf0)};

    const std::size_t whole = size / 64 * 64;
    for (std::size_t at = 0; at < whole; at += 64)
        state = ShaBlock(state, data + at, byteOrder, groups);

    // The tail, the 0x80 byte and the length in bits, big-endian: one block or two.
    std::uint8_t tail[128] = {};
    const std::size_t rest = size - whole;
    if (rest > 0)
        std::memcpy(tail, data + whole, rest);
    tail[rest] = 0x80;
    const std::size_t tailBytes = rest < 56 ? 64 : 128;
    const std::uint64_t bits = static_cast<std::uint64_t>(size) * 8;
    for (int i = 0; i < 8; ++i)
        tail[tailBytes - 1 - i] = static_cast<std::uint8_t>(bits >> (8 * i));
    for (std::size_t at = 0; at < tailBytes; at += 64)
        state = ShaBlock(state, tail + at, byteOrder, groups);

    const __m128i feba = _mm_shuffle_epi32(state.abef, 0x1b);
    const __m128i dchg = _mm_shuffle_epi32(state.cdgh, 0xb1);
    ContentDigest digest{};
    _mm_storeu_si128(reinterpret_cast<__m128i*>(digest.data()),
                     _mm_shuffle_epi8(_mm_blend_epi16(feba, dchg, 0xf0), byteOrder));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(digest.data() + 16),
                     _mm_shuffle_epi8(_mm_alignr_epi8(dchg, feba, 8), byteOrder));
    return digest;
}

#endif

ContentDigest QtBlake2b(const std::uint8_t* data, std::size_t size)
{
    ContentDigest digest{};
    const QByteArray hash =
        QCryptographicHash::hash(QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)),
                                 QCryptographicHash::Blake2b_256);
    std::copy_n(reinterpret_cast<const std::uint8_t*>(hash.constData()), digest.size(), digest.begin());
    return digest;
}

} // namespace

bool ContentHashUsesShaInstructions()
{
#ifdef SORVITA_SHA_INSTRUCTIONS
    static const bool has = HasShaInstructions();
    return has;
#else
    return false;
#endif
}

ContentDigest ContentHash(const std::uint8_t* data, std::size_t size)
{
#ifdef SORVITA_SHA_INSTRUCTIONS
    if (ContentHashUsesShaInstructions())
        return ShaInstructions(data, size);
#endif
    return QtBlake2b(data, size);
}
