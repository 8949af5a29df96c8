#pragma once
// saturation_matrix's bytes in 16-bit lanes with AVX2 (HalfWordLanes256.h):
// SaturationLanes.h's steps on 256-bit registers, for passes that go on from
// the saturated pixel in registers. For functions compiled for AVX2.
#include <immintrin.h>

#include "effects-engine/src/lanes/HalfWordLanes256.h"
#include "effects-engine/src/colour/SaturationLanes.h"

namespace Filterwerk::lanes256 {

struct SaturationVectors {
    __m256i m[3][3];
};

FILTERWERK_LANES256 SaturationVectors saturation_vectors(const half_words::SaturationLanes& lanes)
{
    SaturationVectors v;
    for (int k = 0; k < 3; ++k) {
        for (int j = 0; j < 3; ++j) {
            v.m[k][j] = set(lanes.coefficient[k][j]);
        }
    }
    return v;
}

// The saturated bytes of red, green and blue bytes, in place (where
// lanes.fits; SaturationLanes.h gives why each step is exact).
FILTERWERK_LANES256 void saturate(const SaturationVectors& v, __m256i& r, __m256i& g, __m256i& b)
{
    const __m256i in[3] = {r, g, b};
    __m256i out[3];
    for (int k = 0; k < 3; ++k) {
        const __m256i sum = _mm256_add_epi16(
            _mm256_add_epi16(_mm256_mullo_epi16(in[0], v.m[k][0]), _mm256_mullo_epi16(in[1], v.m[k][1])),
            _mm256_add_epi16(_mm256_mullo_epi16(in[2], v.m[k][2]), set(16320)));
        const __m256i p = _mm256_sub_epi16(_mm256_add_epi16(in[k], by255(sum)), set(64));
        out[k] = _mm256_min_epi16(_mm256_max_epi16(p, _mm256_setzero_si256()), set(255));
    }
    r = out[0];
    g = out[1];
    b = out[2];
}

}  // namespace Filterwerk::lanes256
