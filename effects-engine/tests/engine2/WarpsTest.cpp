#include "effects-engine/src/Warps.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine2/Engine2Support.h"

using namespace Filterwerk;
using namespace Filterwerk::Test;

namespace {

bool has_column(Picture& src, int32_t y, const uint8_t* pixel)
{
    for (int32_t x = 0; x < src.width; ++x) {
        if (std::memcmp(src.at(x, y), pixel, 4) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

TEST(Warps, ChoppedStripsStayInsideNarrowPictures)
{
    // The strips follow the longer side: on a picture 1 to 3 pixels wide they
    // are far wider than the picture, and every column must still be one of
    // the source's own.
    for (const int32_t w : {1, 2, 3, 20}) {
        Picture src = random_picture(w, 1000, 4);
        Picture dst = src;
        ASSERT_EQ(apply_effect_bathroom1(src.get_view(), dst.get_view()), 0);
        for (int32_t y = 0; y < 1000; y += 97) {
            for (int32_t x = 0; x < w; ++x) {
                EXPECT_TRUE(has_column(src, y, dst.at(x, y))) << w << " wide, at " << x << "," << y;
            }
        }
    }
}

TEST(Warps, TinyPlanetBandsAndSeam)
{
    // 300 x 200: a 200 x 200 planet between black bands of 50 columns; any
    // distance, even 100 (which would divide by zero), softens the seam
    // within the picture.
    for (const int32_t distance : {0, 50, 99, 100, 250, -40, INT32_MIN}) {
        Picture src = random_picture(300, 200, 6);
        Picture dst = src;
        ASSERT_EQ(apply_effect_tiny_planet(src.get_view(), dst.get_view(), 1.0f, distance, nullptr), 0);
        for (const int32_t x : {0, 49, 250, 299}) {
            for (const int32_t y : {0, 199}) {
                const uint8_t* p = dst.at(x, y);
                EXPECT_TRUE(p[0] == 255 && p[1] == 0 && p[2] == 0 && p[3] == 0) << x << "," << y;
            }
        }
        EXPECT_NE(dst.at(150, 100)[0], 0);
    }
}

TEST(Warps, CircleWarpsLeaveTheOutsideAlone)
{
    Picture src = random_picture(64, 48, 7);
    for (int warp = 0; warp < 3; ++warp) {
        Picture dst = src;
        const int32_t code = warp == 0   ? apply_effect_fisheye(src.get_view(), dst.get_view(), 50, 50, 50, nullptr)
                             : warp == 1 ? apply_effect_caricature(src.get_view(), dst.get_view(), 50, 50, 50, nullptr)
                                         : apply_effect_swirled(src.get_view(), dst.get_view(), 50, 50, 50, 2, nullptr);
        ASSERT_EQ(code, 0);
        // radius 12 around (32, 24): the corners are outside, the centre maps to itself
        for (const auto& [x, y] : {std::pair{0, 0}, {63, 47}, {5, 40}, {32, 24}}) {
            EXPECT_EQ(std::memcmp(dst.at(x, y), src.at(x, y), 4), 0) << "warp " << warp << " at " << x << "," << y;
        }
        EXPECT_NE(std::memcmp(dst.bytes.data(), src.bytes.data(), src.bytes.size()), 0) << "warp " << warp;
    }
}

TEST(Warps, DegenerateParametersChangeNothing)
{
    Picture src = random_picture(50, 40, 8);
    struct Case {
        const char* name;
        int32_t (*run)(const ImageView*, const ImageView*);
    };
    const Case cases[] = {
        {"water without wave length",
         [](const ImageView* s, const ImageView* d) { return apply_effect_water(s, d, 0.5f, 0.5f, 0.5f, 0.0f, 1.0f); }},
        {"water without radius",
         [](const ImageView* s, const ImageView* d) { return apply_effect_water(s, d, 0.5f, 0.5f, 0.0f, 1.0f, 1.0f); }},
        {"mirror mode 2", [](const ImageView* s, const ImageView* d) { return apply_effect_mirrors(s, d, 2, 0, 30); }},
        {"fish-eye of radius 0",
         [](const ImageView* s, const ImageView* d) { return apply_effect_fisheye(s, d, 50, 50, 0, nullptr); }},
        {"jitter of scale 0",
         [](const ImageView* s, const ImageView* d) { return apply_effect_shear(s, d, 4, 0, 0, 0.1f, nullptr); }},
    };
    for (const Case& c : cases) {
        Picture dst = src;
        EXPECT_EQ(c.run(src.get_view(), dst.get_view()), 0) << c.name;
        EXPECT_EQ(dst.bytes, src.bytes) << c.name;
    }
}

TEST(Warps, StrokesAndJitterRepeat)
{
    // Every shape, on the full picture and on the scaled path of large ones.
    for (const int32_t w : {120, 1000}) {
        Picture src = random_picture(w, 90, 9);
        for (int32_t shape = 0; shape <= 4; ++shape) {
            Picture a = src, b = src;
            ASSERT_EQ(apply_effect_shear(src.get_view(), a.get_view(), shape, 30, 60, 2, nullptr), 0);
            ASSERT_EQ(apply_effect_shear(src.get_view(), b.get_view(), shape, 30, 60, 2, nullptr), 0);
            EXPECT_EQ(a.bytes, b.bytes) << "shape " << shape << " width " << w;
            EXPECT_NE(a.bytes, src.bytes) << "shape " << shape << " width " << w;
        }
    }
}
