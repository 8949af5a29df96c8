#pragma once
// floor(x / d) in 16-bit lanes for any 16-bit x and divisors d of 1..255
// given as a byte plane, for AVX-512 VBMI row code: the divisors'
// reciprocals are two byte-table look-ups (their low and high bytes), and
// each quotient a high multiply and one correction, with no division.
//
// m = floor(2^16 / d) (65535 for d = 1) gives q' = floor(x m / 2^16): m <=
// 2^16 / d makes q' <= floor(x / d), and m > 2^16 / d - 1 makes x m / 2^16
// > x / d - x / 2^16 > x / d - 1, so q' is the quotient q or q - 1. The
// remainder x - q' d then lies in 0..2 d - 1 (no wrap), and q = q' + 1
// exactly where it is at least d. ByteDivisorQuotientsTest checks every x
// with every d.
#include <immintrin.h>

#include <cstdint>

#include "effects-engine/primitives/VbmiLookup.h"
#include "effects-engine/src/lanes/LaneLookups.h"

namespace Filterwerk::byte_divisors {

struct Reciprocals {
    alignas(64) uint8_t low[256];
    alignas(64) uint8_t high[256];
};

constexpr Reciprocals reciprocals()
{
    Reciprocals t{};
    for (int32_t d = 1; d < 256; ++d) {
        const int32_t m = d == 1 ? 65535 : 65536 / d;
        t.low[d] = static_cast<uint8_t>(m & 0xFF);
        t.high[d] = static_cast<uint8_t>(m >> 8);
    }
    return t;
}

inline constexpr Reciprocals kReciprocals = reciprocals();

// A byte plane of divisors as 16-bit lanes, its even bytes' and its odd
// bytes' (vbmi::even_bytes / odd_bytes order), with their reciprocals.
struct DivisorWords {
    __m512i even, odd, even_reciprocal, odd_reciprocal;
};

FILTERWERK_LANE_LOOKUPS inline DivisorWords divisor_words(__m512i d)
{
    using namespace vbmi;
    const __mmask64 upper = _mm512_movepi8_mask(d), odd_bytes_mask = 0xAAAAAAAAAAAAAAAAull;
    const __m512i low = lookup(load_table(kReciprocals.low), d, upper);
    const __m512i high = lookup(load_table(kReciprocals.high), d, upper);
    return {even_bytes(d), odd_bytes(d), _mm512_mask_blend_epi8(odd_bytes_mask, low, _mm512_slli_epi16(high, 8)),
            _mm512_mask_blend_epi8(odd_bytes_mask, _mm512_srli_epi16(low, 8), high)};
}

// floor(x / d) of each lane, d and its reciprocal as divisor_words has them.
FILTERWERK_LANE_LOOKUPS inline __m512i quotient_words(__m512i x, __m512i d, __m512i reciprocal)
{
    const __m512i q = _mm512_mulhi_epu16(x, reciprocal);
    const __m512i remainder = _mm512_sub_epi16(x, _mm512_mullo_epi16(q, d));
    return _mm512_mask_add_epi16(q, _mm512_cmpge_epu16_mask(remainder, d), q, _mm512_set1_epi16(1));
}

// Bytes from even and odd 16-bit lanes whose low bytes hold them (what lies
// above is dropped, so a lane whose quotient is not a byte cannot spill into
// its neighbour).
FILTERWERK_LANE_LOOKUPS inline __m512i low_bytes_joined(__m512i even, __m512i odd)
{
    return _mm512_mask_blend_epi8(0xAAAAAAAAAAAAAAAAull, even, _mm512_slli_epi16(odd, 8));
}

}  // namespace Filterwerk::byte_divisors
