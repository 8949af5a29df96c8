#pragma once
// A row pass of KeptLumaMatrix: in the x86-64-v4 build a hand-written
// AVX-512BW loop, 32 pixels a step in 16-bit lanes, where GCC's own loop
// over the stage runs 16 pixels a step in 32-bit lanes with 32-bit
// multiplies; in the plain build the same steps with AVX2 where the
// processor has it (KeptLumaLanes256.h), else the stage's own loop. All give
// the stage's bytes (a test compares them on every colour).
#include <immintrin.h>

#include <array>
#include <cstdint>

#include "effects-engine/src/lanes/ByteQuotients.h"
#include "effects-engine/primitives/InstructionSet.h"
#include "effects-engine/src/colour/ColourLanes.h"
#include "effects-engine/src/colour/KeptLumaLanes256.h"
#include "effects-engine/src/colour/KeptLumaMatrix.h"
#include "effects-engine/src/colour/KeptLumaSteps.h"
#include "effects-engine/src/colour/LumaWords.h"
#include "effects-engine/src/lanes/RowBuild.h"
#include "effects-engine/src/lanes/WideRows.h"

namespace Filterwerk {

// GCC 12 warns of the undefined upper halves its own intrinsics' headers
// leave in set1 and the casts; no value here reads them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

// KeptLumaMatrix<M> of 32 pixels given as their channels' word pairs (from
// channel lanes or straight from pixel words, LumaWords.h), the results as
// 16-bit lanes in the pairs' order.
//
// Why each step gives the stage's integers: the sums of the matrix and of
// the lumas are vpmaddwd's exact 32-bit sums of the same products (every
// weight fits 16 bits). A matrix sum s becomes min(s, 255999) >> 3 as in the
// stage, taken as min(s >> 3, 31999) (floors are monotone and 255999 >> 3 is
// 31999) after a pack to 16 bits with unsigned saturation: a negative value
// (s <= 0, or s in 1..7, whose quotient is 0 as well) becomes 0, one above
// 65535 becomes 65535, and the minimum takes it and the rest above 31999 to
// 31999 (a row whose sums never pass 255999 needs no minimum).
// Its quotient by 125 is the stage's multiply and shift by 22,
// as the high half of the 16-bit product and a shift by 6 (floors nest).
// Its result is moved to the pixels' own luma by colour_at_luma_lanes
// (ColourLanes.h).
template <std::array<std::array<int32_t, 3>, 3> M>
FILTERWERK_COLOUR_LANES void kept_luma_of_pairs(const half_words::ChannelPairs& p, __m512i& r, __m512i& g,
                                                __m512i& b)
{
    using namespace half_words;
    static_assert(kept_luma_steps::weights_fit_16_bits(M), "vpmaddwd takes 16-bit weights");
    const __m512i l = luma_of_pairs(p);
    __m512i q[3];
    for (int c = 0; c < 3; ++c) {
        const Pairs s = weighted(p, static_cast<int16_t>(M[c][0]), static_cast<int16_t>(M[c][1]),
                                 static_cast<int16_t>(M[c][2]), 0);
        const __m512i eighths = _mm512_packus_epi32(_mm512_srai_epi32(s.low, 3), _mm512_srai_epi32(s.high, 3));
        q[c] = quotient<125, 22, 31999>(kept_luma_steps::row_can_pass_limit(M[c])
                                            ? _mm512_min_epu16(eighths, _mm512_set1_epi16(31999))
                                            : eighths);
    }
    colour_at_luma_lanes(q[0], q[1], q[2], luma_of_words(q[0], q[1], q[2]), l);
    r = q[0];
    g = q[1];
    b = q[2];
}

// KeptLumaMatrix<M> on 32 pixels' channel lanes, in place.
template <std::array<std::array<int32_t, 3>, 3> M>
FILTERWERK_COLOUR_LANES void kept_luma_lanes(__m512i& r, __m512i& g, __m512i& b)
{
    kept_luma_of_pairs<M>(half_words::channel_pairs(r, g, b), r, g, b);
}

// KeptLumaMatrix<M> over n pixels from in to out (which must not overlap),
// alpha copied; x86-64-v4 only (RowBuild::wide). The sums come straight from
// the pixel words and the results go back in channel's order, fewer shuffles
// than through channel lanes.
template <std::array<std::array<int32_t, 3>, 3> M>
__attribute__((target("arch=x86-64-v4"))) void kept_luma_row_avx512(const uint8_t* __restrict in,
                                                                     uint8_t* __restrict out, int32_t n)
{
    int32_t x = 0;
    for (; x + 32 <= n; x += 32) {
        const __m512i a = _mm512_loadu_si512(in + 4 * x), b = _mm512_loadu_si512(in + 4 * x + 64);
        __m512i kept[3];
        kept_luma_of_pairs<M>(half_words::pixel_pairs(a, b), kept[0], kept[1], kept[2]);
        half_words::store_pixels(out + 4 * x, a, b, kept[0], kept[1], kept[2]);
    }
    wide_word_row(in + 4 * x, out + 4 * x, n - x, KeptLumaMatrix<M>{});
}

#pragma GCC diagnostic pop

// KeptLumaMatrix<M> over a row of width pixels from in to out (which must not
// overlap) in the given build.
template <std::array<std::array<int32_t, 3>, 3> M>
void kept_luma_row(RowBuild build, const uint8_t* in, uint8_t* out, int32_t width)
{
    const bool avx2 = isa_available(InstructionSet::avx2);
    if (build == RowBuild::wide) {
        kept_luma_row_avx512<M>(in, out, width);
    } else if (avx2) {
        lanes256::kept_luma_row_avx2<M>(in, out, width);
    } else {
        plain_word_row(in, out, width, KeptLumaMatrix<M>{});
    }
}

}  // namespace Filterwerk
