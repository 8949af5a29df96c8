// The grades' recolouring against its formula, on every colour, in each
// build of its pass the machine runs and in the AVX2 mix of the grade chain.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "effects-engine/primitives/ByteLookup.h"
#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/InstructionSet.h"
#include "effects-engine/src/colour/HsvRecolour.h"
#include "effects-engine/src/colour/HsvRecolourLanes256.h"
#include "effects-engine/src/lanes/Lanes256Row.h"
#include "effects-engine/src/tone/ToneCurves.h"
#include "support/RowBuilds.h"

namespace Filterwerk {
namespace {

// recolour(identity, curves, row) recolours the 256 pixels of row in place.
template <class Recolour>
int32_t mismatches_on_every_colour(const Recolour& recolour)
{
    ChannelTables identity{}, curves{};
    for (int32_t v = 0; v < 256; ++v) {
        identity[0][v] = identity[1][v] = identity[2][v] = static_cast<uint8_t>(v);
        curves[0][v] = static_cast<uint8_t>(255 - v);
        curves[1][v] = static_cast<uint8_t>(v * 7 % 256);
        curves[2][v] = static_cast<uint8_t>(v * v / 255);
    }
    // The formula: each channel mixed 1 : 4 with the base colour (a grey
    // pixel is its own), then through its curve.
    auto recoloured = [&](int32_t r, int32_t g, int32_t b) {
        const int32_t mx = max3(r, g, b), mn = min3(r, g, b);
        const int32_t s = hsv_saturation(mx, mn);
        const int32_t j = 28 * s / 30;
        const bool grey = mx == mn;
        const int32_t v[3] = {r, g, b};
        const int32_t base[3] = {grey ? r : mx, grey ? g : (255 - s) * mx / 255, grey ? b : (255 - j) * mx / 255};
        std::array<uint8_t, 3> out{};
        for (int c = 0; c < 3; ++c) {
            out[c] = curves[c][(base[c] + 4 * v[c]) / 5];
        }
        return out;
    };
    // One row per (red, green), in place: every blue, alpha varied as well.
    std::vector<uint8_t> row(4 * 256);
    int32_t mismatches = 0;
    for (int32_t r = 0; r < 256; ++r) {
        for (int32_t g = 0; g < 256; ++g) {
            for (int32_t b = 0; b < 256; ++b) {
                row[4 * b + kAlpha] = static_cast<uint8_t>(b ^ 0x5A);
                row[4 * b + kRed] = static_cast<uint8_t>(r);
                row[4 * b + kGreen] = static_cast<uint8_t>(g);
                row[4 * b + kBlue] = static_cast<uint8_t>(b);
            }
            recolour(identity, curves, row.data());
            for (int32_t b = 0; b < 256; ++b) {
                const std::array<uint8_t, 3> want = recoloured(r, g, b);
                mismatches += row[4 * b + kAlpha] != (b ^ 0x5A) || row[4 * b + kRed] != want[0] ||
                              row[4 * b + kGreen] != want[1] || row[4 * b + kBlue] != want[2];
            }
        }
    }
    return mismatches;
}

void expect_formula_on_every_colour(RowBuild build)
{
    auto row_pass = [&](const ChannelTables& before, const RecolourCurves& curves, uint8_t* row) {
        hsv_recolour_row(before, curves, row, row, 256, build);
    };
    EXPECT_EQ(mismatches_on_every_colour(row_pass), 0) << "build " << static_cast<int>(build);
}

// The AVX2 mix of the one-pass grade chain, its curves looked up after it.
// 256 is a whole number of its 16-pixel steps, so no pixel takes the tail.
__attribute__((target("avx2"))) void avx2_recolour(const ChannelTables&, const RecolourCurves& curves, uint8_t* row)
{
    auto lanes = [](__m256i& r, __m256i& g, __m256i& b) __attribute__((target("avx2"))) { lanes256::base_mix_lanes(r, g, b); };
    auto no_tail = [](int32_t&, int32_t&, int32_t&) {};
    lanes256::change_row(row, row, 256, lanes, no_tail);
    lookup_row4(row, row, 256, nullptr, curves[0].data(), curves[1].data(), curves[2].data());
}

TEST(HsvRecolour, Avx2MixGivesTheFormulaOnEveryColour)
{
    if (!isa_available(InstructionSet::avx2)) {
        GTEST_SKIP() << "no AVX2";
    }
    EXPECT_EQ(mismatches_on_every_colour(avx2_recolour), 0);
}

void expect_own_tables_first(RowBuild build)
{
    ChannelTables before{}, curves{};
    for (int32_t v = 0; v < 256; ++v) {
        before[0][v] = static_cast<uint8_t>(255 - v);
        before[1][v] = static_cast<uint8_t>(v / 2);
        before[2][v] = static_cast<uint8_t>(v * 7 % 256);
        curves[0][v] = curves[1][v] = curves[2][v] = static_cast<uint8_t>(v);
    }
    ChannelTables identity = curves;
    constexpr int32_t kWidth = 37;
    std::vector<uint8_t> in(4 * kWidth), through(4 * kWidth), got(4 * kWidth), want(4 * kWidth);
    for (int32_t i = 0; i < 4 * kWidth; ++i) {
        in[i] = static_cast<uint8_t>(i * 53 + 11);
    }
    for (int32_t x = 0; x < kWidth; ++x) {
        through[4 * x + kAlpha] = in[4 * x + kAlpha];
        for (int c = 0; c < 3; ++c) {
            through[4 * x + kRed + c] = before[c][in[4 * x + kRed + c]];
        }
    }
    hsv_recolour_row(before, curves, in.data(), got.data(), kWidth, build);
    hsv_recolour_row(identity, curves, through.data(), want.data(), kWidth, build);
    EXPECT_EQ(got, want) << "build " << static_cast<int>(build);
}

TEST(HsvRecolour, GivesTheFormulaOnEveryColour)
{
    for (const RowBuild build : Filterwerk::Test::runnable_row_builds()) {
        expect_formula_on_every_colour(build);
    }
}

TEST(HsvRecolour, EachChannelGoesThroughItsOwnTableFirst)
{
    for (const RowBuild build : Filterwerk::Test::runnable_row_builds()) {
        expect_own_tables_first(build);
    }
}

}  // namespace
}  // namespace Filterwerk
