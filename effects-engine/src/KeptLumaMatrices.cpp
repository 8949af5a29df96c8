#include "effects-engine/src/KeptLumaMatrices.h"

#include <immintrin.h>

#include <array>

#include "effects-engine/primitives/RowDriver.h"
#include "effects-engine/src/ByteQuotients.h"
#include "effects-engine/src/HalfWordLanes.h"
#include "effects-engine/src/KeptLumaMatrix.h"
#include "effects-engine/src/LumaWords.h"
#include "effects-engine/src/PixelWords.h"
#include "effects-engine/src/SharedFilters.h"

namespace Filterwerk {

namespace {

using half_words::luma_of_words;
using half_words::pair_sum;
using half_words::word_pair;

// A sum over 255, truncated and clamped: quotient<255> is exact up to
// 65279, whose quotient is already 255.
inline int32_t ratio_byte(int32_t s) { return s <= 0 ? 0 : quotient<255>(s < 65279 ? s : 65279); }

// Integer arithmetic and exact float quotients only, so every clone gives the
// same bytes; in and out must not overlap.
template <const KeptLumaMatrices& M>
__attribute__((target_clones("arch=x86-64-v4", "avx2", "default"))) void matrices_row(const uint8_t* __restrict in,
                                                                                      uint8_t* __restrict out,
                                                                                      int32_t n)
{
    constexpr KeptLumaMatrices m = M;
    for (int32_t x = 0; x < n; ++x) {
        const uint32_t p = load_pixel(in + 4 * x);
        // The first matrix, its colour moved back to the pixel's luma.
        std::array<int32_t, 3> kept = {channel(p, kRed), channel(p, kGreen), channel(p, kBlue)};
        KeptLumaMatrix<M.thousandths>{}(kept[0], kept[1], kept[2]);
        uint32_t word = p & 0xFFu;
        for (int c = 0; c < 3; ++c) {
            const int32_t s = m.then[c][0] * kept[0] + m.then[c][1] * kept[1] + m.then[c][2] * kept[2];
            word |= static_cast<uint32_t>(ratio_byte(s)) << (8 * (kRed + c));
        }
        store_pixel(out + 4 * x, word);
    }
}

// The second matrix in 16-bit lanes. Row c's sum over the kept bytes k is
// s = 255 k_c + e with e = sum of d_i k_i, d the row less 255 on the
// diagonal, so ratio_byte(s) = clamp(floor(s / 255)) = clamp(k_c +
// floor(e / 255)) (a sum at most 0 gives at most 0, one of 65279 or more at
// least 255). The matrices that allow it are near the identity: e lies in
// lo..hi, and with offset the least multiple of 255 not below -lo, e +
// offset lies in 0..65025, the domain of half_words::by255, so floor(e /
// 255) = by255(e + offset) - offset / 255. The 16-bit products and sums wrap
// modulo 2^16, which leaves e + offset's bits exact.
struct NearIdentity {
    std::array<std::array<int32_t, 3>, 3> delta;
    std::array<int32_t, 3> offset;
    bool fits;
};

constexpr NearIdentity near_identity(const KeptLumaMatrices& m)
{
    NearIdentity form{};
    form.fits = true;
    for (int c = 0; c < 3; ++c) {
        int32_t lo = 0, hi = 0;
        for (int i = 0; i < 3; ++i) {
            const int32_t d = m.then[c][i] - (i == c ? 255 : 0);
            form.delta[c][i] = d;
            (d < 0 ? lo : hi) += 255 * d;
            form.fits = form.fits && d >= -32768 && d <= 32767;
        }
        form.offset[c] = (-lo + 254) / 255 * 255;
        form.fits = form.fits && hi + form.offset[c] <= 65025;
    }
    return form;
}

// Every weight of the first matrix and of luma_of is a 16-bit word, so
// vpmaddwd takes two of them at a time into a 32-bit sum.
constexpr bool fits_words(const KeptLumaMatrices& m)
{
    for (const auto& row : m.thousandths) {
        for (const int32_t weight : row) {
            if (weight < -32768 || weight > 32767) {
                return false;
            }
        }
    }
    return true;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

// Of 16 pixel words, red and green as the two words of each lane and blue
// with a 1 beside it: one vpmaddwd of each gives u r + v g and w b + k.
struct WordPairs {
    __m512i red_green, blue_one;
};

FILTERWERK_HALF_WORDS inline WordPairs word_pairs(__m512i p)
{
    // In each 128-bit lane, pixel j's red (byte 4j + 1) and green (byte
    // 4j + 2) to the low bytes of its two words; 0x80 gives a zero byte.
    const __m512i red_green =
        _mm512_shuffle_epi8(p, _mm512_set4_epi32(static_cast<int32_t>(0x800E800Du), static_cast<int32_t>(0x800A8009u),
                                                 static_cast<int32_t>(0x80068005u), static_cast<int32_t>(0x80028001u)));
    return {red_green, _mm512_or_si512(_mm512_srli_epi32(p, 24), _mm512_set1_epi32(0x10000))};
}

// u r + v g + w b + k of each pixel, in 32 bits.
FILTERWERK_HALF_WORDS inline __m512i weighted(const WordPairs& p, int32_t u, int32_t v, int32_t w, int32_t k)
{
    return _mm512_add_epi32(_mm512_madd_epi16(p.red_green, word_pair(u, v)), _mm512_madd_epi16(p.blue_one, word_pair(w, k)));
}

// luma_of: (4899 r + 9617 g + 1868 b + 8192) >> 14.
FILTERWERK_HALF_WORDS inline __m512i pixel_luma(const WordPairs& p)
{
    return _mm512_srai_epi32(weighted(p, 4899, 9617, 1868, 8192), 14);
}

FILTERWERK_HALF_WORDS inline __m512i clamped_byte(__m512i v)
{
    return _mm512_min_epi16(_mm512_max_epi16(v, _mm512_setzero_si512()), half_words::set(255));
}

// The first matrix's row of 32 pixels (blocks a and b): 0 for a sum s <= 0,
// else min(s, 255999) / 1000 = (min(s, 255999) >> 3) / 125 (KeptLumaMatrix).
// The shifted sums are packed with unsigned saturation, which takes the
// negative ones to 0 (as s in 1..7 gives 0), capped at 31999 and divided by
// 125 in the 16-bit form, exact up to 31999.
FILTERWERK_HALF_WORDS inline __m512i first_row(const WordPairs& a, const WordPairs& b,
                                               const std::array<int32_t, 3>& row)
{
    const __m512i shifted_a = _mm512_srai_epi32(weighted(a, row[0], row[1], row[2], 0), 3);
    const __m512i shifted_b = _mm512_srai_epi32(weighted(b, row[0], row[1], row[2], 0), 3);
    const __m512i capped = _mm512_min_epu16(_mm512_packus_epi32(shifted_a, shifted_b), half_words::set(31999));
    return half_words::quotient<125, 22, 31999>(capped);
}

// 32 pixels a step in 16-bit lanes; the rest through matrices_row. in and
// out must not overlap.
template <const KeptLumaMatrices& M>
FILTERWERK_HALF_WORDS void wide_matrices_row(const uint8_t* __restrict in, uint8_t* __restrict out, int32_t n)
{
    using namespace half_words;
    static_assert(fits_words(M), "a weight of the first matrix does not fit a 16-bit word");
    constexpr NearIdentity then = near_identity(M);
    static_assert(then.fits, "the second matrix's sums do not fit the 16-bit form");
    int32_t x = 0;
    for (; x + 32 <= n; x += 32) {
        const __m512i a = _mm512_loadu_si512(in + 4 * x), b = _mm512_loadu_si512(in + 4 * x + 64);
        const WordPairs pa = word_pairs(a), pb = word_pairs(b);
        // In the order of half_words::channel: block a's and b's 32-bit
        // lanes packed.
        const __m512i luma = _mm512_packs_epi32(pixel_luma(pa), pixel_luma(pb));
        const __m512i q0 = first_row(pa, pb, M.thousandths[0]), q1 = first_row(pa, pb, M.thousandths[1]),
                      q2 = first_row(pa, pb, M.thousandths[2]);
        // colour_at_luma(q0, q2, luma_of(q), luma). With d = q0 - y0, cr =
        // ((11682 d + 8192) >> 14) + 128 = mulhrs(d, 23364) + 128 (mulhrs
        // is (x y + 2^14) >> 15); cb likewise with 18482 = 2 x 9241. Each
        // output's constant is 8192 once the 128s are taken out of cr and cb
        // (128 x 22987 - 2934144 = 128 x 29049 - 3710080 = 2226944 - 128 x
        // 5636 - 128 x 11698 = 8192), so red's offset (22987 cr' + 8192) >>
        // 14 is mulhrs(2 cr', 22987), blue's mulhrs(2 cb', 29049); green's
        // two products take one rounding, in 32 bits.
        const __m512i y0 = luma_of_words(q0, q1, q2);
        const __m512i cr = _mm512_mulhrs_epi16(_mm512_sub_epi16(q0, y0), set(23364));
        const __m512i cb = _mm512_mulhrs_epi16(_mm512_sub_epi16(q2, y0), set(18482));
        const __m512i green_weights = word_pair(-5636, -11698), round = word_pair(0, 8192), one = set(1);
        const __m512i green_offset = _mm512_packs_epi32(
            pair_sum(_mm512_unpacklo_epi16(cb, cr), one, green_weights, round, 14),
            pair_sum(_mm512_unpackhi_epi16(cb, cr), one, green_weights, round, 14));
        const __m512i kept[3] = {
            clamped_byte(_mm512_add_epi16(luma, _mm512_mulhrs_epi16(_mm512_add_epi16(cr, cr), set(22987)))),
            clamped_byte(_mm512_add_epi16(luma, green_offset)),
            clamped_byte(_mm512_add_epi16(luma, _mm512_mulhrs_epi16(_mm512_add_epi16(cb, cb), set(29049))))};
        __m512i result[3];
        for (int c = 0; c < 3; ++c) {
            __m512i e = set(static_cast<int16_t>(then.offset[c]));
            for (int i = 0; i < 3; ++i) {
                e = _mm512_add_epi16(e, times(kept[i], static_cast<int16_t>(then.delta[c][i])));
            }
            const __m512i floor = _mm512_sub_epi16(by255(e), set(static_cast<int16_t>(then.offset[c] / 255)));
            result[c] = clamped_byte(_mm512_add_epi16(kept[c], floor));
        }
        store_pixels(out + 4 * x, a, b, result[0], result[1], result[2]);
    }
    matrices_row<M>(in + 4 * x, out + 4 * x, n - x);
}

#pragma GCC diagnostic pop

}  // namespace

template <const KeptLumaMatrices& M>
void kept_luma_matrices_row(const uint8_t* in, uint8_t* out, int32_t n, RowBuild build)
{
    by_chunks(in, out, n, [build](const uint8_t* from, uint8_t* to, int32_t m) {
        if (build == RowBuild::wide) {
            wide_matrices_row<M>(from, to, m);
        } else {
            matrices_row<M>(from, to, m);
        }
    });
}

template void kept_luma_matrices_row<kSunnyMatrices>(const uint8_t* in, uint8_t* out, int32_t n, RowBuild build);

}  // namespace Filterwerk
