#pragma once
// saturation_matrix's bytes in 16-bit lanes (HalfWordLanes.h), for passes
// that go on from the saturated pixel in registers.
#include <immintrin.h>

#include <cstdint>

#include "effects-engine/src/lanes/HalfWordLanes.h"
#include "effects-engine/src/shared/SharedFilters.h"

namespace Filterwerk::half_words {

// Output k of the matrix is trunc(S / 255) clamped to a byte, with
// S = sum_j m[j][k] p_j = 255 p_k + R and R the sum with m[k][k] - 255 on
// the diagonal. Where S >= 0 the quotient is p_k + floor(R / 255); where
// S < 0 it is 0 after the clamp, and so is p_k + floor(R / 255) <= -1.
// floor(R / 255) = (R + 255 x 64) / 255 - 64, the exact byte quotient where
// R + 16320 lies in 0..65025: `fits` tells, for the factor's weights (each
// product and R then fit 16 signed bits too).
struct SaturationLanes {
    int16_t coefficient[3][3] = {};  // [output][input]
    bool fits = false;
};

inline SaturationLanes saturation_lanes(float factor)
{
    const auto m = saturation_weights(factor);
    SaturationLanes lanes;
    lanes.fits = true;
    for (int k = 0; k < 3; ++k) {
        int32_t low = 0, high = 0;
        for (int j = 0; j < 3; ++j) {
            const int32_t a = m[j][k] - (j == k ? 255 : 0);
            lanes.coefficient[k][j] = static_cast<int16_t>(a);
            (a < 0 ? low : high) += 255 * a;
        }
        lanes.fits = lanes.fits && low >= -16320 && high <= 65025 - 16320;
    }
    return lanes;
}

// The coefficients in every lane, for the loop.
struct SaturationVectors {
    __m512i m[3][3];
};

FILTERWERK_HALF_WORDS inline SaturationVectors saturation_vectors(const SaturationLanes& lanes)
{
    SaturationVectors v;
    for (int k = 0; k < 3; ++k) {
        for (int j = 0; j < 3; ++j) {
            v.m[k][j] = set(lanes.coefficient[k][j]);
        }
    }
    return v;
}

// The saturated bytes of red, green and blue bytes, in place.
FILTERWERK_HALF_WORDS inline void saturate(const SaturationVectors& v, __m512i& r, __m512i& g, __m512i& b)
{
    const __m512i in[3] = {r, g, b};
    __m512i out[3];
    for (int k = 0; k < 3; ++k) {
        const __m512i sum = _mm512_add_epi16(
            _mm512_add_epi16(_mm512_mullo_epi16(in[0], v.m[k][0]), _mm512_mullo_epi16(in[1], v.m[k][1])),
            _mm512_add_epi16(_mm512_mullo_epi16(in[2], v.m[k][2]), set(16320)));
        const __m512i p = _mm512_sub_epi16(_mm512_add_epi16(in[k], by255(sum)), set(64));
        out[k] = _mm512_min_epi16(_mm512_max_epi16(p, _mm512_setzero_si512()), set(255));
    }
    r = out[0];
    g = out[1];
    b = out[2];
}

}  // namespace Filterwerk::half_words
