/*
 * Checks the polygon mosaic from three sides: a picture too small for points, the colours of the
 * triangles, and the fade back to the source. Pixels that no triangle covers stay at zero, alpha
 * included, and the colour check relies on this to tell them from drawn ones.
 */
#include "effects-engine/src/art/LowPolyMosaic.h"

#include <gtest/gtest.h>

#include <random>

#include "engine2/Engine2Support.h"

using namespace Filterwerk;
using namespace Filterwerk::Test;

TEST(LowPolyMosaic, TinyPictureHasNoPointsAndStaysCleared)
{
    Picture src = random_picture(2, 2, 19);
    // Starting from a copy of the random source shows that the zeros come from the effect, not
    // from a fresh buffer.
    Picture dst = src;
    ASSERT_EQ(apply_effect_polygonize(src.get_view(), dst.get_view(), 50.0f, 0, nullptr), 0);
    EXPECT_EQ(dst.bytes, std::vector<uint8_t>(16, 0));
}

TEST(LowPolyMosaic, TrianglesTakeTheMeanColourOfWhatTheyCover)
{
    // Faint noise around one colour gives points everywhere; every triangle's
    // mean, and every half mix along slanted edges, stays within the noise.
    std::mt19937 rng(21);
    std::uniform_int_distribution<int> noise(-2, 2);
    Picture src = make_picture(120, 80, [&](int32_t, int32_t, uint8_t* p) {
        p[0] = static_cast<uint8_t>(200 + noise(rng));
        p[1] = static_cast<uint8_t>(60 + noise(rng));
        p[2] = static_cast<uint8_t>(120 + noise(rng));
    });
    Picture dst(120, 80);
    ASSERT_EQ(apply_effect_polygonize(src.get_view(), dst.get_view(), 1000.0f, 0, nullptr), 0);
    int drawn = 0;
    for (size_t i = 0; i < dst.bytes.size(); i += 4) {
        const uint8_t* p = &dst.bytes[i];
        if (p[0] == 0) {
            continue;  // a pixel that no triangle reached
        }
        ++drawn;
        ASSERT_EQ(p[0], 255);
        ASSERT_NEAR(p[1], 200, 2);
        ASSERT_NEAR(p[2], 60, 2);
        ASSERT_NEAR(p[3], 120, 2);
    }
    // At least nine tenths must be drawn, more than 8640 of 9600 pixels; otherwise the loop could
    // pass by skipping nearly everything.
    EXPECT_GT(drawn, 120 * 80 * 9 / 10);
}

TEST(LowPolyMosaic, FadeMixesWithTheSource)
{
    Picture src = random_picture(40, 30, 20);
    Picture pure(40, 30), faded(40, 30), none(40, 30);
    ASSERT_EQ(apply_effect_polygonize(src.get_view(), pure.get_view(), 30.0f, 0, nullptr), 0);
    ASSERT_EQ(apply_effect_polygonize(src.get_view(), faded.get_view(), 30.0f, 50, nullptr), 0);
    ASSERT_EQ(apply_effect_polygonize(src.get_view(), none.get_view(), 30.0f, 100, nullptr), 0);
    EXPECT_EQ(none.bytes, src.bytes);
    for (size_t i = 0; i < src.bytes.size(); ++i) {
        // Fade 50 weighs the source 128 and the mosaic 127: 200 over 100 gives (25400 + 12800) /
        // 255 = 149. The two mosaics come from separate runs, so equality also needs the same
        // triangles both times.
        ASSERT_EQ(faded.bytes[i], (pure.bytes[i] * 127 + src.bytes[i] * 128) / 255) << i;
    }
}
