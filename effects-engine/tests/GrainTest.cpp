// The grain's row loops (vectorised, with a 16-bit quotient for factors of
// 0..255 and the plain division otherwise, and the grading looks' row stage
// in both builds) against the formula, one pixel at a time in row order, on
// odd widths.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "effects-engine/src/grade/GrainedRow.h"
#include "effects-engine/src/noise/LcgBlocks.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "support/TestImages.h"

namespace Filterwerk {
namespace {

using Test::TestImage;

TEST(Grain, BlocksOfGeneratorValuesAreTheSuccessiveSteps)
{
    for (const uint32_t seed : {0u, 1u, 12345u, 0xFFFFFFFFu}) {
        for (const int32_t n : {0, 1, 15, 16, 17, 33, 4001}) {
            uint32_t blocks = seed, steps = seed;
            std::vector<int32_t> values(static_cast<size_t>(n) + 1, -1);
            lcg_values(blocks, values.data(), n);
            for (int32_t i = 0; i < n; ++i) {
                ASSERT_EQ(values[i], lcg_next(steps)) << seed << " " << n << " " << i;
            }
            EXPECT_EQ(values[n], -1) << "nothing written past n";
            EXPECT_EQ(blocks, steps) << seed << " " << n;
        }
    }
}

TEST(Grain, EveryPixelIsItsFactorTimesTheSourceInRowOrder)
{
    struct Range {
        int32_t low, high;
    };
    for (const Range range : {Range{225, 245}, Range{0, 255}, Range{-40, 300}, Range{250, 260}, Range{9, 3}}) {
        for (const int32_t w : {1, 7, 31, 67}) {
            TestImage image(w, 5, 4, 17 + static_cast<uint32_t>(w)), out(w, 5), in_place = image;
            ImageView s = image.view(), d = out.view(), p = in_place.view();
            EngineRandom random(99), again(99), expected(99);
            add_noise(&s, &d, range.low, range.high, &random);
            add_noise(&p, &p, range.low, range.high, &again);
            const int32_t span = range.high >= range.low ? range.high - range.low + 1 : 1;
            for (size_t i = 0; i < image.bytes.size(); i += 4) {
                const int32_t factor = range.low + expected.next() % span;
                ASSERT_EQ(out.bytes[i], image.bytes[i]) << w;
                for (size_t c = 1; c < 4; ++c) {
                    ASSERT_EQ(out.bytes[i + c], clamp_byte(image.bytes[i + c] * factor / 255))
                        << range.low << " " << range.high << " " << w << " " << i;
                }
            }
            EXPECT_EQ(in_place.bytes, out.bytes);
            EXPECT_EQ(random.next(), expected.next()) << "the generator must end where the steps left it";
        }
    }
}

// Rows of one picture in turn carry the generator on from row to row, so the
// widths are taken one after another from one state.
TEST(Grain, GradingRowStageOfBothBuildsIsTheFormula)
{
    for (const RowBuild build : {RowBuild::plain, best_row_build()}) {
        uint32_t state = 4242u, expected = 4242u;
        for (const int32_t w : {1, 31, 32, 33, 64, 95, 301}) {
            const TestImage image(w, 1, 4, 5u + static_cast<uint32_t>(w));
            std::vector<uint8_t> first(4 * static_cast<size_t>(w) + 4, 9), second = first;
            grained_row<225, 245>(image.bytes.data(), first.data(), w, state, build);
            grained_row<235, 255>(image.bytes.data(), second.data(), w, state, build);
            for (const auto& [out, low] : {std::pair{&first, 225}, std::pair{&second, 235}}) {
                for (int32_t x = 0; x < w; ++x) {
                    const int32_t factor = low + lcg_next(expected) % 21;
                    const uint8_t* p = &image.bytes[4 * static_cast<size_t>(x)];
                    const uint8_t* q = &(*out)[4 * static_cast<size_t>(x)];
                    ASSERT_EQ(q[0], p[0]);
                    for (int c = 1; c < 4; ++c) {
                        ASSERT_EQ(q[c], p[c] * factor / 255) << w << " " << x << (build == RowBuild::wide ? " wide" : "");
                    }
                }
                EXPECT_EQ(std::vector<uint8_t>(out->end() - 4, out->end()), std::vector<uint8_t>(4, 9));
            }
            EXPECT_EQ(state, expected) << w;
        }
    }
}

}  // namespace
}  // namespace Filterwerk
