// The radial gradient's soft light and screen in each build and in pieces
// against the plain build over whole rows, on a picture of every colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "effects-engine/src/blend/RadialGradient.h"
#include "support/EveryColourRows.h"
#include "support/RowBuilds.h"

namespace Filterwerk {
namespace {

struct GradientCase {
    int32_t c0[3], c1[3];
    float angle, scale, x_offset, y_offset;
    GradientBlend blend;
};

TEST(RadialGradient, BlendsGiveThePlainBytesInEveryBuildAndPiece)
{
    // An odd width, and rows enough for all 2^24 colours (pixel i has colour
    // i, its alpha varies too), so that every chroma and luma meets many
    // weights and gradient colours, and the wide pass has a tail.
    constexpr int32_t kWidth = 4093, kHeight = 4100;
    const GradientCase cases[] = {
        {{172, 42, 42}, {67, 63, 63}, 232.9f, 150, -3.8f, -3.7f, GradientBlend::SoftLight},
        {{255, 0, 128}, {0, 255, 30}, 20, 60, 10, 0, GradientBlend::SoftLight},
        {{255, 72, 0}, {255, 150, 0}, 0, 150, 0, 0, GradientBlend::Screen},
        {{0, 255, 128}, {255, 0, 30}, 20, 60, 10, 0, GradientBlend::Screen},
    };
    std::vector<uint8_t> source(4 * static_cast<size_t>(kWidth)), want(source.size()), got(source.size());
    for (const GradientCase& g : cases) {
        RadialGradient gradient(kWidth, kHeight, g.c0, g.c1, g.angle, g.scale, g.x_offset, g.y_offset, g.blend);
        int64_t mismatches = 0, changed = 0;
        for (int32_t y = 0; y < kHeight; ++y) {
            Filterwerk::Test::every_colour_row(source.data(), kWidth, y);
            gradient.prepare_row(y);
            want = source;
            gradient.blend_piece(0, kWidth, want.data(), RowBuild::plain);
            changed += want != source;
            for (const RowBuild build : Filterwerk::Test::runnable_row_builds()) {
                for (const int32_t piece : {kWidth, 256, 37}) {
                    got = source;
                    for (int32_t start = 0; start < kWidth; start += piece) {
                        gradient.blend_piece(start, std::min(piece, kWidth - start), got.data() + 4 * start, build);
                    }
                    mismatches += got != want;
                }
            }
        }
        // The screen at the full weight leaves a pixel as it is: far rows of
        // a small gradient may not change.
        EXPECT_GT(changed, kHeight / 2);
        EXPECT_EQ(mismatches, 0) << "gradient from " << g.c0[0] << ", " << g.c0[1] << ", " << g.c0[2];
    }
}

}  // namespace
}  // namespace Filterwerk
