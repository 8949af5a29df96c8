#include "effects-engine/src/tone/HdrToneMapping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/FloatPlanes.h"
#include "effects-engine/primitives/PixelBuffer.h"
#include "effects-engine/src/warp/Resampler.h"
#include "effects-engine/src/shared/SharedFilters.h"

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

namespace {

// The working-size path plane by plane: the grey plane to floats, resampled
// to the working size and clamped, solved, resampled back and clamped
// (values <= 0 becoming 1e-4), then every channel by its own power of its
// ratio to the grey.
std::vector<uint8_t> working_size_plane_by_plane(const ImageView* source, float alfa, float beta, float saturation,
                                                 float noise, int32_t mode, int32_t iw, int32_t ih)
{
    const int32_t w = source->width, h = source->height;
    const PixelBuffer grey = gray_plane(source);
    const PixelBuffer L(w, h, 4), N(w, h, 4), small(iw, ih, 4), solved(iw, ih, 4);
    EXPECT_EQ(plane_to_float(grey.get(), L.get(), 1.0f, 0.0f), OK);
    EXPECT_EQ(resize_plane_float(L.get(), small.get()), OK);
    EXPECT_EQ(clamp_plane_float(small.get(), small.get(), 1.0f, 0.0f), OK);
    EXPECT_EQ(fattal_solve(small.get(), solved.get(), alfa, beta, noise, mode == 1, nullptr), OK);
    EXPECT_EQ(resize_plane_float(solved.get(), N.get()), OK);
    EXPECT_EQ(clamp_plane_float(N.get(), N.get(), 1.0f, 0.0f), OK);
    std::vector<uint8_t> out(4 * static_cast<size_t>(w) * h);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            float n = N->float_row(y)[x];
            n = n <= 0.0f ? 1e-4f : n;
            const float grey255 = std::max(L->float_row(y)[x] * 255.0f, 1.0f);
            uint8_t* o = &out[(static_cast<size_t>(y) * w + x) * 4];
            o[kAlpha] = 255;
            for (int c = kRed; c <= kBlue; ++c) {
                const double ratio = fast_pow(static_cast<float>(source->row(y)[4 * x + c]) / grey255, saturation);
                const double v = std::trunc(static_cast<double>(n * 255.0f) * ratio + 0.5);
                o[c] = static_cast<uint8_t>(v >= 255.0 ? 255.0 : (v > 0.0 ? v : 0.0));
            }
        }
    }
    return out;
}

}  // namespace

// Resampled down from the grey bytes and back up a row at a time into the
// colours, the effect gives the bytes of the plane-by-plane form: working
// sizes below, above and at the picture's, odd sizes, both modes,
// saturations other than 1 and noise, in place and apart.
TEST(HdrToneMapping, WorkingSizeGivesThePlaneByPlaneBytes)
{
    struct Case {
        int32_t width, height, working_width, working_height, mode;
        float saturation, noise;
    };
    for (const Case& c : {Case{64, 48, 32, 24, 1, 1.0f, 0.0f}, Case{50, 40, 96, 77, 1, 1.0f, 0.0f},
                          Case{131, 67, 64, 33, 2, 0.7f, 0.01f}, Case{33, 40, 33, 40, 1, 1.3f, 0.0f},
                          Case{200, 3, 40, 1, 2, 1.0f, 0.0f}, Case{1, 1, 3, 2, 1, 1.0f, 0.0f},
                          Case{90, 70, 45, 35, 1, 2.5f, 0.0f}}) {
        Picture src = random_picture(c.width, c.height, 21);
        // Smooth shapes under the noise give the solve gradients of every size.
        for (int32_t y = 0; y < c.height; ++y) {
            for (int32_t x = 0; x < c.width; ++x) {
                uint8_t* p = src.at(x, y);
                p[kRed] = static_cast<uint8_t>(p[kRed] / 8 + (x * 200 / c.width));
                p[kGreen] = static_cast<uint8_t>(p[kGreen] / 8 + (y * 200 / c.height));
            }
        }
        const std::vector<uint8_t> expected = working_size_plane_by_plane(
            src.get_view(), 0.1f, 0.9f, c.saturation, c.noise, c.mode, c.working_width, c.working_height);
        for (const bool in_place : {false, true}) {
            Picture copy = src;
            Picture dst = random_picture(c.width, c.height, 22);
            const ImageView* d = in_place ? copy.get_view() : dst.get_view();
            ASSERT_EQ(apply_effect_fattal(copy.get_view(), d, 0.1f, 0.9f, c.saturation, c.noise, c.mode,
                                          c.working_width, c.working_height, 0, nullptr),
                      0);
            EXPECT_EQ((in_place ? copy : dst).bytes, expected)
                << c.width << "x" << c.height << " at " << c.working_width << "x" << c.working_height
                << (in_place ? " in place" : " apart");
        }
    }
}
