// The tint's row against tint_soft_light on every pair of bytes, in each
// build the machine runs, on an odd width and in place.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/src/blend/BlendArithmetic.h"
#include "effects-engine/src/blend/TintSoftLightRow.h"
#include "effects-engine/src/blend/TintSoftLightWords.h"
#include "support/RowBuilds.h"

namespace Filterwerk {
namespace {

TEST(TintSoftLightRow, EveryPairOfBytesGivesTheFormula)
{
    // Red meets every colour byte over its pixels; green and blue other
    // mixes. The width is odd, so the wide build's last pixels go one by one.
    constexpr int32_t n = 65536 + 13;
    std::vector<uint8_t> in(4 * static_cast<size_t>(n)), colour(4 * static_cast<size_t>(n));
    for (int32_t x = 0; x < n; ++x) {
        const int32_t v = x & 255, g = (x >> 8) & 255;
        in[4 * x + kAlpha] = static_cast<uint8_t>(x * 3);
        in[4 * x + kRed] = static_cast<uint8_t>(v);
        in[4 * x + kGreen] = static_cast<uint8_t>(g);
        in[4 * x + kBlue] = static_cast<uint8_t>(255 - v);
        colour[n + x] = static_cast<uint8_t>(g);
        colour[2 * n + x] = static_cast<uint8_t>(v);
        colour[3 * n + x] = static_cast<uint8_t>(x * 7);
    }
    std::vector<uint8_t> want(in.size());
    for (int32_t x = 0; x < n; ++x) {
        want[4 * x + kAlpha] = in[4 * x + kAlpha];
        for (int c = 0; c < 3; ++c) {
            want[4 * x + kRed + c] =
                static_cast<uint8_t>(tint_soft_light(in[4 * x + kRed + c], colour[(1 + c) * n + x]));
        }
    }
    for (const RowBuild build : Filterwerk::Test::runnable_row_builds()) {
        std::vector<uint8_t> out(in.size());
        tint_soft_light_row(in.data(), colour.data(), out.data(), n, build);
        EXPECT_EQ(out, want) << "build " << static_cast<int>(build);
        std::vector<uint8_t> in_place = in;
        tint_soft_light_row(in_place.data(), colour.data(), in_place.data(), n, build);
        EXPECT_EQ(in_place, want) << "build " << static_cast<int>(build);
    }
}

// The forms without the sign test on every pair of a byte v and a g of their
// half, 32 values of v a step.
__attribute__((target("arch=x86-64-v4"))) void expect_halves_give_the_formula()
{
    alignas(64) uint16_t v[32], high[32], low[32];
    for (int32_t start = 0; start < 256; start += 32) {
        for (int32_t i = 0; i < 32; ++i) {
            v[i] = static_cast<uint16_t>(start + i);
        }
        for (int32_t k = 0; k < 128; ++k) {
            const __m512i bytes = _mm512_load_si512(v);
            // |2 g - 255| of g = 128 + k and of g = k.
            const __m512i lighter_size = _mm512_set1_epi16(static_cast<int16_t>(2 * k + 1));
            const __m512i darker_size = _mm512_set1_epi16(static_cast<int16_t>(255 - 2 * k));
            _mm512_store_si512(high, half_words::tint_soft_light_lighter(bytes, lighter_size));
            _mm512_store_si512(low, half_words::tint_soft_light_darker(bytes, darker_size));
            for (int32_t i = 0; i < 32; ++i) {
                ASSERT_EQ(high[i], tint_soft_light(v[i], 128 + k)) << "v " << v[i] << ", g " << 128 + k;
                ASSERT_EQ(low[i], tint_soft_light(v[i], k)) << "v " << v[i] << ", g " << k;
            }
        }
    }
}

TEST(TintSoftLightRow, HalvesWithoutTheSignTestGiveTheFormula)
{
    if (best_row_build() != RowBuild::wide) {
        GTEST_SKIP() << "the processor has no x86-64-v4";
    }
    expect_halves_give_the_formula();
}

}  // namespace
}  // namespace Filterwerk
