// The graded rows' two builds against the formula: the luminance replacement
// over every chroma offset and target luma it can meet, the mix and both
// together on odd widths.
#include "effects-engine/src/grade/GradedPixels.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "effects-engine/src/shared/SharedFilters.h"
#include "support/TestImages.h"

namespace Filterwerk {
namespace {

using Test::TestImage;

// colour_at_luma(r, b, y0, l) depends on r - y0 and b - y0 alone: every pair
// of offsets within -255 .. 255 that bytes can give (some y0 has both r and b
// in 0 .. 255) with every l, in rows of 256 lumas.
TEST(GradedPixels, LuminanceReplacementOverItsWholeDomain)
{
    constexpr int32_t kLumas = 256;
    std::vector<uint8_t> in(4 * kLumas), luma(kLumas), toned(kLumas), out(4 * kLumas);
    for (int32_t l = 0; l < kLumas; ++l) {
        toned[l] = static_cast<uint8_t>(l);
    }
    for (const RowBuild build : {RowBuild::plain, best_row_build()}) {
        int64_t checked = 0;
        for (int32_t dr = -255; dr <= 255; ++dr) {
            for (int32_t db = -255; db <= 255; ++db) {
                const int32_t y0 = std::max({0, -dr, -db});
                if (y0 + std::max(dr, db) > 255) {
                    continue;
                }
                const int32_t r = y0 + dr, b = y0 + db;
                const std::array<int32_t, 3> moved_at = {r, 0, b};
                for (int32_t l = 0; l < kLumas; ++l) {
                    // Green and alpha take values the replacement must not read or must keep.
                    in[4 * l] = static_cast<uint8_t>(l);
                    in[4 * l + 1] = static_cast<uint8_t>(moved_at[0]);
                    in[4 * l + 2] = static_cast<uint8_t>(255 - l);
                    in[4 * l + 3] = static_cast<uint8_t>(moved_at[2]);
                    luma[l] = static_cast<uint8_t>(y0);
                }
                graded_pixels(in.data(), luma.data(), toned.data(), nullptr, out.data(), kLumas, build);
                for (int32_t l = 0; l < kLumas; ++l) {
                    const std::array<int32_t, 3> expected = colour_at_luma(r, b, y0, l);
                    const uint8_t* p = &out[4 * l];
                    ASSERT_TRUE(p[0] == l && p[1] == expected[0] && p[2] == expected[1] && p[3] == expected[2])
                        << dr << " " << db << " " << l << (build == RowBuild::wide ? " wide" : " plain");
                }
                checked += kLumas;
            }
        }
        EXPECT_GT(checked, 0);
    }
}

TEST(GradedPixels, BuildsAgreeWithTheFormulaOnOddWidths)
{
    const ChannelMix mixes[] = {{{{211, 39, 5}, {20, 230, 5}, {20, 39, 196}}},
                                {{{255, 0, 0}, {0, 0, 255}, {85, 85, 85}}},
                                {{{0, 0, 0}, {1, 2, 3}, {100, 100, 55}}}};
    for (const int32_t w : {1, 31, 32, 33, 95, 301}) {
        TestImage image(w, 1, 4, 7u + static_cast<uint32_t>(w)), lumas(w, 2, 1, 9u + static_cast<uint32_t>(w));
        const uint8_t* in = image.bytes.data();
        const uint8_t* luma = lumas.bytes.data();
        const uint8_t* toned = luma + w;
        for (const ChannelMix& mix : mixes) {
            for (const bool tone : {false, true}) {
                std::vector<uint8_t> expected(4 * static_cast<size_t>(w));
                for (int32_t x = 0; x < w; ++x) {
                    const uint8_t* p = in + 4 * x;
                    std::array<int32_t, 3> c = {p[1], p[2], p[3]};
                    if (tone) {
                        c = colour_at_luma(c[0], c[2], luma[x], toned[x]);
                    }
                    expected[4 * x] = p[0];
                    for (int k = 0; k < 3; ++k) {
                        expected[4 * x + 1 + k] = static_cast<uint8_t>(
                            (mix.weight[k][0] * c[0] + mix.weight[k][1] * c[1] + mix.weight[k][2] * c[2]) / 255);
                    }
                }
                for (const RowBuild build : {RowBuild::plain, best_row_build()}) {
                    std::vector<uint8_t> out(4 * static_cast<size_t>(w) + 4, 77);
                    graded_pixels(in, tone ? luma : nullptr, tone ? toned : nullptr, &mix, out.data(), w, build);
                    EXPECT_EQ(std::vector<uint8_t>(out.end() - 4, out.end()), std::vector<uint8_t>(4, 77));
                    out.resize(out.size() - 4);
                    EXPECT_EQ(out, expected) << w << " " << tone << (build == RowBuild::wide ? " wide" : " plain");
                }
            }
        }
    }
}

}  // namespace
}  // namespace Filterwerk
