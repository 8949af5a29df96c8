#pragma once
// The radial gradient's soft light mixes each pixel with a constant hue,
// (148, 111, 102), first given the pixel's chroma (set_saturation) and then
// its luma (set_luminosity). Both steps are worked out here for that one
// colour, as selections and exact quotients, so that a row loop computes the
// hue in vector lanes instead of looking it up per pixel in a table of every
// (chroma, luma) pair; BlendArithmeticTest compares it with the two steps for
// every pair.
#include <cstdint>

#include "effects-engine/src/blend/BlendArithmetic.h"

namespace Filterwerk {

struct HueBytes {
    int32_t red, green, blue;
};

// Saturated to chroma C the colour is (C, 9 C / 46, 0): red stays the
// largest and blue the smallest, green keeps its place (111 - 102) /
// (148 - 102) between them. 9 C / 46 as (9 C x 1425) >> 16, 1425 =
// ceil(2^16 / 46), exact while 9 C x 14 (the excess) stays below 2^16.
constexpr int32_t soft_light_mid(int32_t chroma) { return (9 * chroma * 1425) >> 16; }
// The luma of that saturated colour.
constexpr int32_t soft_light_own(int32_t chroma)
{
    return (4899 * chroma + 9617 * soft_light_mid(chroma) + 8192) >> 14;
}

inline HueBytes soft_light_hue(int32_t chroma, int32_t luma)
{
    const int32_t c = chroma;
    const int32_t mid = soft_light_mid(c);
    const int32_t own = soft_light_own(c);
    // set_luminosity adds shift = luma - own to every channel; the luma
    // weights sum to 2^14, so the shifted colour's luma is exactly luma, its
    // smallest channel shift and its largest c + shift. It then clips at most
    // one end. Below 0 (shift < 0, own > 0 there) the channels scale towards
    // the luma by luma / own, which leaves blue 0. Above 255 (c + shift > 255,
    // where c > own) they are pulled to luma + (channel - luma) (255 - luma) /
    // (c - own), which leaves red 255. So two quotients remain, each with a
    // dividend of at most 255 x 510 (unused where neither end clips).
    const int32_t shift = luma - own, top = c + shift;
    const bool below = shift < 0, above = top > 255;
    const int32_t base = luma * (top - 255), rest = 255 - luma;
    const int32_t divisor = below ? own : (above ? c - own : 1);
    const int32_t green = small_quotient(below ? luma * mid : base + rest * (mid + shift), divisor);
    const int32_t other = small_quotient(below ? luma * c : base + rest * shift, divisor);
    if (below) {
        return {other, green, 0};
    }
    return {above ? 255 : top, above ? green : mid + shift, above ? other : shift};
}

}  // namespace Filterwerk
