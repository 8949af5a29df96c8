#pragma once
// Weighted sums of 16-bit lanes in 32 bits, and luma_of (SharedFilters.h) of
// bytes in 16-bit lanes, for the x86-64-v4 row functions (HalfWordLanes.h,
// ColourLanes.h): the sums need 32 bits, which vpmaddwd gives from pairs of
// 16-bit words at once. Every step is per lane, so any order of the pixels in
// the lanes goes through unchanged.
#include <immintrin.h>

#include <cstdint>

#include "effects-engine/src/lanes/HalfWordLanes.h"
#include "effects-engine/src/lanes/PixelWords.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace Filterwerk::half_words {

// u a + v b in 32-bit lanes for 16-bit lanes u and v (each |.| below 2^15)
// and constants a and b: vpmaddwd on the pairs (u, v), the low and the high
// halves of each 128-bit lane apart. pack() puts two such halves back into
// the order of the 16-bit lanes.
struct Pairs {
    __m512i low, high;
};

// Each 32-bit lane the 16-bit words low and high, vpmaddwd's weights.
FILTERWERK_HALF_WORDS inline __m512i word_pair(int16_t low, int16_t high)
{
    return _mm512_set1_epi32(
        static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint16_t>(high)) << 16 | static_cast<uint16_t>(low)));
}

FILTERWERK_HALF_WORDS inline Pairs pair_sum(__m512i u, __m512i v, int16_t a, int16_t b)
{
    const __m512i weights = word_pair(a, b);
    return {_mm512_madd_epi16(_mm512_unpacklo_epi16(u, v), weights),
            _mm512_madd_epi16(_mm512_unpackhi_epi16(u, v), weights)};
}
FILTERWERK_HALF_WORDS inline Pairs add(Pairs x, Pairs y)
{
    return {_mm512_add_epi32(x.low, y.low), _mm512_add_epi32(x.high, y.high)};
}
FILTERWERK_HALF_WORDS inline Pairs shift_right(Pairs x, int shift)
{
    return {_mm512_srai_epi32(x.low, shift), _mm512_srai_epi32(x.high, shift)};
}
// Back to 16-bit lanes, saturated to a signed 16 bits (every value packed
// here already fits).
FILTERWERK_HALF_WORDS inline __m512i pack(Pairs x) { return _mm512_packs_epi32(x.low, x.high); }

// The channels of 32 pixels as the 16-bit word pairs (red, green) and (blue,
// 1) of 32-bit lanes, in two halves that pack() puts back into the order of
// the pixels' 16-bit lanes: one vpmaddwd of each pair gives u r + v g and
// w b + k in 32 bits.
struct ChannelPairs {
    __m512i red_green_low, blue_one_low, red_green_high, blue_one_high;
};

// From channel lanes (each 0..255), in their order.
FILTERWERK_HALF_WORDS inline ChannelPairs channel_pairs(__m512i r, __m512i g, __m512i b)
{
    return {_mm512_unpacklo_epi16(r, g), _mm512_unpacklo_epi16(b, set(1)), _mm512_unpackhi_epi16(r, g),
            _mm512_unpackhi_epi16(b, set(1))};
}

// Straight from the pixel words of blocks a and b (16 pixels each), in
// channel's order (block a's pixels the low halves): in each 128-bit lane,
// pixel j's red (byte 4j + 1) and green (byte 4j + 2) moved to the low bytes
// of its two words (an index of 0x80 gives a zero byte), and blue (the top
// byte) with a 1 above it. No 16-bit channel lanes are needed for the sums.
FILTERWERK_HALF_WORDS inline ChannelPairs pixel_pairs(__m512i a, __m512i b)
{
    static_assert(kAlpha == 0 && kRed == 1 && kGreen == 2 && kBlue == 3, "the bytes below are red and green");
    const __m512i red_green =
        _mm512_set4_epi32(static_cast<int32_t>(0x800E800Du), static_cast<int32_t>(0x800A8009u),
                          static_cast<int32_t>(0x80068005u), static_cast<int32_t>(0x80028001u));
    const __m512i one = _mm512_set1_epi32(0x10000);
    return {_mm512_shuffle_epi8(a, red_green), _mm512_or_si512(_mm512_srli_epi32(a, 24), one),
            _mm512_shuffle_epi8(b, red_green), _mm512_or_si512(_mm512_srli_epi32(b, 24), one)};
}

// u r + v g + w b + k of each pixel, in 32 bits (each weight a 16-bit word).
FILTERWERK_HALF_WORDS inline Pairs weighted(const ChannelPairs& p, int16_t u, int16_t v, int16_t w, int16_t k)
{
    const __m512i red_green = word_pair(u, v), blue_one = word_pair(w, k);
    return {_mm512_add_epi32(_mm512_madd_epi16(p.red_green_low, red_green), _mm512_madd_epi16(p.blue_one_low, blue_one)),
            _mm512_add_epi32(_mm512_madd_epi16(p.red_green_high, red_green),
                             _mm512_madd_epi16(p.blue_one_high, blue_one))};
}

// luma_of: (4899 r + 9617 g + 1868 b + 8192) >> 14, in 16-bit lanes.
FILTERWERK_HALF_WORDS inline __m512i luma_of_pairs(const ChannelPairs& p)
{
    return pack(shift_right(weighted(p, 4899, 9617, 1868, 8192), 14));
}
FILTERWERK_HALF_WORDS inline __m512i luma_of_words(__m512i r, __m512i g, __m512i b)
{
    return luma_of_pairs(channel_pairs(r, g, b));
}

// luma_of of 16 pixel words, in 32-bit lanes: the words' halves hold red and
// blue, then alpha and green, so two multiply-adds of 16-bit pairs give the
// weighted sum (at most 2^14 x 255, which fits).
FILTERWERK_HALF_WORDS inline __m512i luma_of_pixel_words(__m512i p)
{
    static_assert(kAlpha == 0 && kRed == 1 && kGreen == 2 && kBlue == 3, "the words below are red-blue, alpha-green");
    const __m512i low_bytes = _mm512_set1_epi32(0x00FF00FF);
    const __m512i red_blue = _mm512_and_si512(_mm512_srli_epi32(p, 8), low_bytes);
    const __m512i alpha_green = _mm512_and_si512(p, low_bytes);
    const __m512i sum =
        _mm512_add_epi32(_mm512_madd_epi16(red_blue, word_pair(4899, 1868)), _mm512_madd_epi16(alpha_green, word_pair(0, 9617)));
    return _mm512_srli_epi32(_mm512_add_epi32(sum, _mm512_set1_epi32(8192)), 14);
}

}  // namespace Filterwerk::half_words

#pragma GCC diagnostic pop
