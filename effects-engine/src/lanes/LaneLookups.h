#pragma once
// 256-entry byte-table look-ups of values held in 16-bit lanes (bytes with
// a zero high byte, as HalfWordLanes.h keeps the channels of 32 pixels), so
// that a chain of table stages and arithmetic stages runs in one pass of
// registers instead of a pass a stage. For x86-64-v4 code with AVX-512 VBMI
// (call it only where lane_lookups_available()).
#include <immintrin.h>

#include <array>
#include <cstdint>

#include "effects-engine/primitives/VbmiLookup.h"
#include "effects-engine/src/lanes/HalfWordLanes.h"
#include "effects-engine/src/tone/ToneCurves.h"

#define FILTERWERK_LANE_LOOKUPS __attribute__((target("arch=x86-64-v4,avx512vbmi")))

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace Filterwerk::half_words {

// True where the processor has x86-64-v4 and AVX-512 VBMI.
bool lane_lookups_available();

// t[v] in every 16-bit lane of v (each lane a byte). The two-register byte
// permute takes an index's low seven bits (bit 6 choosing the register):
// one gives the entries below 128 and one those from 128, and bit 7 of the
// lane's low byte picks between them. The high bytes' index is 0, whose bit
// 7 is clear: the zero-masked first permute leaves them 0, and the second
// is never taken there. upper is that choice, _mm512_movepi8_mask(v), for
// several tables looked up by the same lanes.
FILTERWERK_LANE_LOOKUPS inline __m512i looked_up(const vbmi::Table& t, __m512i v, __mmask64 upper)
{
    constexpr __mmask64 kLowBytes = 0x5555555555555555u;
    const __m512i low = _mm512_maskz_permutex2var_epi8(kLowBytes, t.q[0], v, t.q[1]);
    return _mm512_mask_mov_epi8(low, upper, _mm512_permutex2var_epi8(t.q[2], v, t.q[3]));
}
FILTERWERK_LANE_LOOKUPS inline __m512i looked_up(const vbmi::Table& t, __m512i v)
{
    return looked_up(t, v, _mm512_movepi8_mask(v));
}

// hsv_saturation(max, min) of ToneCurves.h for bytes max >= min, without
// its float quotient: ((max - min) R + 2048) >> 12 with R = kReciprocal[max]
// = H 4096 + L (L < 4096) is d H + ((d L + 2048) >> 12) for d = max - min,
// as d H 4096 is a multiple of 4096; and with P = d (16 L) (below 2^24),
// (d L + 2048) >> 12 = (P + 32768) >> 16, the high half of P plus bit 15 of
// its low half. d H <= 255 (the saturation's bound), so every value fits a
// 16-bit lane. H and the two bytes of 16 L are looked up by max.
struct SaturationTables {
    vbmi::Table high, low_of_low, high_of_low;
};

inline constexpr std::array<std::array<uint8_t, 256>, 3> kReciprocalBytes = [] {
    std::array<std::array<uint8_t, 256>, 3> bytes{};
    for (int32_t k = 0; k < 256; ++k) {
        const int32_t low = 16 * (kReciprocal[k] % 4096);
        bytes[0][k] = static_cast<uint8_t>(kReciprocal[k] / 4096);
        bytes[1][k] = static_cast<uint8_t>(low % 256);
        bytes[2][k] = static_cast<uint8_t>(low / 256);
    }
    return bytes;
}();

FILTERWERK_LANE_LOOKUPS inline SaturationTables saturation_tables()
{
    return {vbmi::load_table(kReciprocalBytes[0].data()), vbmi::load_table(kReciprocalBytes[1].data()),
            vbmi::load_table(kReciprocalBytes[2].data())};
}

// d H + the high half of d (16 L) + bit 15 of its low half: the saturation
// from the difference d and the reciprocal's parts H and 16 L.
FILTERWERK_LANE_LOOKUPS inline __m512i saturation_sum(__m512i d, __m512i h, __m512i low)
{
    const __m512i rest = _mm512_mullo_epi16(d, low);
    return _mm512_add_epi16(_mm512_add_epi16(_mm512_mullo_epi16(d, h), _mm512_mulhi_epu16(d, low)),
                            _mm512_srli_epi16(rest, 15));
}

FILTERWERK_LANE_LOOKUPS inline __m512i saturation(const SaturationTables& t, __m512i max, __m512i min)
{
    const __mmask64 upper = _mm512_movepi8_mask(max);
    const __m512i d = _mm512_sub_epi16(max, min);
    const __m512i low = _mm512_or_si512(looked_up(t.low_of_low, max, upper),
                                        _mm512_slli_epi16(looked_up(t.high_of_low, max, upper), 8));
    return saturation_sum(d, looked_up(t.high, max, upper), low);
}

// The red, green and blue bytes of 32 pixels in 16-bit lanes.
struct Lanes {
    __m512i r, g, b;
};

}  // namespace Filterwerk::half_words

#pragma GCC diagnostic pop
