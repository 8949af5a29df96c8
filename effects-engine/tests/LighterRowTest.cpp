// The lighter of two rows against its formula: every pair of bytes in every
// byte of a pixel, on rows whose lengths leave every tail of the vector
// steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/src/blend/LighterRow.h"

namespace Filterwerk {
namespace {

TEST(LighterRow, EveryPairOfBytesInEveryChannel)
{
    constexpr int32_t kPixels = 65536;
    std::vector<uint8_t> row(4 * kPixels), other(4 * kPixels);
    for (int32_t i = 0; i < kPixels; ++i) {
        for (int32_t c = 0; c < 4; ++c) {
            // Each byte of the pixel meets every pair once, in a different order.
            const int32_t pair = (i + 4099 * c) % kPixels;
            row[4 * i + c] = static_cast<uint8_t>(pair >> 8);
            other[4 * i + c] = static_cast<uint8_t>(pair);
        }
    }
    for (const int32_t n : {kPixels, 1, 7, 9, 31}) {
        std::vector<uint8_t> want(row.begin(), row.begin() + 4 * n), fast = want, plain = want;
        for (int32_t i = 0; i < 4 * n; ++i) {
            if (i % 4 != kAlpha) {
                want[i] = std::max(row[i], other[i]);
            }
        }
        lighter_row(fast.data(), other.data(), n);
        plain_lighter_row(plain.data(), other.data(), n);
        EXPECT_EQ(fast, want) << n;
        EXPECT_EQ(plain, want) << n;
    }
}

}  // namespace
}  // namespace Filterwerk
