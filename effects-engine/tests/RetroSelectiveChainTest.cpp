// Retro's selective colours with the matrix and floors between them: the
// wide build, on byte planes and in 16-bit lanes, against the plain one on
// every colour, in pieces of several widths (whole steps of 64 and 32
// pixels and tails).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/src/RetroSelectiveChain.h"
#include "support/RowBuilds.h"

namespace Filterwerk {
namespace {

TEST(RetroSelectiveChain, EveryBuildGivesThePlainBytesOnEveryColour)
{
    const RetroSelectiveChain chain;
    // One row per (red, green) pair: every blue, the alpha varying too.
    std::vector<uint8_t> source(4 * 256), want, got;
    int64_t mismatches = 0, changed = 0;
    for (int32_t r = 0; r < 256; ++r) {
        for (int32_t g = 0; g < 256; ++g) {
            for (int32_t b = 0; b < 256; ++b) {
                source[4 * b + kAlpha] = static_cast<uint8_t>(r + 3 * b);
                source[4 * b + kRed] = static_cast<uint8_t>(r);
                source[4 * b + kGreen] = static_cast<uint8_t>(g);
                source[4 * b + kBlue] = static_cast<uint8_t>(b);
            }
            want = source;
            chain.piece(want.data(), 256, RowBuild::plain);
            changed += want != source;
            for (const RowBuild build : Filterwerk::Test::runnable_row_builds()) {
                for (const bool planes : {true, false}) {
                    for (const int32_t piece : {256, 255, 37}) {
                        got = source;
                        for (int32_t start = 0; start < 256; start += piece) {
                            chain.piece(got.data() + 4 * start, std::min(piece, 256 - start), build, planes);
                        }
                        mismatches += got != want;
                    }
                }
            }
        }
    }
    EXPECT_GT(changed, 0);
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace Filterwerk
