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

// The pixels of every colour, in rows of 256 and 191, on which the planes
// do not give the formula's bytes (or leave the rest as it was).
int64_t closing_mismatches(const RetroClosingTables& tables)
{
    const int32_t step = byte_lookup_detail::fast_path_available() ? 64 : 32;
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
    return mismatches;
}

TEST(RetroClosing, PlanesGiveTheFormulaOnEveryColour)
{
    // Steps of 64 pixels with AVX-512 VBMI, else of 32 with AVX2.
    if (!byte_lookup_detail::fast_path_available() && !isa_available(InstructionSet::avx2)) {
        GTEST_SKIP() << "the planes need AVX-512 VBMI or AVX2";
    }
    // Browns of no form, and browns that are the luma moved by an offset
    // (wrapping past 255 for one channel) but at the ends, which take the
    // closing's shorter look-ups.
    for (const bool moved : {false, true}) {
        RetroClosingTables tables{};
        for (int32_t i = 0; i < 256; ++i) {
            for (int c = 0; c < 3; ++c) {
                tables.balance[c][i] = static_cast<uint8_t>((i * (7 + 2 * c) + 40 * c) % 256);
                const bool end = i < kBrownOffsetFrom || i > kBrownOffsetTo;
                const int32_t brown = moved && !end ? i + 11 + 100 * c : (i * (3 + 4 * c) + 11) % 256;
                tables.brown[c][i] = static_cast<uint8_t>(brown);
            }
        }
        find_brown_offsets(tables);
        EXPECT_EQ(tables.brown_offsets_hold, moved);
        EXPECT_EQ(closing_mismatches(tables), 0) << moved;
    }
}

}  // namespace
}  // namespace Filterwerk