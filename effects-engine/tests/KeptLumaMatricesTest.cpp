// The one-pass kept-luma matrices against the passes they replace: the
// colour matrix with kept luminance, then the saturation matrix, in each
// build of the pass the machine runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "effects-engine/primitives/InstructionSet.h"
#include "effects-engine/src/colour/KeptLumaMatrices.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "effects-engine/src/tone/ToneCurves.h"
#include "support/ReversedPixels.h"
#include "support/RowBuilds.h"
#include "support/TestImages.h"

namespace Filterwerk {
namespace {

using Filterwerk::Test::reversed_pixels;

// The passes the fused row replaces, on the sunny look's matrices.
void expect_passes(const ImageView& source, const ImageView& want)
{
    const float rows[3][3] = {{0.859434f, 0.0760016f, 0.0861319f},
                              {-0.0313411f, 0.948999f, -0.020673f},
                              {-0.010291f, -0.0332003f, 0.902759f}};
    color_matrix3x3(&source, &want, rows, true, nullptr);
    ASSERT_EQ(saturation_matrix(&want, &want, 1.05f), 0);
}

TEST(KeptLumaMatrices, EqualsTheMatrixWithKeptLumaThenTheSaturationMatrix)
{
    // Random rows of an odd width (so the wide build's last pixels take the
    // plain loop), and one row of a grid through every corner of the colour
    // cube.
    Filterwerk::Test::TestImage image(5833, 4, 4, 11);
    int32_t x = 0;
    for (int32_t r = 0; r < 256; r += 15) {
        for (int32_t g = 0; g < 256; g += 15) {
            for (int32_t b = 0; b < 256; b += 15, ++x) {
                uint8_t* p = image.bytes.data() + 4 * x;
                p[kRed] = static_cast<uint8_t>(r);
                p[kGreen] = static_cast<uint8_t>(g);
                p[kBlue] = static_cast<uint8_t>(b);
            }
        }
    }
    const ImageView source = image.view();
    Filterwerk::Test::TestImage expected(source.width, source.height);
    expect_passes(source, expected.view());
    for (const RowBuild build : Filterwerk::Test::runnable_row_builds()) {
        Filterwerk::Test::TestImage fused(source.width, source.height);
        for (int32_t y = 0; y < source.height; ++y) {
            kept_luma_matrices_row<kSunnyMatrices>(source.row(y), fused.view().row(y), source.width, build);
        }
        EXPECT_EQ(fused.bytes, expected.bytes) << "build " << static_cast<int>(build);
        // In place as well.
        std::vector<uint8_t> in_place = image.bytes;
        for (int32_t y = 0; y < source.height; ++y) {
            uint8_t* row = in_place.data() + static_cast<size_t>(y) * source.stride_bytes;
            kept_luma_matrices_row<kSunnyMatrices>(row, row, source.width, build);
        }
        EXPECT_EQ(in_place, expected.bytes) << "build " << static_cast<int>(build);
    }
}

TEST(KeptLumaMatrices, EveryColourGivesThePassesBytes)
{
    const bool avx2 = isa_available(InstructionSet::avx2);
    // One row per red: every green and blue, alpha varied.
    Filterwerk::Test::TestImage image(65536, 1), expected(65536, 1), fused(65536, 1);
    const ImageView source = image.view();
    for (int32_t r = 0; r < 256; ++r) {
        for (int32_t x = 0; x < 65536; ++x) {
            uint8_t* p = image.at(x, 0);
            p[kAlpha] = static_cast<uint8_t>(x * 7);
            p[kRed] = static_cast<uint8_t>(r);
            p[kGreen] = static_cast<uint8_t>(x >> 8);
            p[kBlue] = static_cast<uint8_t>(x);
        }
        expect_passes(source, expected.view());
        for (const RowBuild build : Filterwerk::Test::runnable_row_builds()) {
            kept_luma_matrices_row<kSunnyMatrices>(source.data, fused.bytes.data(), source.width, build);
            ASSERT_EQ(fused.bytes, expected.bytes) << "red " << r << ", build " << static_cast<int>(build);
        }
        if (avx2) {
            // In the caller's order, on all but the last 3 pixels, so that
            // the row ends inside a block.
            const std::vector<uint8_t> reversed = reversed_pixels(image.bytes);
            std::vector<uint8_t> out(reversed.size(), 0xA5);
            caller_order_matrices_row<kSunnyMatrices>(reversed.data(), out.data(), 65533);
            const std::vector<uint8_t> back = reversed_pixels(out);
            ASSERT_TRUE(std::equal(back.begin(), back.end() - 12, expected.bytes.begin())) << "caller's order, red " << r;
            ASSERT_EQ(std::vector<uint8_t>(out.end() - 12, out.end()), std::vector<uint8_t>(12, 0xA5));
        }
    }
}

}  // namespace
}  // namespace Filterwerk
