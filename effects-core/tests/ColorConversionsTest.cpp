// RGB and HLS: known colours land where the colour wheel puts them, and every
// colour comes back from a round trip within the one step that truncation
// may cost.
#include <gtest/gtest.h>

#include "effects-core/ColorConversions.h"

#include <array>
#include <cstdlib>
#include <stdexcept>

namespace Quorbel::Editor::Effects {
namespace {

// The expected hue is a fraction of a full turn, not degrees, so green is 1/3 and blue 2/3. Greys
// have no hue and must report 0 for both hue and saturation.
TEST(ColorConversions, KnownColoursToHls)
{
    struct Case {
        std::array<uint8_t, 3> rgb;
        float h, l, s;
    };
    // For 255, 0, 128 the hue is (0 - 128/255) / 6, about -0.084, and adding one turn gives 0.916.
    const Case cases[] = {
        {{255, 0, 0}, 0.0f, 0.5f, 1.0f},
        {{0, 255, 0}, 1.0f / 3, 0.5f, 1.0f},
        {{0, 0, 255}, 2.0f / 3, 0.5f, 1.0f},
        {{255, 0, 128}, 1.0f - 128.0f / 255 / 6, 0.5f, 1.0f},  // negative hue wraps
        {{128, 128, 128}, 0.0f, 128.0f / 255, 0.0f},
        {{255, 255, 255}, 0.0f, 1.0f, 0.0f},
        {{64, 32, 32}, 0.0f, 48.0f / 255, 1.0f / 3},  // dark: d / (max + min)
        {{255, 192, 192}, 0.0f, 223.5f / 255, 1.0f},  // light: d / (2 - max - min)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.rgb));
        // No expected value is negative, so an output that the call leaves unwritten fails its
        // check.
        float h = -1, l = -1, s = -1;
        ColorConversions::Color_RgbToHls(c.rgb[0], c.rgb[1], c.rgb[2], h, l, s);
        EXPECT_NEAR(h, c.h, 1e-6);
        EXPECT_NEAR(l, c.l, 1e-6);
        EXPECT_NEAR(s, c.s, 1e-6);
    }
}

TEST(ColorConversions, KnownHlsToRgb)
{
    struct Case {
        float h, l, s;
        std::array<uint8_t, 3> rgb;
    };
    // With zero saturation the hue must not matter. In the last case the top channel is 2 * 0.25 *
    // 255 = 127.5, which is cut to 127 rather than rounded.
    const Case cases[] = {
        {0.0f, 0.5f, 1.0f, {255, 0, 0}},
        {0.37f, 1.0f, 0.0f, {255, 255, 255}},
        {0.9f, 0.0f, 0.0f, {0, 0, 0}},
        {0.5f, 0.25f, 1.0f, {0, 127, 127}},
    };
    for (const auto& c : cases) {
        uint8_t r = 1, g = 1, b = 1;
        ColorConversions::Color_HlsToRgb(c.h, c.l, c.s, r, g, b);
        EXPECT_EQ((std::array<uint8_t, 3>{r, g, b}), c.rgb) << c.h << " " << c.l << " " << c.s;
    }
}

// The steps 5, 3 and 7 keep the run short yet still mix greys, such as 105, 105, 105, with
// saturated colours.
TEST(ColorConversions, RoundTripLosesAtMostOneStep)
{
    for (int r = 0; r < 256; r += 5) {
        for (int g = 0; g < 256; g += 3) {
            for (int b = 0; b < 256; b += 7) {
                float h, l, s;
                ColorConversions::Color_RgbToHls(uint8_t(r), uint8_t(g), uint8_t(b), h, l, s);
                uint8_t r2, g2, b2;
                ColorConversions::Color_HlsToRgb(h, l, s, r2, g2, b2);
                // ASSERT ends the test at the first colour that fails, instead of reporting
                // thousands.
                ASSERT_LE(std::abs(r - r2), 1) << r << " " << g << " " << b;
                ASSERT_LE(std::abs(g - g2), 1) << r << " " << g << " " << b;
                ASSERT_LE(std::abs(b - b2), 1) << r << " " << g << " " << b;
            }
        }
    }
}

TEST(ColorConversions, GetMaxNeedsTwoSlots)
{
    float out[2];
    // The largest value goes to slot 0 and the smallest to slot 1.
    ColorConversions::getMax(0.5f, 0.2f, 0.9f, out);
    EXPECT_EQ(out[0], 0.9f);
    EXPECT_EQ(out[1], 0.2f);
    float one[1];
    EXPECT_THROW(ColorConversions::getMax(0, 0, 0, one), std::out_of_range);
}

}  // namespace
}  // namespace Quorbel::Editor::Effects
