// Seafoam's last stage against its formula, on every colour, in each build
// of its pass the machine runs.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/src/grade/SeafoamSettle.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "effects-engine/src/tone/ToneCurves.h"
#include "support/RowBuilds.h"

namespace Filterwerk {
namespace {

// The settle as the look states it, one pixel at a time.
std::array<uint8_t, 3> settled(int32_t r, int32_t g, int32_t b)
{
    // Each division in this function truncates where it stands, so merging or reordering terms
    // changes bytes. With l = 100, gl is 32400 / 255 = 127, and (gl - l) * 48 / 30 below is 27 *
    // 48 / 30 = 43.
    const int32_t l = (max3(r, g, b) + min3(r, g, b)) / 2;
    // The two branches nearly meet, l = 127 giving 161 and l = 128 giving 163. They run from 0 to
    // 255 without a clamp, and gl is never below l.
    const int32_t gl = l >= 128 ? l - l * 69 / 255 + 69 : l * 324 / 255;
    const int32_t e = (6 * l + 7 * r - 3 * gl) / 10, hh = clamp_byte(e + 107);
    const int32_t f = ((2 * l + (gl - l) * 48 / 30 - gl) * 3 + 7 * g) / 10, ll = clamp_byte(f + 37);
    const int32_t m = (3 * gl + 7 * b) / 10, o = clamp_byte(m - 7);
    // One fifth of a shifted, clamped copy is mixed back in. For black, e, f and m are 0 while hh,
    // ll and o are 107, 37 and 0, so the three results are 21, 7 and 0.
    const int32_t e2 = (hh + 4 * e) / 5, f2 = (ll + 4 * f) / 5, m2 = (o + 4 * m) / 5;
    const int32_t u = max3(e2, f2, m2), v = min3(e2, f2, m2);
    const int32_t s = hsv_saturation(u, v);
    const int32_t low = (255 - s) * u / 255;
    // Three parts of a pure red with the pixel's own value and saturation go over seven parts of
    // the pixel: red takes u, green and blue take low. When u equals v there is no hue to replace,
    // and the pixel keeps its value.
    const bool grey = u == v;
    return {clamp_byte((3 * (grey ? e2 : u) + 7 * e2) / 10), clamp_byte((3 * (grey ? f2 : low) + 7 * f2) / 10),
            clamp_byte((3 * (grey ? m2 : low) + 7 * m2) / 10)};
}

void expect_formula_on_every_colour(RowBuild build)
{
    std::array<uint8_t, 256> identity{};
    for (int32_t i = 0; i < 256; ++i) {
        identity[i] = static_cast<uint8_t>(i);
    }
    // Identity tables hand the row's bytes to the formula unchanged, so a mismatch comes from the
    // arithmetic and not from the lookup.
    const uint8_t* const tables[3] = {identity.data(), identity.data(), identity.data()};
    // One row per (red, green): every blue, alpha 0..255 as well.
    std::vector<uint8_t> in(4 * 256), out(4 * 256);
    int32_t mismatches = 0;
    for (int32_t r = 0; r < 256; ++r) {
        for (int32_t g = 0; g < 256; ++g) {
            for (int32_t b = 0; b < 256; ++b) {
                // 255 - b never equals b, so alpha and blue exchanged by the pass would show in
                // every pixel.
                in[4 * b + kAlpha] = static_cast<uint8_t>(255 - b);
                in[4 * b + kRed] = static_cast<uint8_t>(r);
                in[4 * b + kGreen] = static_cast<uint8_t>(g);
                in[4 * b + kBlue] = static_cast<uint8_t>(b);
            }
            seafoam_settle_row(tables, in.data(), out.data(), 256, build);
            for (int32_t b = 0; b < 256; ++b) {
                const std::array<uint8_t, 3> want = settled(r, g, b);
                // Counts a wrong pixel once, whichever channels differ. The count replaces
                // 16,777,216 separate expectations per build.
                mismatches += out[4 * b + kAlpha] != 255 - b || out[4 * b + kRed] != want[0] ||
                              out[4 * b + kGreen] != want[1] || out[4 * b + kBlue] != want[2];
            }
        }
    }
    EXPECT_EQ(mismatches, 0) << "build " << static_cast<int>(build);
}

void expect_own_tables_first_in_place(RowBuild build)
{
    // The tables differ from one another so that a channel sent through another's table is
    // noticed. The first pixel of the row below is 11, 64, 117, 170: red 64 becomes 191, green 117
    // becomes 58 and blue 170 becomes 1190 % 256 = 166.
    std::array<std::array<uint8_t, 256>, 3> t{};
    for (int32_t i = 0; i < 256; ++i) {
        t[0][i] = static_cast<uint8_t>(255 - i);
        t[1][i] = static_cast<uint8_t>(i / 2);
        t[2][i] = static_cast<uint8_t>(i * 7 % 256);
    }
    const uint8_t* const tables[3] = {t[0].data(), t[1].data(), t[2].data()};
    // No multiple of 4, 8, 16 or 32, so a pass that takes pixels in such groups has a remainder to
    // finish.
    constexpr int32_t kWidth = 37;
    std::vector<uint8_t> row(4 * kWidth), before;
    for (int32_t i = 0; i < 4 * kWidth; ++i) {
        row[i] = static_cast<uint8_t>(i * 53 + 11);
    }
    // The call overwrites its own input, so the expected values must be worked out from this copy.
    before = row;
    seafoam_settle_row(tables, row.data(), row.data(), kWidth, build);
    for (int32_t x = 0; x < kWidth; ++x) {
        const uint8_t* p = &before[4 * x];
        const std::array<uint8_t, 3> want = settled(t[0][p[kRed]], t[1][p[kGreen]], t[2][p[kBlue]]);
        EXPECT_EQ(row[4 * x + kAlpha], p[kAlpha]) << x;
        EXPECT_EQ(row[4 * x + kRed], want[0]) << x;
        EXPECT_EQ(row[4 * x + kGreen], want[1]) << x;
        EXPECT_EQ(row[4 * x + kBlue], want[2]) << x;
    }
}

TEST(SeafoamSettle, GivesTheFormulaOnEveryColour)
{
    for (const RowBuild build : Filterwerk::Test::runnable_row_builds()) {
        expect_formula_on_every_colour(build);
    }
}

TEST(SeafoamSettle, EachChannelGoesThroughItsOwnTableFirstAndRunsInPlace)
{
    for (const RowBuild build : Filterwerk::Test::runnable_row_builds()) {
        expect_own_tables_first_in_place(build);
    }
}

}  // namespace
}  // namespace Filterwerk
