#include "effects-engine/src/HdrToneMapping.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Filterwerk/ResultCodes.h"

#include "engine2/Engine2Support.h"

using namespace Filterwerk;
using namespace Filterwerk::Test;

TEST(HdrToneMapping, FastPowMovesTheUpperWord)
{
    struct Case {
        double x, y, expected;
    };
    for (const Case& c : {Case{2, 1, 2.0}, Case{2, 2, 4.231937408447266}, Case{2, 3, 8.927749633789062},
                          Case{5, 0, 0.9710078239440918}, Case{0.37, 1, 0.36999988555908203}}) {
        EXPECT_EQ(fast_pow(c.x, c.y), c.expected) << c.x << "^" << c.y;
    }
}

TEST(HdrToneMapping, FlatPictureStaysAsItIs)
{
    // No gradients: the solve is flat, which leaves nothing to normalise.
    for (const auto& [iw, ih] : {std::pair{0, 0}, {40, 30}}) {
        Picture src = flat_picture(80, 60, 90, 120, 150);
        Picture dst = src;
        ASSERT_EQ(apply_effect_fattal(src.get_view(), dst.get_view(), 0.1f, 0.85f, 1.0f, 0.0f, 1, iw, ih, 0, nullptr),
                  0);
        EXPECT_LE(max_channel_difference(src, dst), 2) << "working width " << iw;
    }
}

TEST(HdrToneMapping, CompressesAHardEdgeAndUsesTheFullRange)
{
    // Dark left, bright right, faint texture on both: after the mapping the
    // texture in the dark half is lifted and the range spans nearly 0..255.
    Picture src = make_picture(128, 96, [](int32_t x, int32_t y, uint8_t* p) {
        const int base = x < 64 ? 8 : 240;
        p[0] = p[1] = p[2] = static_cast<uint8_t>(base + ((x / 4 + y / 4) % 2) * 6);
    });
    for (const int32_t mode : {0, 1}) {
        Picture dst = src;
        ASSERT_EQ(apply_effect_fattal(src.get_view(), dst.get_view(), 0.1f, 0.8f, 1.0f, 0.0f, mode, 0, 0, 0, nullptr),
                  0);
        int lo = 255, hi = 0;
        for (size_t i = 0; i < dst.bytes.size(); i += 4) {
            lo = std::min<int>(lo, dst.bytes[i + 2]);
            hi = std::max<int>(hi, dst.bytes[i + 2]);
        }
        EXPECT_LT(lo, 30) << "mode " << mode;
        EXPECT_GT(hi, 225) << "mode " << mode;
        // the dark texture: neighbouring 4 x 4 cells differ by more than before
        EXPECT_GT(std::abs(dst.at(18, 10)[2] - dst.at(22, 10)[2]), 6) << "mode " << mode;
    }
}

TEST(HdrToneMapping, SmallAndOddSizesRun)
{
    // Shorter sides of 31 or less have no pyramid level of their own; 1 x n
    // and n x 1 pictures have no neighbours on one axis.
    for (const auto& [w, h] : {std::pair{1, 1}, {1, 40}, {40, 1}, {20, 31}, {33, 40}}) {
        Picture src = random_picture(w, h, 12);
        Picture dst = src;
        EXPECT_EQ(apply_effect_fattal(src.get_view(), dst.get_view(), 0.1f, 0.9f, 0.8f, 0.01f, 1, 0, 0, 0, nullptr), 0)
            << w << "x" << h;
    }
}

TEST(HdrToneMapping, WorkingSizeIsBoundedByThePictureOrTheLargestWorkingPicture)
{
    // Refused before anything is written: more pixels than both the picture
    // and 2048 x 2048, products beyond 32 bits included.
    struct Case {
        int32_t picture_width, picture_height, working_width, working_height;
    };
    for (const Case& c : {Case{29, 3, 2049, 2048}, Case{29, 3, 4194305, 1}, Case{2100, 2000, 2101, 2000},
                          Case{29, 3, 1000000, 278}, Case{29, 3, INT32_MAX, INT32_MAX}}) {
        Picture src = random_picture(c.picture_width, c.picture_height, 14);
        Picture dst = random_picture(c.picture_width, c.picture_height, 15);
        const std::vector<uint8_t> before = dst.bytes;
        ASSERT_EQ(apply_effect_fattal(src.get_view(), dst.get_view(), 0.1f, 0.9f, 1.0f, 0.0f, 1, c.working_width,
                                      c.working_height, 0, nullptr),
                  ERR_SIZE_MISMATCH)
            << c.picture_width << "x" << c.picture_height << " at " << c.working_width << "x" << c.working_height;
        EXPECT_EQ(dst.bytes, before);
    }
    // A thumbnail solved at a working size above its own, as the effect page
    // asks (512 wide, 512 x width / height high), runs.
    Picture src = random_picture(64, 16, 16);
    Picture dst = src;
    EXPECT_EQ(apply_effect_fattal(src.get_view(), dst.get_view(), 0.1f, 0.9f, 1.0f, 0.0f, 1, 512, 2048, 0, nullptr),
              0);
}
