#pragma once
// Seafoam's settle (SeafoamSettleLanes.h) with AVX2 on 16 pixels' 16-bit
// lanes (HalfWordLanes256.h), its steps one for one: the same integers.
#include "effects-engine/src/lanes/HalfWordLanes256.h"

namespace Filterwerk::lanes256 {

// Red, green and blue bytes of 16 pixels settled, in place.
FILTERWERK_LANES256 void settle_lanes(__m256i& r, __m256i& g, __m256i& b)
{
    auto by10 = quotient<10, 16, 4600>;
    const __m256i l = _mm256_srli_epi16(_mm256_add_epi16(max_of(r, g, b), min_of(r, g, b)), 1);
    const __m256i q = byte_fraction<69, 255>(l);
    const __m256i w = _mm256_blendv_epi8(q, _mm256_sub_epi16(set(69), q), at_least(l, set(128)));
    const __m256i e = by10(_mm256_add_epi16(times(_mm256_sub_epi16(l, w), 3), times(r, 7)));
    const __m256i f = by10(_mm256_add_epi16(times(_mm256_add_epi16(l, byte_fraction<3, 5>(w)), 3), times(g, 7)));
    const __m256i m = by10(_mm256_add_epi16(times(_mm256_add_epi16(l, w), 3), times(b, 7)));
    const __m256i e2 = _mm256_add_epi16(e, _mm256_min_epu16(byte_fraction<1, 5>(_mm256_sub_epi16(set(255), e)), set(21)));
    const __m256i f2 = _mm256_add_epi16(f, _mm256_min_epu16(byte_fraction<1, 5>(_mm256_sub_epi16(set(255), f)), set(7)));
    const __m256i lowered = _mm256_subs_epu16(m, set(1));
    // Less one more from 6 on: the all-ones lanes of the test add -1.
    const __m256i m2 = _mm256_add_epi16(lowered, at_least(m, set(6)));
    const __m256i u = max_of(e2, f2, m2);
    const __m256i low = by255(_mm256_mullo_epi16(_mm256_sub_epi16(set(255), saturation(u, min_of(e2, f2, m2))), u));
    r = by10(_mm256_add_epi16(times(u, 3), times(e2, 7)));
    g = by10(_mm256_add_epi16(times(low, 3), times(f2, 7)));
    b = by10(_mm256_add_epi16(times(low, 3), times(m2, 7)));
}

}  // namespace Filterwerk::lanes256
