#pragma once
// The soft lights of HighPassSoftLight.h on 64 bytes (16 pixels) in AVX-512
// registers, for x86-64-v4 row functions (HalfWordLanes.h).
#include <immintrin.h>

#include "effects-engine/src/lanes/HalfWordLanes.h"
#include "effects-engine/src/blur/HighPassRow.h"
#include "effects-engine/src/lanes/PixelWords.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace Filterwerk::half_words {

static_assert(kAlpha == 0, "the alpha masks below take byte 0 of every pixel");

// |t| = floor(|255 - 2 h| (255 - v) v / 65025), (255 - v) v <= 16256.
FILTERWERK_HALF_WORDS inline __m512i shift_half(__m512i v, __m512i h)
{
    const __m512i p = _mm512_mullo_epi16(_mm512_sub_epi16(set(255), v), v);
    return by65025_of_product(p, _mm512_abs_epi16(_mm512_sub_epi16(_mm512_add_epi16(h, h), set(255))));
}

// |t| of 64 bytes (at most 63 each): the bytes widened to 16-bit lanes
// 128-bit lane by lane and packed back in the same order.
FILTERWERK_HALF_WORDS inline __m512i soft_light_shifts(__m512i v, __m512i h)
{
    const __m512i zero = _mm512_setzero_si512();
    return _mm512_packus_epi16(shift_half(_mm512_unpacklo_epi8(v, zero), _mm512_unpacklo_epi8(h, zero)),
                               shift_half(_mm512_unpackhi_epi8(v, zero), _mm512_unpackhi_epi8(h, zero)));
}

// The output bytes of 16 pixels v and their blurred pixels. t = |t| where
// h < 128 (255 - 2 h > 0), -|t| where h >= 128 (its top bit set). Soft
// light: clamp(v - t), a saturating subtraction or addition of |t|, alpha
// 255. Detail: for t = q >= 0, (2 v - q) / 2 truncated and clamped is
// v - ceil(q / 2) clamped at 0 (a negative 2 v - q gives a negative
// v - ceil(q / 2) too); for t = -q it is v + floor(q / 2) clamped at 255;
// ceil(q / 2) is the byte average of q and 0, floor(q / 2) q less it; alpha
// v's.
template <bool Detail>
FILTERWERK_HALF_WORDS inline __m512i soft_light_bytes(__m512i v, __m512i blurred)
{
    constexpr __mmask64 kAlphaBytes = 0x1111111111111111ull;
    const __m512i h = high_pass_bytes(v, blurred);
    const __mmask64 lightens = _mm512_movepi8_mask(h);
    const __m512i q = soft_light_shifts(v, h);
    if constexpr (Detail) {
        const __m512i up = _mm512_avg_epu8(q, _mm512_setzero_si512());
        const __m512i result =
            _mm512_mask_blend_epi8(lightens, _mm512_subs_epu8(v, up), _mm512_adds_epu8(v, _mm512_sub_epi8(q, up)));
        return _mm512_mask_blend_epi8(kAlphaBytes, result, v);
    } else {
        const __m512i result = _mm512_mask_blend_epi8(lightens, _mm512_subs_epu8(v, q), _mm512_adds_epu8(v, q));
        return _mm512_mask_blend_epi8(kAlphaBytes, result, _mm512_set1_epi8(static_cast<char>(255)));
    }
}

}  // namespace Filterwerk::half_words

#pragma GCC diagnostic pop
