/*
 * Checks the tone table builders, and some pixel filters beside them, on inputs whose result is
 * known beforehand: neutral settings, end points and given sample points. The table tests hand
 * over a 256-entry buffer by raw pointer, then compare it with identity() or look at single
 * entries. The last two tests work on pixels, where a grey or a neutral setting must come back
 * unchanged.
 */
#include "effects-engine/src/tone/ToneCurves.h"

#include <gtest/gtest.h>

#include <numeric>

#include "effects-engine/src/looks/LookSupport.h"
#include "support/TestImages.h"

namespace Filterwerk {
namespace {

using Filterwerk::Test::TestImage;

std::vector<uint8_t> identity()
{
    std::vector<uint8_t> t(256);
    std::iota(t.begin(), t.end(), 0);
    return t;
}

TEST(ToneCurves, SplineThroughTheCornersIsTheIdentityAndKeepsUnreachedEntries)
{
    // The fill of 7 marks entries the builder leaves alone: the second curve starts at x = 40, so
    // entry 39 must still hold it.
    std::vector<uint8_t> lut(256, 7);
    const CurvePoint corners[] = {{0, 0}, {255, 255}};
    spline_curve_lut(corners, 2, lut.data());
    EXPECT_EQ(lut, identity());
    std::vector<uint8_t> partial(256, 7);
    const CurvePoint late[] = {{40, 10}, {128, 150}, {255, 255}};
    spline_curve_lut(late, 3, partial.data());
    EXPECT_EQ(partial[39], 7);
    EXPECT_EQ(partial[40], 10);
    EXPECT_EQ(partial[128], 150);
    // Equal x values (a division by zero) leave the table alone.
    std::vector<uint8_t> untouched(256, 9);
    const CurvePoint bad[] = {{0, 0}, {0, 50}, {255, 255}};
    spline_curve_lut(bad, 3, untouched.data());
    EXPECT_EQ(untouched, std::vector<uint8_t>(256, 9));
}

TEST(ToneCurves, Levels)
{
    std::vector<uint8_t> lut(256);
    levels_lut(0, 1.0f, 255, 0, 255, lut.data());
    EXPECT_EQ(lut, identity());
    levels_lut(10, 1.0f, 200, 0, 255, lut.data());
    for (int i = 0; i <= 10; ++i) {
        EXPECT_EQ(lut[i], 0) << i;
    }
    for (int i = 200; i < 256; ++i) {
        EXPECT_EQ(lut[i], 255) << i;
    }
    // Just below the input white, 219 * 200 / 220 is about 199; from 220 on the table jumps to 255
    // instead of staying at the output white 200.
    levels_lut(0, 1.0f, 220, 0, 200, lut.data());
    EXPECT_LE(lut[219], 200);
    EXPECT_GE(lut[219], 195);
    EXPECT_EQ(lut[220], 255);
}

TEST(ToneCurves, ColourBalanceWithoutTriplesIsTheIdentityInBothModes)
{
    for (const bool relative : {false, true}) {
        std::vector<uint8_t> r(256), g(256), b(256);
        color_balance_luts(nullptr, nullptr, nullptr, relative, r.data(), g.data(), b.data());
        EXPECT_EQ(r, identity());
        EXPECT_EQ(g, identity());
        EXPECT_EQ(b, identity());
    }
}

TEST(ToneCurves, ScurveTopsOutAt254AndSampledTablesPassThroughTheirSamples)
{
    std::vector<uint8_t> lut(256);
    contrast_scurve_lut(0, 0, lut.data());
    EXPECT_EQ(lut[255], 254);
    // Samples lie 16 entries apart, so the seventeenth would fall on entry 256, past the table; it
    // is expected at entry 255 instead.
    const uint8_t samples[17] = {0, 3, 8, 15, 29, 48, 73, 101, 131, 162, 194, 222, 240, 254, 255, 255, 255};
    sampled_table(samples, lut.data());
    for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(lut[16 * k], samples[k]);
    }
    EXPECT_EQ(lut[255], samples[16]);
    EXPECT_TRUE(std::is_sorted(lut.begin(), lut.end()));
}

TEST(ToneCurves, GreyPixelsKeepTheirValueThroughTheMixer)
{
    const int32_t weights[8] = {-200, 300, 40, 60, 20, 80, 90, 10};
    for (const int v : {0, 77, 255}) {
        EXPECT_EQ(bw_mix_pixel(v, v, v, weights), v);
    }
}

TEST(ToneCurves, SelectiveColourWithoutAdjustedClassesChangesNothing)
{
    TestImage image(9, 4, 4, 71), out(9, 4);
    ImageView s = image.view(), d = out.view();
    const int16_t* none[9] = {};
    selective_color(&s, &d, none, true, nullptr);
    // Alpha is left out here, while the high pass of radius 0 below must copy it too.
    for (size_t i = 0; i < image.bytes.size(); ++i) {
        if (i % 4 != 0) {
            ASSERT_EQ(out.bytes[i], image.bytes[i]);
        }
    }
    high_pass(&s, &d, 0, 2, nullptr);
    EXPECT_EQ(out.bytes, image.bytes);
}

}  // namespace
}  // namespace Filterwerk
