// Retro's closing on channel planes (AVX-512 VBMI or AVX2) against its
// formula on every colour.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "effects-engine/primitives/ByteLookup.h"
#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/InstructionSet.h"
#include "effects-engine/src/retro/RetroClosing.h"
#include "effects-engine/src/shared/SharedFilters.h"

namespace Filterwerk {
namespace {

TEST(RetroClosing, PlanesGiveTheFormulaOnEveryColour)
{
    // Steps of 64 pixels with AVX-512 VBMI, else of 32 with AVX2.
    const int32_t step = byte_lookup_detail::fast_path_available() ? 64 : 32;
    if (step == 32 && !isa_available(InstructionSet::avx2)) {
        GTEST_SKIP() << "the planes need AVX-512 VBMI or AVX2";
    }
    RetroClosingTables tables{};
    for (int32_t i = 0; i < 256; ++i) {
        for (int c = 0; c < 3; ++c) {
            tables.balance[c][i] = static_cast<uint8_t>((i * (7 + 2 * c) + 40 * c) % 256);
            tables.brown[c][i] = static_cast<uint8_t>((i * (3 + 4 * c) + 11) % 256);
        }
    }
    constexpr int32_t kWidth = 256;
    std::vector<uint8_t> source(4 * kWidth), got;
    int64_t mismatches = 0;
    for (int32_t r = 0; r < 256; ++r) {
        for (int32_t g = 0; g < 256; ++g) {
            for (int32_t b = 0; b < kWidth; ++b) {
                source[4 * b + kAlpha] = static_cast<uint8_t>(r + g + b);
                source[4 * b + kRed] = static_cast<uint8_t>(r);
                source[4 * b + kGreen] = static_cast<uint8_t>(g);
                source[4 * b + kBlue] = static_cast<uint8_t>(b);
            }
            for (const int32_t n : {kWidth, 191}) {
                got = source;
                const int32_t done = retro_closing_planes(got.data(), n, tables);
                mismatches += done != n / step * step;
                for (int32_t x = 0; x < kWidth; ++x) {
                    const uint8_t* in = &source[4 * x];
                    const uint8_t* out = &got[4 * x];
                    if (x >= done) {
                        mismatches += in[kRed] != out[kRed] || in[kGreen] != out[kGreen] || in[kBlue] != out[kBlue];
                        continue;
                    }
                    const int32_t v[3] = {tables.balance[0][in[kRed]], tables.balance[1][in[kGreen]],
                                          tables.balance[2][in[kBlue]]};
                    const int32_t luma = luma_of(v[0], v[1], v[2]);
                    for (int c = 0; c < 3; ++c) {
                        mismatches += out[kRed + c] != (7 * tables.brown[c][luma] + 43 * v[c]) / 50;
                    }
                    mismatches += out[kAlpha] != in[kAlpha];
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace Filterwerk
