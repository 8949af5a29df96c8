#pragma once
// The recolouring's mix with the base colour (HsvRecolour.h) of 32 pixels a
// step in 16-bit lanes (HalfWordLanes.h), for x86-64-v4 code: every value of
// the mix is a non-negative integer below 2^16 ((255 - s) max <= 65025,
// base + 4 v <= 1275), so the lanes and the quotient forms give exactly the
// quotients of the formula (28 s / 30 as one high multiply of the byte s,
// ByteFractionLanes.h).
#include "effects-engine/src/lanes/ByteFractionLanes.h"
#include "effects-engine/src/lanes/HalfWordLanes.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace Filterwerk::half_words {

// (base + 4 v) / 5.
FILTERWERK_HALF_WORDS inline __m512i mixed_with_base(__m512i base, __m512i v)
{
    return by5(_mm512_add_epi16(base, _mm512_slli_epi16(v, 2)));
}

// Red, green and blue bytes of 32 pixels mixed 1 : 4 with the base colour,
// in place, given their value mx and its saturation s: mixed_with_base of
// each channel, the base being mx for red, (255 - s) mx / 255 for green and
// (255 - 28 s / 30) mx / 255 for blue.
FILTERWERK_HALF_WORDS inline void mix_with_base_lanes(__m512i& r, __m512i& g, __m512i& b, __m512i mx, __m512i s)
{
    const __m512i j = byte_fraction<28, 30>(s);  // s is a byte
    const __m512i green_base = by255(_mm512_mullo_epi16(_mm512_sub_epi16(set(255), s), mx));
    const __m512i blue_base = by255(_mm512_mullo_epi16(_mm512_sub_epi16(set(255), j), mx));
    r = mixed_with_base(mx, r), g = mixed_with_base(green_base, g), b = mixed_with_base(blue_base, b);
}

// The same, the saturation computed here.
FILTERWERK_HALF_WORDS inline void base_mix_lanes(__m512i& r, __m512i& g, __m512i& b)
{
    const __m512i mx = max_of(r, g, b);
    mix_with_base_lanes(r, g, b, mx, saturation(mx, min_of(r, g, b)));
}

}  // namespace Filterwerk::half_words

#pragma GCC diagnostic pop
