#include "effects-engine/src/blur/HdrMixRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "effects-engine/primitives/ImageView.h"

namespace Filterwerk {
namespace {

// Every pair of a byte and its blur, for amounts across the 16-bit forms'
// range and its edges (the quotient's remainder 0, 1 and 254, the largest
// the clamped unsharp gives) and beyond it both ways, in both forms: the
// formulas a byte at a time in 32 bits.
TEST(HdrMixRows, EveryByteAndBlurPairGivesTheFormula)
{
    constexpr int32_t kPixels = 256 * 256 / 4;
    std::vector<uint8_t> in(4 * kPixels), blurred(4 * kPixels);
    for (int32_t i = 0; i < 4 * kPixels; ++i) {
        in[i] = static_cast<uint8_t>(i / 256);
        blurred[i] = static_cast<uint8_t>(i % 256);
    }
    for (const int32_t mode : {1, 2}) {
        for (const int32_t amount : {0, 1, 254, 255, 256, 459, 509, 510, 1530, 5099, 5100, 5101, 9000, -1, -459,
                                     -5100}) {
            std::vector<uint8_t> expected(4 * kPixels);
            for (int32_t i = 0; i < 4 * kPixels; ++i) {
                const int32_t sv = in[i], b = blurred[i];
                int32_t v;
                if (mode == 2) {
                    const int32_t xv = 255 - b * (sv + amount * (sv - b) / 255) / 255;
                    v = 255 - xv * xv / 255;
                } else {
                    v = sv + (sv - b) * amount / 255;
                }
                expected[i] = i % 4 == kAlpha ? 255 : static_cast<uint8_t>(std::clamp(v, 0, 255));
            }
            std::vector<uint8_t> out(4 * kPixels, 7);
            hdr_mix(in.data(), blurred.data(), out.data(), kPixels, amount, mode);
            EXPECT_EQ(out, expected) << "mode " << mode << " amount " << amount;
            // The blur given as the output, as the look mixes in place.
            std::vector<uint8_t> over_blur = blurred;
            hdr_mix(in.data(), over_blur.data(), over_blur.data(), kPixels, amount, mode);
            EXPECT_EQ(over_blur, expected) << "over the blur, mode " << mode << " amount " << amount;
        }
    }
}

}  // namespace
}  // namespace Filterwerk
