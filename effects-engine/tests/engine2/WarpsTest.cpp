#include "effects-engine/src/warp/Warps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// Every pixel tells where it came from: bytes x, y, x + y, 7.
Picture coordinate_picture(int32_t w, int32_t h)
{
    Picture image(w, h);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const uint8_t bytes[4] = {static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(x + y), 7};
            std::memcpy(image.at(x, y), bytes, 4);
        }
    }
    return image;
}

constexpr float kPiOfTheFormulas = 3.14159265f;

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
    // The jitter repeats too: it draws from the engine's own generator seeded like the strokes, so a preview and the saved result match.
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

// The fan worked out from its formula: inside the circle of radius
// trunc(D x radius% / 100), D = sqrt(h^2 / 4 + w^2 / 4), around
// (trunc(w x cx% / 100), trunc(h x cy% / 100)), each pixel takes the pixel of
// its row at x - 16 + v (clamped), v = trunc(angle in degrees + distance /
// 10) with the remainder by 32.
TEST(Warps, FanShiftsFollowTheirFormula)
{
    struct Case {
        int32_t w, h;
        float cx, cy, radius;
    };
    for (const Case& c : {Case{23, 17, 50, 50, 100}, Case{23, 17, 30, 70, 40}, Case{16, 16, 0, 0, 150},
                          Case{40, 9, 90, 10, 60}}) {
        // The core starts from the frame's copy of the source.
        Picture src = coordinate_picture(c.w, c.h);
        Picture dst = src;
        ASSERT_EQ(apply_effect_bathroom2(src.get_view(), dst.get_view(), c.cx, c.cy, c.radius), 0);
        const float D = std::sqrt(static_cast<float>(c.h * c.h / 4 + c.w * c.w / 4));
        const int32_t R = static_cast<int32_t>(D * c.radius / 100.0f);
        const int32_t ux = static_cast<int32_t>(static_cast<float>(c.w) * c.cx / 100.0f);
        const int32_t uy = static_cast<int32_t>(static_cast<float>(c.h) * c.cy / 100.0f);
        int32_t moved = 0;
        for (int32_t y = 0; y < c.h; ++y) {
            for (int32_t x = 0; x < c.w; ++x) {
                const int32_t dx = x - ux, dy = y - uy;
                int32_t column = x;
                if (dx * dx + dy * dy <= R * R) {
                    const float degrees = std::atan2(static_cast<float>(dy), static_cast<float>(dx)) * 180.0f /
                                          kPiOfTheFormulas;
                    const float distance = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                    const int32_t v = static_cast<int32_t>(degrees + distance / 10.0f) % 32;
                    column = std::clamp(x - 16 + v, 0, c.w - 1);
                }
                moved += column != x;
                ASSERT_EQ(std::memcmp(dst.at(x, y), src.at(column, y), 4), 0)
                    << c.w << "x" << c.h << " at " << x << "," << y << " from column " << column;
            }
        }
        EXPECT_GT(moved, 0);
    }
}

// The polar swap worked out from its formula: with x, y from the centre
// (integer halves), the source radius a / pi x w and angle e x h / B degrees,
// B = (D - 0.1 D) x 44 / 100 + 0.1 D, D = trunc(sqrt(h^2 + w^2)).
TEST(Warps, CylinderMirrorFollowsItsFormula)
{
    for (const auto& [w, h] : {std::pair{23, 17}, std::pair{16, 16}, std::pair{9, 30}}) {
        Picture src = coordinate_picture(w, h);
        Picture dst(w, h);
        ASSERT_EQ(apply_effect_cylindermirror(src.get_view(), dst.get_view()), 0);
        const float D = std::trunc(std::sqrt(static_cast<float>(h * h + w * w)));
        const float B = (D - 0.1f * D) * 44.0f / 100.0f + 0.1f * D;
        for (int32_t row = 0; row < h; ++row) {
            for (int32_t col = 0; col < w; ++col) {
                const float x = static_cast<float>(col - w / 2), y = static_cast<float>(row - h / 2);
                const float e = std::sqrt(x * x + y * y);
                const float l = std::atan2(y, x) / kPiOfTheFormulas * static_cast<float>(w);
                const float degrees = e * static_cast<float>(h) / B;
                const float t = degrees * kPiOfTheFormulas / 180.0f;
                const auto into = [](float v, int32_t n) {
                    return std::clamp(static_cast<int32_t>(std::max(v, -1.0f)), 0, n - 1);
                };
                const int32_t sx = into(std::cos(t) * l + static_cast<float>(w / 2), w);
                const int32_t sy = into(std::sin(t) * l + static_cast<float>(h / 2), h);
                ASSERT_EQ(std::memcmp(dst.at(col, row), src.at(sx, sy), 4), 0)
                    << w << "x" << h << " at " << col << "," << row << " from " << sx << "," << sy;
            }
        }
    }
}
