// Retro's opening (curves, warm matrix, hard lights): the plane-splitting
// fast paths (AVX-512 VBMI or AVX2) against the plain passes on every
// colour, on widths with and without a tail, in place and into another row.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "effects-engine/primitives/ByteLookup.h"
#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/InstructionSet.h"
#include "effects-engine/src/retro/RetroOpening.h"

namespace Filterwerk {
namespace {

TEST(RetroOpening, FastPathGivesThePlainBytesOnEveryColour)
{
    if (!byte_lookup_detail::fast_path_available() && !isa_available(InstructionSet::avx2)) {
        GTEST_SKIP() << "the planes need AVX-512 VBMI or AVX2";
    }
    // Tables unlike each other and the identity, so that a channel taking
    // another's table or a plane landing in the wrong pixel shows.
    RetroOpeningTables tables{};
    for (int32_t i = 0; i < 256; ++i) {
        for (int c = 0; c < 3; ++c) {
            tables.curve[c][i] = static_cast<uint8_t>((i * (5 + 2 * c) + 17 * c) % 256);
            tables.hard[c][i] = static_cast<uint8_t>(255 - (i * (3 + 4 * c) + 29) % 256);
        }
    }
    constexpr int32_t kWidth = 256;
    std::vector<uint8_t> source(4 * kWidth), want, got, in_place;
    int64_t mismatches = 0;
    for (int32_t r = 0; r < 256; ++r) {
        for (int32_t g = 0; g < 256; ++g) {
            for (int32_t b = 0; b < kWidth; ++b) {
                source[4 * b + kAlpha] = static_cast<uint8_t>(r ^ b);
                source[4 * b + kRed] = static_cast<uint8_t>(r);
                source[4 * b + kGreen] = static_cast<uint8_t>(g);
                source[4 * b + kBlue] = static_cast<uint8_t>(b);
            }
            want.assign(source.size(), 0);
            retro_opening_row(source.data(), want.data(), kWidth, tables, true);
            for (const int32_t n : {kWidth, 255, 101, 63}) {
                got.assign(source.size(), 0);
                retro_opening_row(source.data(), got.data(), n, tables);
                in_place = source;
                retro_opening_row(in_place.data(), in_place.data(), n, tables);
                for (int32_t i = 0; i < 4 * n; ++i) {
                    mismatches += (got[i] != want[i]) + (in_place[i] != want[i]);
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace Filterwerk
