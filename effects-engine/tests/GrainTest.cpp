// The grain's row loops (vectorised, with a 16-bit quotient for factors of
// 0..255 and the plain division otherwise, and the grading looks' row stage
// in both builds) against the formula, one pixel at a time, on odd widths;
// the grading looks' grain values.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <utility>
#include <vector>

#include "effects-engine/src/grade/GrainedRow.h"
#include "effects-engine/src/looks/AutoToneLooks.h"
#include "effects-engine/src/noise/GrainNoise.h"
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

// The grading looks' row stage in both builds is the formula with each
// pixel's value from its index alone, whatever piece of a row it is given.
TEST(Grain, GradingRowStageOfBothBuildsIsTheFormula)
{
    for (const RowBuild build : {RowBuild::plain, best_row_build()}) {
        for (const int32_t w : {1, 31, 32, 33, 64, 95, 301}) {
            const uint32_t start = 0xFFFFFF00u + static_cast<uint32_t>(w);  // the indices wrap within a row
            const TestImage image(w, 1, 4, 5u + static_cast<uint32_t>(w));
            std::vector<uint8_t> first(4 * static_cast<size_t>(w) + 4, 9), second = first;
            grained_row<225, 245>(image.bytes.data(), first.data(), w, start, build);
            grained_row<235, 255>(image.bytes.data(), second.data(), w, start, build);
            for (const auto& [out, low] : {std::pair{&first, 225}, std::pair{&second, 235}}) {
                for (int32_t x = 0; x < w; ++x) {
                    const int32_t factor = low + grain_value(start + static_cast<uint32_t>(x)) % 21;
                    const uint8_t* p = &image.bytes[4 * static_cast<size_t>(x)];
                    const uint8_t* q = &(*out)[4 * static_cast<size_t>(x)];
                    ASSERT_EQ(q[0], p[0]);
                    for (int c = 1; c < 4; ++c) {
                        ASSERT_EQ(q[c], p[c] * factor / 255) << w << " " << x << (build == RowBuild::wide ? " wide" : "");
                    }
                }
                EXPECT_EQ(std::vector<uint8_t>(out->end() - 4, out->end()), std::vector<uint8_t>(4, 9));
            }
            // The row's second part alone, from its own first index.
            const int32_t cut = w / 3;
            std::vector<uint8_t> part(first.size(), 9);
            grained_row<225, 245>(image.bytes.data() + 4 * cut, part.data() + 4 * cut, w - cut,
                                  start + static_cast<uint32_t>(cut), build);
            EXPECT_TRUE(std::equal(part.begin() + 4 * cut, part.end() - 4, first.begin() + 4 * cut)) << w;
        }
    }
}

// The values are the generator's kind: 15 bits, every one about as often
// (each of 64 bins of 512 values within 3 % of its share of 2^20
// consecutive indices), and so each grain factor of a look's range.
TEST(Grain, ValuesOfConsecutiveIndicesAreUniformOver15Bits)
{
    constexpr int32_t kCount = 1 << 20;
    std::vector<int32_t> bins(64), factors(21);
    for (int32_t i = 0; i < kCount; ++i) {
        const int32_t v = grain_value(0x9E3779B9u + static_cast<uint32_t>(i));
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 32767);
        ++bins[static_cast<size_t>(v / 512)];
        ++factors[static_cast<size_t>(v % 21)];
    }
    for (size_t b = 0; b < bins.size(); ++b) {
        EXPECT_NEAR(bins[b], kCount / 64, kCount / 64 * 0.03) << "bin " << b;
    }
    for (size_t f = 0; f < factors.size(); ++f) {
        EXPECT_NEAR(factors[f], kCount / 21, kCount / 21 * 0.03) << "factor " << 225 + f;
    }
}

// The grading looks' grain comes from the picture: one picture gives one
// result in every call, on any thread (each call here on a thread of its
// own, as the program's pool runs them), and yestercolor's colour and corner
// settings change nothing.
TEST(Grain, TheGradingLooksGiveOnePictureOneResult)
{
    TestImage image(301, 203, 4, 2024);
    const ImageView source = image.view();
    using Look = int32_t (*)(const ImageView*, const ImageView*, int32_t);
    const std::pair<const char*, Look> looks[] = {
        {"cinerama", [](const ImageView* s, const ImageView* d, int32_t) { return apply_cinerama(s, d, 0, nullptr); }},
        {"yestercolor", [](const ImageView* s, const ImageView* d, int32_t call) {
             return apply_yestercolor(s, d, 0xBCFF6F * call, call % 2, 0, nullptr);
         }},
    };
    for (const auto& [name, look] : looks) {
        std::vector<std::vector<uint8_t>> results;
        for (int32_t call = 0; call < 12; ++call) {
            TestImage out(image.width, image.height);
            std::thread([&, look = look] {
                const ImageView destination = out.view();
                EXPECT_EQ(look(&source, &destination, call), 0) << name;
            }).join();
            results.push_back(out.bytes);
        }
        for (int32_t call = 1; call < 12; ++call) {
            EXPECT_TRUE(results[static_cast<size_t>(call)] == results[0]) << name << ": call " << call;
        }
        EXPECT_NE(results[0], image.bytes) << name << " changed nothing";
    }
}

}  // namespace
}  // namespace Filterwerk
