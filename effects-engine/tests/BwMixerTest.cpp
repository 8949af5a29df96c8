// The black-and-white mix rows (pixels and greys alone), their vectorised
// plain loops against bw_mix_pixel and their AVX-512 path against the plain
// loops: every colour, weight sets that reach every class's branch
// (negative, zero and the largest blackandwhite_8 gives), odd widths, in place.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "effects-engine/src/colour/BwMixer.h"
#include "effects-engine/src/tone/ToneCurves.h"

namespace Filterwerk {
namespace {

constexpr int32_t kWeightSets[][8] = {
    {40, 60, 40, -44, 20, 80, 80, 40},        // drama's
    {0, 0, 0, 0, 0, 0, 0, 0},
    {650, 1, 649, 2, 648, 3, 647, 4},         // 255 * 2.55, the largest of blackandwhite_8
    {-650, -301, 5, 650, -1, 2, -3, 99},
    {17, 113, 291, 333, 2, 501, 77, 256},
    {1 << 20, -(1 << 20), 1 << 19, 7, -7, 1 << 20, -(1 << 20), 3},  // the fast path's limits
};

// Every colour once, with alpha varying too (the mix ignores it).
std::vector<uint8_t> every_colour()
{
    std::vector<uint8_t> pixels(4u << 24);
    for (uint32_t c = 0; c < (1u << 24); ++c) {
        pixels[4 * c] = static_cast<uint8_t>(c * 7);
        pixels[4 * c + 1] = static_cast<uint8_t>(c >> 16);
        pixels[4 * c + 2] = static_cast<uint8_t>(c >> 8);
        pixels[4 * c + 3] = static_cast<uint8_t>(c);
    }
    return pixels;
}

TEST(BwMixer, BothPathsGiveTheFormulaForEveryColour)
{
    EXPECT_FALSE(bw_mix_fast_path(std::vector<int32_t>{0, 0, 0, 0, 0, 0, 0, (1 << 20) + 1}.data()));
    const std::vector<uint8_t> in = every_colour();
    const auto n = static_cast<int32_t>(in.size() / 4);
    const bool fast_path = bw_mix_fast_path(kWeightSets[0]);
    std::vector<uint8_t> plain(in.size()), fast(in.size()), plain_greys(in.size() / 4), greys(in.size() / 4);
    for (const auto& weights : kWeightSets) {
        bw_mix_row_plain(in.data(), plain.data(), n, weights);
        bw_mix_greys_plain(in.data(), plain_greys.data(), n, weights);
        for (int32_t x = 0; x < n; ++x) {
            const auto grey = static_cast<uint8_t>(bw_mix_pixel(in[4 * x + 1], in[4 * x + 2], in[4 * x + 3], weights));
            ASSERT_EQ(grey, plain_greys[x]) << "pixel " << x << " weights " << weights[0];
            const uint8_t word[4] = {255, grey, grey, grey};
            ASSERT_EQ(0, std::memcmp(word, plain.data() + 4 * x, 4)) << "pixel " << x << " weights " << weights[0];
        }
        if (!fast_path) {
            continue;  // no AVX2 here (or the cap is plain): only the plain loops run
        }
        ASSERT_TRUE(bw_mix_fast_path(weights));
        bw_mix_row(in.data(), fast.data(), n, weights);
        ASSERT_EQ(0, std::memcmp(plain.data(), fast.data(), plain.size())) << "weights " << weights[0];
        bw_mix_greys(in.data(), greys.data(), n, weights);
        ASSERT_EQ(plain_greys, greys) << "weights " << weights[0];
    }
}

TEST(BwMixer, OddWidthsOffsetsAndInPlace)
{
    const std::vector<uint8_t> colours = every_colour();
    for (const auto& weights : kWeightSets) {
        for (int32_t width = 1; width <= 70; ++width) {
            for (const int32_t offset : {0, 1, 5, 123457}) {
                const uint8_t* in = colours.data() + 4 * static_cast<size_t>(offset) * 97;
                // A sentinel pixel after the row shows a write past its end.
                std::vector<uint8_t> plain(4 * (width + 1), 0xA5), fast(plain), same(in, in + 4 * width);
                bw_mix_row_plain(in, plain.data(), width, weights);
                bw_mix_row(in, fast.data(), width, weights);
                bw_mix_row(same.data(), same.data(), width, weights);
                ASSERT_EQ(plain, fast) << "width " << width;
                std::vector<uint8_t> plain_greys(width + 1, 0xA5), greys(plain_greys);
                bw_mix_greys_plain(in, plain_greys.data(), width, weights);
                bw_mix_greys(in, greys.data(), width, weights);
                ASSERT_EQ(plain_greys, greys) << "width " << width;
                ASSERT_EQ(0, std::memcmp(plain.data(), same.data(), same.size())) << "width " << width;
            }
        }
    }
}

}  // namespace
}  // namespace Filterwerk
