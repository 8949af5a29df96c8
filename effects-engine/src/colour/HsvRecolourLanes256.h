#pragma once
// The recolouring's mix with the base colour (HsvRecolourLanes.h) with AVX2
// on 16 pixels' 16-bit lanes (HalfWordLanes256.h), its steps one for one:
// every value is a non-negative integer below 2^16, so the same quotients.
#include "effects-engine/src/lanes/HalfWordLanes256.h"

namespace Filterwerk::lanes256 {

// (base + 4 v) / 5.
FILTERWERK_LANES256 __m256i mixed_with_base(__m256i base, __m256i v)
{
    return quotient<5, 16, 1275>(_mm256_add_epi16(base, _mm256_slli_epi16(v, 2)));
}

// The channels mixed 1 : 4 with the base colour of their value mx and its
// saturation s, in place.
FILTERWERK_LANES256 void mix_with_base_lanes(__m256i& r, __m256i& g, __m256i& b, __m256i mx, __m256i s)
{
    const __m256i j = byte_fraction<28, 30>(s);  // s is a byte
    const __m256i green_base = by255(_mm256_mullo_epi16(_mm256_sub_epi16(set(255), s), mx));
    const __m256i blue_base = by255(_mm256_mullo_epi16(_mm256_sub_epi16(set(255), j), mx));
    r = mixed_with_base(mx, r), g = mixed_with_base(green_base, g), b = mixed_with_base(blue_base, b);
}

// The same, the value and saturation computed here.
FILTERWERK_LANES256 void base_mix_lanes(__m256i& r, __m256i& g, __m256i& b)
{
    const __m256i mx = max_of(r, g, b);
    mix_with_base_lanes(r, g, b, mx, saturation(mx, min_of(r, g, b)));
}

}  // namespace Filterwerk::lanes256
