// The vectorised darkening row against the formula.
#include <gtest/gtest.h>

#include <vector>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/src/ColumnFactorRow.h"
#include "support/TestImages.h"

namespace Filterwerk {
namespace {

// Odd and even widths, factors across 0 .. 1 with the ends and values just
// below the products' integers, every byte value.
TEST(ColumnFactorRow, GivesTheFormulasBytes)
{
    for (const int32_t n : {1, 2, 3, 17, 64, 257}) {
        const std::vector<uint8_t> pixels = Filterwerk::Test::random_bytes(4 * static_cast<size_t>(n), 13 + n);
        std::vector<double> factor(n);
        for (int32_t x = 0; x < n; ++x) {
            factor[x] = x % 5 == 0 ? 1.0 : (x % 5 == 1 ? 0.0 : static_cast<double>((x * 37) % 1000) / 999.0);
        }
        std::vector<uint8_t> expected = pixels;
        for (int32_t x = 0; x < n; ++x) {
            for (int c = kRed; c <= kBlue; ++c) {
                expected[4 * x + c] = static_cast<uint8_t>(static_cast<int32_t>(pixels[4 * x + c] * factor[x]));
            }
        }
        std::vector<uint8_t> scaled = pixels;
        scale_by_column(scaled.data(), factor.data(), n);
        EXPECT_EQ(scaled, expected) << n;
    }
}

}  // namespace
}  // namespace Filterwerk
