// Vibrant12's saturation, tables and matrix against the toolkit's saturation
// matrix and the formula on every colour, in rows of an odd width (the vector
// build's tails), in each build the machine runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "effects-engine/src/looks/VibrantMatrixRow.h"
#include "support/RowBuilds.h"

namespace Filterwerk {
namespace {

TEST(VibrantMatrixRow, EveryColourIsTheStagesInEveryBuild)
{
    // A different permutation of the bytes per channel, so the tables'
    // order before the matrix counts.
    uint8_t tables[3][256];
    for (int32_t c = 0; c < 3; ++c) {
        for (int32_t i = 0; i < 256; ++i) {
            tables[c][i] = static_cast<uint8_t>(i * (2 * c + 3) + 17 * c);
        }
    }
    const int32_t colours = 1 << 24, width = 4099;
    std::vector<uint8_t> in(4 * static_cast<size_t>(colours));
    for (int32_t i = 0; i < colours; ++i) {
        uint8_t* p = &in[4 * static_cast<size_t>(i)];
        p[kAlpha] = static_cast<uint8_t>(i * 29);
        p[kRed] = static_cast<uint8_t>(i >> 16);
        p[kGreen] = static_cast<uint8_t>(i >> 8);
        p[kBlue] = static_cast<uint8_t>(i);
    }
    // vibrant12's saturation, and none.
    for (const float saturation : {1.1f, 1.0f}) {
        std::vector<uint8_t> expected = in;
        const ImageView e{expected.data(), 1 << 12, 1 << 12, 4 << 12};
        saturation_matrix(&e, &e, saturation);
        for (int32_t i = 0; i < colours; ++i) {
            uint8_t* p = &expected[4 * static_cast<size_t>(i)];
            const int32_t r = tables[0][p[kRed]], g = tables[1][p[kGreen]], b = tables[2][p[kBlue]];
            p[kRed] = clamp_byte((100 * r - 2 * g + 2 * b) / 100);
            p[kGreen] = clamp_byte((2 * r + 100 * g - 2 * b) / 100);
            p[kBlue] = clamp_byte((-2 * r + 2 * g + 100 * b) / 100);
        }
        for (const RowBuild build : Filterwerk::Test::runnable_row_builds()) {
            std::vector<uint8_t> out = in;
            for (int32_t x = 0; x < colours; x += width) {
                vibrant_matrix_row(&out[4 * static_cast<size_t>(x)], std::min(width, colours - x), saturation,
                                   tables, build);
            }
            EXPECT_TRUE(out == expected) << "saturation " << saturation << " build " << static_cast<int>(build);
        }
    }
}

}  // namespace
}  // namespace Filterwerk
