// The sketcher's two colours read from a table of the 256 tones, against the
// whole-picture form it replaced (two solid pictures, the tone as the upper
// one's alpha, laid over the lower one), in both modes, over sizes, colour
// pairs and windows, bytes equal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/ChannelOps.h"
#include "effects-engine/primitives/Compositing.h"
#include "effects-engine/primitives/LookupTables.h"
#include "effects-engine/primitives/PixelBuffer.h"
#include "effects-engine/src/blur/Blurs.h"
#include "effects-engine/src/art/LineArt.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "support/TestImages.h"

namespace Filterwerk {
namespace {

using Filterwerk::Test::TestImage;

int32_t window_of(int32_t width_param, const ImageView* image)
{
    // Scales the parameter by the shorter side over 500, in 64 bits so the product cannot
    // overflow. Setting the lowest bit makes the window odd, so it has a centre pixel and is at
    // least 1: 20 on 301 by 203 gives 4060 / 500 = 8, then 9.
    const int64_t w = int64_t{width_param} * std::min(image->width, image->height) / 500;
    return fit_window(static_cast<int32_t>(w) | 1, image);
}

// The sketcher as first written, at fade 0.
void reference(const ImageView* source, const ImageView* destination, int32_t dog1, int32_t dog2, int32_t lower,
               int32_t upper, int32_t color1, int32_t color2, int32_t mode)
{
    const int32_t w = source->width, h = source->height;
    PixelBuffer grey = gray_plane(source);
    PixelBuffer b1(w, h, 1), b2(w, h, 1), d(w, h, 1);
    const int32_t w1 = window_of(dog1, source), w2 = window_of(dog2, source);
    ASSERT_EQ(box_blur_plane(grey.get(), b1.get(), 0, 0, w1, w1, nullptr, 0, 1, nullptr), OK);
    ASSERT_EQ(box_blur_plane(grey.get(), b2.get(), 0, 0, w2, w2, nullptr, 0, 1, nullptr), OK);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            // Only places where the first blur is brighter than the second fall below 255: 120
            // against 100 gives 235, while 100 against 120 gives 275 and is clamped.
            d->row(y)[x] = clamp_byte(b2->row(y)[x] - b1->row(y)[x] + 255);
        }
    }
    // Stretching comes first, so lower and upper apply to the stretched tones and not to the raw
    // difference.
    stretch_levels8(d.get(), d.get());
    uint8_t lut[256];
    levels_lut(lower, upper, lut);
    apply_lut8(d.get(), d.get(), lut);
    // Tone 0 shows color1 and tone 255 shows color2. A failed ASSERT leaves only this lambda, and
    // reference() carries on.
    const auto two_colours = [&](const ImageView* tone) {
        if (color1 == 0 && color2 == 0xFFFFFF) {
            ASSERT_EQ(merge_planes_argb(255, tone, tone, tone, destination), OK);
            return;
        }
        PixelBuffer a, b;
        ASSERT_EQ(solid_picture(source, a, color2), OK);
        ASSERT_EQ(solid_picture(source, b, color1), OK);
        ASSERT_EQ(merge_plane_masked(tone, a.get(), a.get(), 8), OK);
        ASSERT_EQ(alpha_over(a.get(), b.get(), destination), OK);
    };
    if (mode == 1) {
        two_colours(d.get());
        return;
    }
    uint8_t steps[256];
    for (int j = 0; j < 256; ++j) {
        // Rounds to the nearest of eleven tones, 4, 28 and so on to 244. For instance 15 goes to 4
        // and 16 to 28, since 12 / 24 + 0.5 reaches 1.
        steps[j] = clamp_byte(static_cast<int32_t>(std::floor((j - 4) / 24.0f + 0.5f) * 24.0f + 4.0f));
    }
    // Overwrites the grey plane, which is possible only because both blurs have already read it.
    apply_lut8(grey.get(), grey.get(), steps);
    two_colours(grey.get());
    for (int32_t y = 0; y < h; ++y) {
        uint8_t* out = destination->row(y);
        for (int32_t x = 0; x < w; ++x) {
            for (int c = kRed; c <= kBlue; ++c) {
                // Darkens by the line tone's distance from 255: a tone of 155 takes 100 off each
                // colour, stopping at 0, and 255 changes nothing. Alpha is left out of the loop.
                out[4 * x + c] = clamp_byte(out[4 * x + c] + d->row(y)[x] - 255);
            }
        }
    }
}

TEST(SketcherColours, TableGivesTheLaidOverPicture)
{
    struct Case {
        int32_t width, height, dog1, dog2, lower, upper, color1, color2;
    };
    // The second case takes the black and white shortcut in reference(). Others cover a single
    // pixel, equal lower and upper levels, the pair reversed to white and black, and two equal
    // colours.
    const Case cases[] = {
        {1, 1, 2, 6, 100, 255, 0x202060, 0xF0E0C0},  {37, 11, 2, 6, 100, 255, 0, 0xFFFFFF},
        {131, 67, 3, 9, 0, 255, 0x202060, 0xF0E0C0}, {131, 67, 1, 40, 60, 200, 0xFF0000, 0x00FF7F},
        {301, 203, 5, 20, 128, 128, 0xFFFFFF, 0},    {64, 300, 2, 6, 30, 90, 0x123456, 0x123456},
    };
    for (const Case& c : cases) {
        for (const int32_t mode : {0, 1}) {
            SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " dog " << c.dog1 << "/" << c.dog2
                                            << " colours " << std::hex << c.color1 << "/" << c.color2 << std::dec
                                            << " mode " << mode);
            TestImage source(c.width, c.height, 4, 71u + static_cast<uint32_t>(c.width));
            TestImage fast(c.width, c.height), slow(c.width, c.height);
            const ImageView in = source.view(), fast_view = fast.view(), slow_view = slow.view();
            ASSERT_EQ(apply_effect_sketcher(&in, &fast_view, c.dog1, c.dog2, c.lower, c.upper, c.color1, c.color2,
                                            mode, 0, nullptr),
                      OK);
            // A fatal failure inside reference() returns here without ending the test, so the
            // comparison below still runs. It covers alpha as well.
            reference(&in, &slow_view, c.dog1, c.dog2, c.lower, c.upper, c.color1, c.color2, mode);
            EXPECT_EQ(fast.bytes, slow.bytes);
        }
    }
}

}  // namespace
}  // namespace Filterwerk
