/*
 * Runs the sketch, contour, neon and cartoon effects on small synthetic pictures and checks
 * properties that follow from the inputs, not stored reference pictures. Pixels are four bytes
 * with alpha first, so the colour checks read offsets 1 to 3. A two-tone picture supplies one
 * vertical edge between known colours, while random pictures serve where the result must not
 * depend on the content.
 */
#include "effects-engine/src/art/LineArt.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine2/Engine2Support.h"

using namespace Filterwerk;
using namespace Filterwerk::Test;

namespace {

// Dark left half, light right half.
Picture edge_picture(int32_t w, int32_t h)
{
    return make_picture(w, h, [w](int32_t x, int32_t, uint8_t* p) {
        p[0] = x < w / 2 ? 40 : 220;
        p[1] = x < w / 2 ? 60 : 200;
        p[2] = x < w / 2 ? 80 : 180;
    });
}

}  // namespace

TEST(LineArt, SketchColours)
{
    // Black and white give the grey tone picture; any other pair lies
    // between the two colours.
    Picture src = edge_picture(60, 40);
    for (const int32_t mode : {0, 1}) {
        Picture grey(60, 40), coloured(60, 40);
        ASSERT_EQ(apply_effect_sketcher(src.get_view(), grey.get_view(), 25, 100, 0, 255, 0, 0xFFFFFF, mode, 0, nullptr),
                  0);
        ASSERT_EQ(apply_effect_sketcher(src.get_view(), coloured.get_view(), 25, 100, 0, 255, 0x102030, 0xF0E0D0, mode,
                                        0, nullptr),
                  0);
        for (size_t i = 0; i < grey.bytes.size(); i += 4) {
            ASSERT_TRUE(grey.bytes[i + 1] == grey.bytes[i + 2] && grey.bytes[i + 2] == grey.bytes[i + 3]) << i;
            // The lower bound of 0x10 applies in mode 1; mode 0 may go down to 0. The upper
            // bounds, 0xF0 for red and 0xD0 for blue, hold in both modes.
            ASSERT_GE(coloured.bytes[i + 1], mode == 1 ? 0x10 : 0);
            ASSERT_LE(coloured.bytes[i + 1], 0xF0);
            ASSERT_LE(coloured.bytes[i + 3], 0xD0);
        }
        // the edge is darker than the flat part on its side
        EXPECT_LT(grey.at(31, 20)[1], grey.at(55, 20)[1]) << "mode " << mode;
    }
}

TEST(LineArt, ContoursWithoutLinesAreOneTone)
{
    struct Case {
        int32_t brightness, contrast, expected;
    };
    // lines 0: B = 255 everywhere, so c = contrast 127 / 50 and the value is
    // brightness (c + 128) / 50.
    for (const Case& c : {Case{50, 50, 255}, Case{20, 10, 61}, Case{0, 30, 0}, Case{100, 1, 255}}) {
        // Traced for 20/10: c = 1270 / 50 = 25, and 20 x 153 / 50 = 61. For 100/1, c = 2 and 100 x
        // 130 / 50 = 260, which is capped at 255.
        Picture src = random_picture(17, 9, 22);
        Picture dst(17, 9);
        ASSERT_EQ(apply_effect_contours(src.get_view(), dst.get_view(), 0, c.brightness, c.contrast, 0, nullptr), 0);
        for (size_t i = 0; i < dst.bytes.size(); i += 4) {
            ASSERT_EQ(dst.bytes[i + 2], c.expected) << c.brightness << "/" << c.contrast;
        }
    }
}

TEST(LineArt, NeonHasABlackFrame)
{
    // At 1 x 1 and 2 x 5 every pixel lies on the border; 30 x 20 adds an interior, which the check
    // skips.
    for (const auto& [w, h] : {std::pair{1, 1}, {2, 5}, {30, 20}}) {
        Picture src = random_picture(w, h, 23);
        Picture dst = src;
        ASSERT_EQ(apply_effect_neoncola(src.get_view(), dst.get_view(), 80, 80, 50, 0, nullptr), 0);
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                if (x == 0 || y == 0 || x == w - 1 || y == h - 1) {
                    const uint8_t* p = dst.at(x, y);
                    ASSERT_TRUE(p[0] == 255 && p[1] == 0 && p[2] == 0 && p[3] == 0) << x << "," << y;
                }
            }
        }
    }
}

TEST(LineArt, CartoonKeepsFlatColoursAndInksEdges)
{
    Picture flat = flat_picture(40, 30, 200, 100, 50);
    Picture out(40, 30);
    ASSERT_EQ(apply_effect_cartoonizer(flat.get_view(), out.get_view(), 25, 100, 0, 255, 10, 0, nullptr), 0);
    EXPECT_EQ(out.bytes, flat.bytes);
    Picture src = edge_picture(60, 40);
    Picture inked(60, 40);
    // equal intensities would divide by zero: they make a hard threshold
    ASSERT_EQ(apply_effect_cartoonizer(src.get_view(), inked.get_view(), 25, 100, 128, 128, 0, 0, nullptr), 0);
    // The step lies at x = 30, so column 31 is right beside it and turns to ink, while (2, 2) is
    // far away and keeps its four bytes.
    EXPECT_EQ(inked.at(31, 20)[1], 0);
    EXPECT_EQ(std::memcmp(inked.at(2, 2), src.at(2, 2), 4), 0);
}
