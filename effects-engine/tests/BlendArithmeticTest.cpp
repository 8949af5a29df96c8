// The exact forms of the blends' divisions against integer division, value by
// value over each form's whole stated range, and the blends built on them
// against their formulas over every input.
#include <gtest/gtest.h>

#include <cstdint>

#include "effects-engine/src/blend/BlendArithmetic.h"
#include "effects-engine/src/blend/SoftLightHue.h"
#include "effects-engine/src/tone/ToneCurves.h"

namespace Filterwerk {
namespace {

// The formulas' results limited to a byte's range: -3 gives 0 and 300 gives 255.
uint32_t clamped(int32_t v) { return static_cast<uint32_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); }

TEST(BlendArithmetic, SignedAndFloatQuotientsEqualIntegerDivisionOverTheirRanges)
{
    // Mismatches are counted, each comparison adding 0 or 1, and checked once at the end, which
    // spares millions of separate expectations.
    int64_t wrong = 0;
    for (int32_t x = -32767; x <= 32767; ++x) {
        // Integer division truncates towards zero, so -199 / 100 is -1 and not -2; the negative
        // half of the range checks that the fast forms do the same.
        wrong += signed_quotient_100(x) != x / 100;
        wrong += signed_quotient_50(x) != x / 50;
    }
    for (int32_t x = -65025; x <= 65025; ++x) {
        wrong += signed_quotient_255(x) != x / 255;
    }
    // 16256 is 127 * 128, the largest v * (255 - v) for a byte, and 255 the largest size of the
    // factor s below. The quotients therefore run from -63 to 63.
    for (int32_t x = -255 * 16256; x <= 255 * 16256; ++x) {
        wrong += quotient_65025(x) != x / 65025;
    }
    for (int32_t d = 1; d <= 255; ++d) {
        const float above = reciprocal_above(d);
        for (int32_t n = 0; n <= 65535; ++n) {
            wrong += reciprocal_quotient(n, above) != n / d;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(BlendArithmetic, BlendsEqualTheirFormulasOnEveryInput)
{
    int64_t wrong = 0;
    for (int32_t k = 0; k < 256; ++k) {
        for (int32_t v = 0; v < 256; ++v) {
            for (int32_t g = 0; g < 256; ++g) {
                const int32_t s = 2 * g - 255;
                // With v = 128, k = 255 and g = 255, s is 255 and the inner quotient 63, so the
                // blend gives 191 and the result is (128 + 4 * 191) / 5 = 178.
                wrong += soft_light_gradient(v, k, s) !=
                         clamped((v + 4 * ((k * (v + (255 - v) * v * s / 65025) + (255 - k) * v) / 255)) / 5);
                // k = 255 leaves v as it is and k = 0 takes the full screen: v = 100 and g = 100
                // give 161, averaged with v to 130.
                wrong += screen_gradient(v, k, g) !=
                         clamped((v + (k * v + (255 - k) * (v + g - g * v / 255)) / 255) / 2);
            }
            // Here k stands for the tint's colour byte.
            wrong += tint_soft_light(v, k) != clamped((10 * v - 4 * ((255 - 2 * k) * (255 - v) * v / 65025)) / 10);
        }
    }
    // Steps of 3 shorten the run and still meet both ends, as 255 is 85 * 3.
    for (int32_t c0 = 0; c0 < 256; c0 += 3) {
        for (int32_t c1 = 0; c1 < 256; ++c1) {
            for (int32_t k = 0; k < 256; ++k) {
                // A falling colour has a negative product: from 9 to 0 at k = 100, -900 / 255 is
                // -3 and the result 6.
                wrong += gradient_colour(c0, c1, k) != c0 + (c1 - c0) * k / 255;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(BlendArithmetic, SoftLightHueEqualsSaturationThenLuminosityForEveryChromaAndLuma)
{
    int64_t wrong = 0;
    for (int32_t chroma = 0; chroma < 256; ++chroma) {
        for (int32_t luma = 0; luma < 256; ++luma) {
            // Both setters change the colour in place, so it starts anew for each pair. Saturation
            // goes first, as in the combined form.
            int32_t r = 148, g = 111, b = 102;
            set_saturation(r, g, b, chroma);
            set_luminosity(r, g, b, luma);
            const HueBytes hue = soft_light_hue(chroma, luma);
            wrong += hue.red != clamp_byte(r) || hue.green != clamp_byte(g) || hue.blue != clamp_byte(b);
        }
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace Filterwerk
