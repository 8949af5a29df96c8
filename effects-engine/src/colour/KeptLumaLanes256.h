/*
 * Each 16-bit channel lane is interleaved with a partner so that one multiply-add gives exact
 * 32-bit sums, which are then shifted and packed back to 16 bits. A pixel block becomes such pairs
 * once; its luma and the three matrix rows are all taken from them. The rows' results are paired
 * again for their own luma, and the colour is rebuilt around the first luma. Unpacking and packing
 * both work within 128-bit halves, so the pixel order they disturb is restored when both are used.
 */
#pragma once
// KeptLumaMatrix (KeptLumaMatrix.h) on 16 pixels a step with AVX2: the steps
// of kept_luma_of_pairs (KeptLumaRow.h) and the lane helpers it uses
// (LumaWords.h, ColourLanes.h) on 256-bit registers, as HalfWordLanes256.h
// holds them (KeptLumaRow.h and ColourLanes.h give why each step is exact).
#include <immintrin.h>

#include <array>
#include <cstdint>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/src/lanes/HalfWordLanes256.h"
#include "effects-engine/src/colour/KeptLumaSteps.h"
#include "effects-engine/src/colour/KeptLumaMatrix.h"
#include "effects-engine/src/lanes/WideRows.h"

namespace Filterwerk::lanes256 {

struct Pairs {
    __m256i low, high;
};

// The casts to unsigned keep a negative low weight from spreading its sign over the high one:
// -5636 and -11698 give 0xD24EE9FC.
FILTERWERK_LANES256 __m256i word_pair(int16_t low, int16_t high)
{
    return _mm256_set1_epi32(
        static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint16_t>(high)) << 16 | static_cast<uint16_t>(low)));
}
FILTERWERK_LANES256 Pairs pair_sum(__m256i u, __m256i v, int16_t a, int16_t b)
{
    const __m256i weights = word_pair(a, b);
    return {_mm256_madd_epi16(_mm256_unpacklo_epi16(u, v), weights),
            _mm256_madd_epi16(_mm256_unpackhi_epi16(u, v), weights)};
}
FILTERWERK_LANES256 Pairs shift_right(Pairs x, int shift)
{
    return {_mm256_srai_epi32(x.low, shift), _mm256_srai_epi32(x.high, shift)};
}
FILTERWERK_LANES256 __m256i pack(Pairs x) { return _mm256_packs_epi32(x.low, x.high); }

struct ChannelPairs {
    __m256i red_green_low, blue_one_low, red_green_high, blue_one_high;
};

FILTERWERK_LANES256 ChannelPairs channel_pairs(__m256i r, __m256i g, __m256i b)
{
    return {_mm256_unpacklo_epi16(r, g), _mm256_unpacklo_epi16(b, set(1)), _mm256_unpackhi_epi16(r, g),
            _mm256_unpackhi_epi16(b, set(1))};
}

// From the pixel words of blocks a and b (8 pixels each).
FILTERWERK_LANES256 ChannelPairs pixel_pairs(__m256i a, __m256i b)
{
    static_assert(kAlpha == 0 && kRed == 1 && kGreen == 2 && kBlue == 3, "the bytes below are red and green");
    // Index bytes with the top bit set write zero, so 0x80028001 widens bytes 1 and 2 to two
    // 16-bit lanes.
    const __m256i red_green = _mm256_broadcastsi128_si256(
        _mm_set_epi32(static_cast<int32_t>(0x800E800Du), static_cast<int32_t>(0x800A8009u),
                      static_cast<int32_t>(0x80068005u), static_cast<int32_t>(0x80028001u)));
    // The 1 in the upper lane lets weighted add its constant k within the same multiply-add.
    const __m256i one = _mm256_set1_epi32(0x10000);
    return {_mm256_shuffle_epi8(a, red_green), _mm256_or_si256(_mm256_srli_epi32(a, 24), one),
            _mm256_shuffle_epi8(b, red_green), _mm256_or_si256(_mm256_srli_epi32(b, 24), one)};
}

FILTERWERK_LANES256 Pairs weighted(const ChannelPairs& p, int16_t u, int16_t v, int16_t w, int16_t k)
{
    const __m256i red_green = word_pair(u, v), blue_one = word_pair(w, k);
    return {_mm256_add_epi32(_mm256_madd_epi16(p.red_green_low, red_green), _mm256_madd_epi16(p.blue_one_low, blue_one)),
            _mm256_add_epi32(_mm256_madd_epi16(p.red_green_high, red_green),
                             _mm256_madd_epi16(p.blue_one_high, blue_one))};
}

FILTERWERK_LANES256 __m256i luma_of_pairs(const ChannelPairs& p)
{
    // The weights sum to 16384 and 8192 is half of that, so the luma is rounded to nearest and a
    // grey pixel keeps its value.
    return pack(shift_right(weighted(p, 4899, 9617, 1868, 8192), 14));
}

FILTERWERK_LANES256 __m256i lane_byte(__m256i v)
{
    return _mm256_min_epi16(_mm256_max_epi16(v, _mm256_setzero_si256()), set(255));
}

// The incoming g is not read: y0 already carries it.
FILTERWERK_LANES256 void colour_at_luma_lanes(__m256i& r, __m256i& g, __m256i& b, __m256i y0, __m256i l)
{
    const __m256i half = _mm256_set1_epi32(8192);
    // The rounding multiply is (a b + 2^14) >> 15, so a doubled weight gives a rounded shift by
    // 14: a difference of 100 gives 71.
    const __m256i u = _mm256_mulhrs_epi16(_mm256_sub_epi16(r, y0), set(2 * 11682));
    const __m256i w = _mm256_mulhrs_epi16(_mm256_sub_epi16(b, y0), set(2 * 9241));
    // The whole weight, 16384 + 6603, would overflow a signed lane when doubled, so u itself is
    // added apart: 71 + 29 = 100.
    r = lane_byte(_mm256_add_epi16(_mm256_add_epi16(l, u), _mm256_mulhrs_epi16(u, set(2 * 6603))));
    // Green sums both products in 32 bits so that it is rounded once, not per product.
    const Pairs green = pair_sum(w, u, -5636, -11698);
    g = lane_byte(_mm256_add_epi16(
        l, pack(shift_right({_mm256_add_epi32(green.low, half), _mm256_add_epi32(green.high, half)}, 14))));
    b = lane_byte(_mm256_add_epi16(_mm256_add_epi16(l, w), _mm256_mulhrs_epi16(w, set(2 * 12665))));
}

template <std::array<std::array<int32_t, 3>, 3> M>
FILTERWERK_LANES256 void kept_luma_of_pairs(const ChannelPairs& p, __m256i& r, __m256i& g, __m256i& b)
{
    static_assert(kept_luma_steps::weights_fit_16_bits(M), "vpmaddwd takes 16-bit weights");
    const __m256i l = luma_of_pairs(p);
    __m256i q[3];
    for (int c = 0; c < 3; ++c) {
        const Pairs s = weighted(p, static_cast<int16_t>(M[c][0]), static_cast<int16_t>(M[c][1]),
                                 static_cast<int16_t>(M[c][2]), 0);
        // Thousandths are divided by 8, then by 125: 200500 gives 25062, then 200. The unsigned
        // pack turns negative sums into 0.
        const __m256i eighths = _mm256_packus_epi32(_mm256_srai_epi32(s.low, 3), _mm256_srai_epi32(s.high, 3));
        // 31999 is the largest value whose quotient is still 255; 32000 would give 256.
        q[c] = quotient<125, 22, 31999>(kept_luma_steps::row_can_pass_limit(M[c])
                                            ? _mm256_min_epu16(eighths, set(31999))
                                            : eighths);
    }
    colour_at_luma_lanes(q[0], q[1], q[2], luma_of_pairs(channel_pairs(q[0], q[1], q[2])), l);
    r = q[0];
    g = q[1];
    b = q[2];
}

// KeptLumaMatrix<M> over n pixels from in to out (which must not overlap),
// alpha copied, 16 a step; the rest through the plain build's loop.
template <std::array<std::array<int32_t, 3>, 3> M>
__attribute__((target("avx2"))) void kept_luma_row_avx2(const uint8_t* __restrict in, uint8_t* __restrict out,
                                                        int32_t n)
{
    int32_t x = 0;
    for (; x + 16 <= n; x += 16) {
        const __m256i a = load(in + 4 * x), b = load(in + 4 * x + 32);
        __m256i kept[3];
        kept_luma_of_pairs<M>(pixel_pairs(a, b), kept[0], kept[1], kept[2]);
        store_pixels(out + 4 * x, a, b, kept[0], kept[1], kept[2]);
    }
    // With n = 37 two steps run and 5 pixels are left; below 16 all go here.
    plain_word_row(in + 4 * x, out + 4 * x, n - x, KeptLumaMatrix<M>{});
}

}  // namespace Filterwerk::lanes256
