// holgaart4's exposure rows against their formulas, in each build the
// machine runs and both byte orders, on widths around the 32-pixel steps, every pair of bytes
// among the channels.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/src/looks/ExposureRows.h"
#include "support/RowBuilds.h"

namespace Filterwerk {
namespace {

// Rows of all 65536 pairs (first, second) of bytes in each byte of the
// pixels, cut at odd widths.
struct PairRows {
    std::vector<uint8_t> first, second;
    PairRows() : first(4 * 65536), second(4 * 65536)
    {
        for (int32_t i = 0; i < 65536; ++i) {
            for (int c = 0; c < 4; ++c) {
                // Each byte its own order of the pairs.
                const int32_t j = (i * (2 * c + 1)) & 0xFFFF;
                first[4 * i + c] = static_cast<uint8_t>(j >> 8);
                second[4 * i + c] = static_cast<uint8_t>(j);
            }
        }
    }
};

template <class Row, class Formula>
void expect_rows(const Row& row, const Formula& formula)
{
    const PairRows pairs;
    for (const RowBuild build : Filterwerk::Test::runnable_row_builds()) {
        for (const PixelOrder order : {PixelOrder::engine, PixelOrder::caller}) {
            const int alpha = order == PixelOrder::engine ? 0 : 3;
            for (const int32_t n : {1, 31, 33, 95, 65536}) {
                std::vector<uint8_t> out = pairs.second;
                row(pairs.first.data(), pairs.second.data(), out.data(), n, build, order);
                int32_t mismatches = 0;
                for (int32_t x = 0; x < 65536; ++x) {
                    for (int c = 0; c < 4; ++c) {
                        const int32_t a = pairs.first[4 * x + c], b = pairs.second[4 * x + c];
                        mismatches += out[4 * x + c] != (x < n && c != alpha ? formula(a, b) : b);
                    }
                }
                EXPECT_EQ(mismatches, 0) << n << " build " << static_cast<int>(build) << " alpha " << alpha;
            }
        }
    }
}

TEST(ExposureRows, MultiplyDoubledFollowsItsFormula)
{
    expect_rows(
        [](const uint8_t* shifted, const uint8_t*, uint8_t* out, int32_t n, RowBuild build, PixelOrder order) {
            multiply_doubled_row(shifted, out, n, build, order);
        },
        [](int32_t s, int32_t o) { return std::min(255 * s / 128, 255) * o / 255; });
}

TEST(ExposureRows, HardLightFollowsItsFormula)
{
    expect_rows(
        [](const uint8_t* blend, const uint8_t* base, uint8_t* out, int32_t n, RowBuild build, PixelOrder order) {
            hard_light_over_row(blend, base, out, n, build, order);
        },
        [](int32_t a, int32_t b) { return a < 128 ? a * b / 128 : 255 - (511 - 2 * a) * (255 - b) / 256; });
}

}  // namespace
}  // namespace Filterwerk
