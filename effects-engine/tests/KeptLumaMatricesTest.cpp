// The one-pass kept-luma matrices against the passes they replace: the
// colour matrix with kept luminance, then the saturation matrix.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "effects-engine/src/KeptLumaMatrices.h"
#include "effects-engine/src/SharedFilters.h"
#include "effects-engine/src/ToneCurves.h"
#include "support/TestImages.h"

namespace Filterwerk {
namespace {

TEST(KeptLumaMatrices, EqualsTheMatrixWithKeptLumaThenTheSaturationMatrix)
{
    // The sunny look's matrices as floats for the passes.
    const float rows[3][3] = {{0.859434f, 0.0760016f, 0.0861319f},
                              {-0.0313411f, 0.948999f, -0.020673f},
                              {-0.010291f, -0.0332003f, 0.902759f}};
    // Random rows of an odd width, and one row of a grid through every
    // corner of the colour cube.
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
    Filterwerk::Test::TestImage expected(source.width, source.height), fused(source.width, source.height);
    const ImageView want = expected.view();
    color_matrix3x3(&source, &want, rows, true, nullptr);
    ASSERT_EQ(saturation_matrix(&want, &want, 1.05f), 0);
    for (int32_t y = 0; y < source.height; ++y) {
        kept_luma_matrices_row<kSunnyMatrices>(source.row(y), fused.view().row(y), source.width);
    }
    EXPECT_EQ(fused.bytes, expected.bytes);
    // In place as well.
    std::vector<uint8_t> in_place = image.bytes;
    for (int32_t y = 0; y < source.height; ++y) {
        uint8_t* row = in_place.data() + static_cast<size_t>(y) * source.stride_bytes;
        kept_luma_matrices_row<kSunnyMatrices>(row, row, source.width);
    }
    EXPECT_EQ(in_place, expected.bytes);
}

}  // namespace
}  // namespace Filterwerk
