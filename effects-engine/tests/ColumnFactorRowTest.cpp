// The vectorised darkening rows against the formula.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/src/colour/ColumnFactorRow.h"
#include "effects-engine/src/lanes/ScaleCodes.h"
#include "support/RowBuilds.h"
#include "support/TestImages.h"

namespace Filterwerk {
namespace {

// Odd and even widths in both pixel orders, factors across 0 .. 1 with the
// ends and values just below the products' integers, every byte value.
TEST(ColumnFactorRow, GivesTheFormulasBytes)
{
    for (const PixelOrder order : {PixelOrder::engine, PixelOrder::caller}) {
        const int alpha = order == PixelOrder::engine ? 0 : 3;
        for (const int32_t n : {1, 2, 3, 17, 64, 257}) {
            const std::vector<uint8_t> pixels = Filterwerk::Test::random_bytes(4 * static_cast<size_t>(n), 13 + n);
            std::vector<double> factor(n);
            for (int32_t x = 0; x < n; ++x) {
                factor[x] = x % 5 == 0 ? 1.0 : (x % 5 == 1 ? 0.0 : static_cast<double>((x * 37) % 1000) / 999.0);
            }
            std::vector<uint8_t> expected = pixels;
            for (int32_t x = 0; x < n; ++x) {
                for (int c = 0; c < 4; ++c) {
                    if (c != alpha) {
                        expected[4 * x + c] = static_cast<uint8_t>(static_cast<int32_t>(pixels[4 * x + c] * factor[x]));
                    }
                }
            }
            std::vector<uint8_t> scaled(pixels.size());
            scale_by_column(pixels.data(), scaled.data(), factor.data(), n, order);
            EXPECT_EQ(scaled, expected) << n << " alpha " << alpha;
        }
    }
}

// The codes' rows in each build and pixel order on widths around the
// 32-pixel steps, with the codes that keep the bytes, zero and the largest
// products among them; without tables and after a look-up in three
// different tables.
TEST(ColumnFactorRow, CodedRowsGiveTheCodesBytes)
{
    std::vector<uint8_t> tables[3];
    for (int c = 0; c < 3; ++c) {
        tables[c] = Filterwerk::Test::random_bytes(256, 101 + c);
    }
    for (const RowBuild build : Filterwerk::Test::runnable_row_builds()) {
        for (const PixelOrder order : {PixelOrder::engine, PixelOrder::caller}) {
            const int alpha = order == PixelOrder::engine ? 0 : 3;
            // The table of each byte of a pixel (its colour, red first in
            // the engine's order, blue first in the caller's).
            const int colour_of[2][4] = {{-1, 0, 1, 2}, {2, 1, 0, -1}};
            for (const int32_t n : {1, 31, 32, 33, 95, 258, 4001}) {
                const std::vector<uint8_t> pixels =
                    Filterwerk::Test::random_bytes(4 * static_cast<size_t>(n), 7 + n);
                std::vector<uint16_t> code(n);
                for (int32_t x = 0; x < n; ++x) {
                    code[x] = x % 7 == 0   ? kKeepBytes
                              : x % 7 == 1 ? 0
                              : x % 7 == 2 ? kKeepBytes - 1
                                           : static_cast<uint16_t>(x * 2654435761u >> 16);
                }
                std::vector<uint8_t> expected = pixels, looked_up = pixels, scaled(pixels.size());
                for (int32_t x = 0; x < n; ++x) {
                    for (int c = 0; c < 4; ++c) {
                        if (c != alpha) {
                            const int colour = colour_of[alpha / 3][c];
                            const uint8_t byte = pixels[4 * x + c];
                            expected[4 * x + c] = static_cast<uint8_t>(scaled_byte(byte, code[x]));
                            looked_up[4 * x + c] = static_cast<uint8_t>(scaled_byte(tables[colour][byte], code[x]));
                        }
                    }
                }
                scale_by_codes(pixels.data(), scaled.data(), code.data(), n, build, order);
                EXPECT_EQ(scaled, expected) << n << " build " << static_cast<int>(build) << " alpha " << alpha;
                // Fetching the next row's lines (here past the rows' ends) is
                // a hint: the same bytes.
                const std::ptrdiff_t row = 4 * n;
                scale_looked_up_by_codes(pixels.data(), scaled.data(),
                                         {tables[0].data(), tables[1].data(), tables[2].data()}, code.data(), n,
                                         build, order, NextRow{row, row});
                EXPECT_EQ(scaled, looked_up) << n << " build " << static_cast<int>(build) << " alpha " << alpha;
            }
        }
    }
}

}  // namespace
}  // namespace Filterwerk
