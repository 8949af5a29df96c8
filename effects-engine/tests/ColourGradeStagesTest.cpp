// The grades' branch-free per-pixel stages against their plain formulas
// (branches, selections and integer divisions), on every colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/src/grade/AmberRows.h"
#include "effects-engine/src/grade/ColourGradeStages.h"
#include "effects-engine/src/colour/KeptLumaRow.h"
#include "support/RowBuilds.h"

namespace Filterwerk {
namespace {

using Rgb = std::array<int32_t, 3>;

TwoClassWeights two_class_formula(int32_t r, int32_t g, int32_t b)
{
    TwoClassWeights w{0, 0};
    if (b < r) {
        if (g < b) {
            w.reds = r - b;
        } else if (g < r) {
            w.reds = r - g;
        }
        if (g >= b) {
            w.yellows = std::min(g, r) - b;
        }
    }
    return w;
}

template <std::array<int32_t, 6> a>
Rgb lift_formula(const Rgb& v)
{
    const TwoClassWeights w = two_class_formula(v[0], v[1], v[2]);
    const int32_t rest = 255 - w.reds - w.yellows;
    Rgb out{};
    for (int c = 0; c < 3; ++c) {
        const int32_t red = clamp_byte(v[c] - a[c] * (255 - v[c]) / 100);
        const int32_t yellow = clamp_byte(v[c] - a[3 + c] * (255 - v[c]) / 100);
        out[c] = (w.reds * red + w.yellows * yellow + rest * v[c]) / 255;
    }
    return out;
}

// The reds pushed toward (255, g, b), the yellows toward (255, g, 0), twice,
// the two results averaged.
Rgb push_formula(const Rgb& v)
{
    auto push = [](const Rgb& c) {
        const TwoClassWeights w = two_class_formula(c[0], c[1], c[2]);
        const int32_t rest = 255 - w.reds - w.yellows;
        return Rgb{(w.reds * 255 + w.yellows * 255 + rest * c[0]) / 255,
                   (w.reds * c[1] + w.yellows * c[1] + rest * c[1]) / 255,
                   (w.reds * c[2] + w.yellows * 0 + rest * c[2]) / 255};
    };
    const Rgb x = push(v), y = push(x);
    return {(x[0] + y[0]) / 2, (x[1] + y[1]) / 2, (x[2] + y[2]) / 2};
}

Rgb shift_formula(const Rgb& v)
{
    const int32_t f = (v[2] < v[0] && v[2] < v[1]) ? std::min(v[1], v[0]) - v[2] : 0;
    const int32_t delta[3] = {-115, -115, 137}, floor[3] = {79, 13, 30};
    Rgb out{};
    for (int c = 0; c < 3; ++c) {
        out[c] = std::max((f * clamp_byte(v[c] + delta[c]) + (255 - f) * v[c]) / 255, floor[c]);
    }
    return out;
}

Rgb turn_formula(const Rgb& v)
{
    const int32_t mx = max3(v[0], v[1], v[2]), mn = min3(v[0], v[1], v[2]);
    const int32_t h = (v[0] > v[1] && v[0] > v[2]) ? v[0] - std::max(v[1], v[2]) : 0;
    const int32_t e = 255 - (mx - mn);
    const int32_t m = e == 0 ? 0 : (mn >= 128 ? (255 - mn) * e / 127 : mn * e / 127);
    const Rgb reds = {clamp_byte(v[0] + 15), clamp_byte(v[1] - 79), clamp_byte(v[2] - 79)};
    Rgb c{};
    for (int k = 0; k < 3; ++k) {
        c[k] = (h * reds[k] + m * clamp_byte(v[k] + 31) + (255 - h - m) * v[k]) / 255;
    }
    const int32_t cmax = max3(c[0], c[1], c[2]), cmin = min3(c[0], c[1], c[2]);
    const int32_t l = (cmax + cmin) / 2;
    int32_t hue = 0, s = 0;
    if (cmax != cmin) {
        const int32_t d = cmax - cmin;
        s = l < 128 ? d * 255 / (cmax + cmin) : d * 255 / std::max(1, 510 - cmax - cmin);
        if (cmax == c[0]) {
            hue = 60 * (c[1] - c[2]) / d;
        } else if (cmax == c[1]) {
            hue = 60 * (c[2] - c[0]) / d + 120;
        } else {
            hue = 60 * (c[0] - c[1]) / d + 240;
        }
        if (hue < 0) {
            hue += 360;
        }
    }
    const int32_t turned = (hue + 13) % 360;
    const int32_t boosted = std::min(s * 100 / 85, 255);
    const int32_t q = l < 128 ? l * (255 + boosted) / 255 : l + boosted - l * boosted / 255;
    const int32_t p = 2 * l - q;
    const int32_t f = turned % 60;
    const int32_t falling = clamp_byte(p + (q - p) * (60 - f) / 60), rising = clamp_byte(p + (q - p) * f / 60);
    const int32_t qq = clamp_byte(q), pp = clamp_byte(p);
    switch (turned / 60) {
    case 0: return {qq, rising, pp};
    case 1: return {falling, qq, pp};
    case 2: return {pp, qq, rising};
    case 3: return {pp, falling, qq};
    case 4: return {rising, pp, qq};
    default: return {qq, pp, falling};
    }
}

template <class Stage>
Rgb staged(const Stage& stage, const Rgb& v)
{
    Rgb out = v;
    stage(out[0], out[1], out[2]);
    return out;
}

TEST(ColourGradeStages, EachStageGivesItsFormulaOnEveryColour)
{
    constexpr std::array<int32_t, 6> kLift{21, 8, 15, -31, 24, -53}, kSecond{14, 0, 15, -3, 4, -11};
    const TwoClassAdjustment<kLift> lift;
    const TwoClassAdjustment<kSecond> second;
    // Mismatches per stage: weights, lift, second lift, push, shift, turn.
    std::array<int64_t, 6> mismatches{};
    for (int32_t r = 0; r < 256; ++r) {
        for (int32_t g = 0; g < 256; ++g) {
            for (int32_t b = 0; b < 256; ++b) {
                const Rgb v{r, g, b};
                const TwoClassWeights w = two_class(r, g, b), want = two_class_formula(r, g, b);
                mismatches[0] += w.reds != want.reds || w.yellows != want.yellows;
                mismatches[1] += staged(lift, v) != lift_formula<kLift>(v);
                mismatches[2] += staged(second, v) != lift_formula<kSecond>(v);
                mismatches[3] += staged(AmberPush{}, v) != push_formula(v);
                mismatches[4] += staged(AmberShift{}, v) != shift_formula(v);
                mismatches[5] += staged(AmberTurn{}, v) != turn_formula(v);
            }
        }
    }
    EXPECT_EQ(mismatches, (std::array<int64_t, 6>{}));
}

// Rows of every colour with one red: pixel x of a row of kColours has green
// x >> 8 and blue x & 0xFF; the row passes run over kRowWidth of them, so
// that their vector loops' 32-pixel steps end with a tail.
constexpr int32_t kColours = 256 * 256, kRowWidth = kColours - 1;

Rgb colour_at(int32_t r, int32_t x) { return {r, x >> 8, x & 0xFF}; }

void fill_colours(std::vector<uint8_t>& row, int32_t r)
{
    for (int32_t x = 0; x < kColours; ++x) {
        const Rgb v = colour_at(r, x);
        row[4 * x] = static_cast<uint8_t>(x * 7 + r);
        row[4 * x + kRed] = static_cast<uint8_t>(v[0]);
        row[4 * x + kGreen] = static_cast<uint8_t>(v[1]);
        row[4 * x + kBlue] = static_cast<uint8_t>(v[2]);
    }
}

// The pixels of a row pass's output that differ from want(x) or lost their
// alpha, and whether it wrote past the row (out is cleared before the pass).
template <class Want>
int64_t row_mismatches(const std::vector<uint8_t>& in, const std::vector<uint8_t>& out, Want want)
{
    int64_t wrong = out[4 * kRowWidth + kRed] != 0;
    for (int32_t x = 0; x < kRowWidth; ++x) {
        wrong += out[4 * x] != in[4 * x] || Rgb{out[4 * x + kRed], out[4 * x + kGreen], out[4 * x + kBlue]} != want(x);
    }
    return wrong;
}

// Blurred bytes that vary along the row and with its red, and the unsharp
// mask's formula with them.
void fill_blurred(std::vector<uint8_t>& blurred, int32_t r)
{
    for (int32_t x = 0; x < kColours; ++x) {
        for (int c = 0; c < 4; ++c) {
            blurred[4 * x + c] = static_cast<uint8_t>((x * (29 + 2 * c) + r * 53) >> 3);
        }
    }
}

Rgb sharpened_formula(Rgb v, const uint8_t* blurred_pixel, int32_t d)
{
    for (int c = 0; c < 3; ++c) {
        v[c] = clamp_byte(v[c] + (v[c] - blurred_pixel[kRed + c]) * d / 255);
    }
    return v;
}

// Per factor d (0 for no blurred row), then per build the processor has:
// how many pixels of row_pass(build, in, blurred or none, d, out, width)
// differ from formula(the unsharp mask's formula of the colour), on every
// colour.
template <class Formula, class RowPass>
std::vector<int64_t> sharpened_row_mismatches(const std::vector<int32_t>& factors, Formula formula,
                                              RowPass row_pass)
{
    const std::vector<RowBuild> builds = Filterwerk::Test::runnable_row_builds();
    std::vector<uint8_t> row(4 * kColours), blurred(4 * kColours), out(4 * kColours);
    std::vector<Rgb> want(kColours);
    std::vector<int64_t> mismatches(factors.size() * builds.size());
    for (int32_t r = 0; r < 256; ++r) {
        fill_colours(row, r);
        fill_blurred(blurred, r);
        for (size_t f = 0; f < factors.size(); ++f) {
            const int32_t d = factors[f];
            for (int32_t x = 0; x < kColours; ++x) {
                want[x] = formula(sharpened_formula(colour_at(r, x), &blurred[4 * x], d));
            }
            for (size_t k = 0; k < builds.size(); ++k) {
                std::fill(out.begin(), out.end(), uint8_t{0});
                row_pass(builds[k], row.data(), d == 0 ? nullptr : blurred.data(), d, out.data(), kRowWidth);
                mismatches[f * builds.size() + k] += row_mismatches(row, out, [&](int32_t x) { return want[x]; });
            }
        }
    }
    return mismatches;
}

// Three byte tables, a different mix of bytes per channel so that their
// order counts.
struct ChannelTables {
    explicit ChannelTables(int32_t mix)
    {
        for (int32_t c = 0; c < 3; ++c) {
            for (int32_t i = 0; i < 256; ++i) {
                bytes[c][i] = static_cast<uint8_t>(i * (2 * c + mix) + (27 + mix) * c + 1);
            }
        }
    }
    Rgb operator()(const Rgb& v) const { return {bytes[0][v[0]], bytes[1][v[1]], bytes[2][v[2]]}; }

    uint8_t bytes[3][256];
    const uint8_t* const levels[3] = {bytes[0], bytes[1], bytes[2]};
};

// The matrix stage and its row pass in each build the processor has against
// the matrix pass with kept luminance, on every colour: one matrix whose sums
// pass 255000 (clamped) and one with negative weights (sums below 0).
TEST(ColourGradeStages, KeptLumaMatrixGivesTheMatrixPassOnEveryColour)
{
    const float bright[3][3] = {{0.6902736f, 0.3108398f, 0.1817802f},
                                {0.1275287f, 0.81725f, 0.002383852f},
                                {0.1613428f, 0.1327136f, 0.4914772f}};
    const float crossed[3][3] = {{0.8978955f, 0.05072874f, 0.1292816f},
                                 {0.04905615f, 0.9839892f, -0.03334523f},
                                 {0.01564136f, -0.05293298f, 0.8270896f}};
    constexpr std::array<std::array<int32_t, 3>, 3> kBright{{{690, 311, 182}, {128, 817, 2}, {161, 133, 491}}};
    constexpr std::array<std::array<int32_t, 3>, 3> kCrossed{{{898, 51, 129}, {49, 984, -33}, {16, -53, 827}}};
    const std::vector<RowBuild> builds = Filterwerk::Test::runnable_row_builds();
    std::vector<uint8_t> row(4 * kColours), passed(4 * kColours), rowed(4 * kColours);
    const ImageView in{row.data(), 1, kColours, 4 * kColours}, out{passed.data(), 1, kColours, 4 * kColours};
    // Per matrix: the stage, then the row in each build.
    int64_t mismatches[2][3] = {};
    for (int32_t r = 0; r < 256; ++r) {
        fill_colours(row, r);
        auto count = [&](const auto& stage, auto row_pass, int64_t* wrong) {
            auto want = [&](int32_t x) {
                return Rgb{passed[4 * x + kRed], passed[4 * x + kGreen], passed[4 * x + kBlue]};
            };
            for (int32_t x = 0; x < kColours; ++x) {
                wrong[0] += staged(stage, colour_at(r, x)) != want(x);
            }
            for (size_t k = 0; k < builds.size(); ++k) {
                std::fill(rowed.begin(), rowed.end(), uint8_t{0});
                row_pass(builds[k], row.data(), rowed.data(), kRowWidth);
                wrong[1 + k] += row_mismatches(row, rowed, want);
            }
        };
        color_matrix3x3(&in, &out, bright, true, nullptr);
        count(KeptLumaMatrix<kBright>{}, kept_luma_row<kBright>, mismatches[0]);
        color_matrix3x3(&in, &out, crossed, true, nullptr);
        count(KeptLumaMatrix<kCrossed>{}, kept_luma_row<kCrossed>, mismatches[1]);
    }
    for (const auto& wrong : mismatches) {
        EXPECT_EQ(wrong[0], 0) << "the stage";
        EXPECT_EQ(wrong[1], 0) << "the plain row";
        EXPECT_EQ(wrong[2], 0) << "the x86-64-v4 row";
    }
}

// The tone row (shift, second matrix and hue turn) in each build the
// processor has against the shift's and the turn's formulas with the matrix
// stage between them (held to the matrix pass above), on every colour.
TEST(ColourGradeStages, AmberToneRowGivesTheFormulasOnEveryColour)
{
    const std::vector<RowBuild> builds = Filterwerk::Test::runnable_row_builds();
    std::vector<uint8_t> row(4 * kColours), toned(4 * kColours);
    std::vector<Rgb> want(kColours);
    std::vector<int64_t> mismatches(builds.size());
    for (int32_t r = 0; r < 256; ++r) {
        fill_colours(row, r);
        for (int32_t x = 0; x < kColours; ++x) {
            want[x] = turn_formula(staged(KeptLumaMatrix<kAmberSettle>{}, shift_formula(colour_at(r, x))));
        }
        for (size_t k = 0; k < builds.size(); ++k) {
            std::fill(toned.begin(), toned.end(), uint8_t{0});
            amber_tone_row(builds[k], row.data(), toned.data(), kRowWidth);
            mismatches[k] += row_mismatches(row, toned, [&](int32_t x) { return want[x]; });
        }
    }
    EXPECT_EQ(mismatches, std::vector<int64_t>(builds.size()))
        << "the plain build (its AVX2 form where the cap allows), then x86-64-v4";
}

// The push row in each build the processor has against the unsharp mask's
// formula and the push's, on every colour: without a blurred row, and with
// blurred bytes that vary along the row for the factors of both ends and
// Warming_Amber's own.
TEST(ColourGradeStages, AmberPushRowGivesTheFormulasOnEveryColour)
{
    const std::vector<int64_t> mismatches =
        sharpened_row_mismatches({0, 127, -128, 128}, push_formula,
                                 [](RowBuild build, const uint8_t* in, const uint8_t* blurred, int32_t d, uint8_t* out,
                                    int32_t n) { amber_push_row(build, in, blurred, d, out, n); });
    EXPECT_EQ(mismatches, std::vector<int64_t>(mismatches.size()))
        << "per factor 0, 127, -128, 128: plain (its AVX2 form where the cap allows), x86-64-v4";
}

// The first matrix and its tables in one row, in each build the processor
// has, against the matrix stage (held to the matrix pass above) and the
// tables on every colour.
TEST(ColourGradeStages, AmberWarmRowIsTheMatrixThenTheTablesOnEveryColour)
{
    const std::vector<RowBuild> builds = Filterwerk::Test::runnable_row_builds();
    const ChannelTables tables(3);
    std::vector<uint8_t> row(4 * kColours), out(4 * kColours);
    std::vector<Rgb> want(kColours);
    std::vector<int64_t> mismatches(builds.size());
    for (int32_t r = 0; r < 256; ++r) {
        fill_colours(row, r);
        for (int32_t x = 0; x < kColours; ++x) {
            want[x] = tables(staged(KeptLumaMatrix<kAmberWarm>{}, colour_at(r, x)));
        }
        for (size_t k = 0; k < builds.size(); ++k) {
            std::fill(out.begin(), out.end(), uint8_t{0});
            amber_warm_row(builds[k], row.data(), tables.levels, out.data(), kRowWidth);
            mismatches[k] += row_mismatches(row, out, [&](int32_t x) { return want[x]; });
        }
    }
    EXPECT_EQ(mismatches, std::vector<int64_t>(builds.size()))
        << "the plain build (its AVX2 form where the cap allows), then x86-64-v4";
}

// The push, the levels' tables and the tone in one row, in each build the
// processor has, against the formulas one after another on every colour,
// without a blurred row and with one.
TEST(ColourGradeStages, AmberPushToneRowIsTheThreeStagesOnEveryColour)
{
    const ChannelTables tables(5);
    const std::vector<int64_t> mismatches = sharpened_row_mismatches(
        {0, 127, -128},
        [&](const Rgb& v) {
            return turn_formula(staged(KeptLumaMatrix<kAmberSettle>{}, shift_formula(tables(push_formula(v)))));
        },
        [&](RowBuild build, const uint8_t* in, const uint8_t* blurred, int32_t d, uint8_t* out, int32_t n) {
            amber_push_tone_row(build, in, blurred, d, tables.levels, out, n);
        });
    EXPECT_EQ(mismatches, std::vector<int64_t>(mismatches.size()))
        << "per factor 0, 127, -128: plain (its AVX2 form where the cap allows), x86-64-v4";
}

// In the caller's order the warm row reads turned pixels and the push-tone
// row writes them: each build's caller-order output, with the caller's
// input turned (warm) or its output turned back (push and tone, with and
// without a blurred row), against its engine-order output on every colour.
TEST(ColourGradeStages, AmberRowsInTheCallersOrderTurnWhereTheyReadOrWrite)
{
    const std::vector<RowBuild> builds = Filterwerk::Test::runnable_row_builds();
    const ChannelTables tables(4);
    std::vector<uint8_t> row(4 * kColours), turned(4 * kColours), blurred(4 * kColours);
    std::vector<uint8_t> engine(4 * kColours), caller(4 * kColours);
    auto turn = [](const std::vector<uint8_t>& from, std::vector<uint8_t>& to) {
        for (size_t i = 0; i < from.size(); i += 4) {
            for (int k = 0; k < 4; ++k) {
                to[i + k] = from[i + 3 - k];
            }
        }
    };
    // Per build: warm, then push and tone without and with a blurred row.
    std::vector<int64_t> mismatches(3 * builds.size());
    auto count = [&](size_t at) {
        for (int32_t x = 0; x <= kRowWidth; ++x) {
            mismatches[at] += std::memcmp(&engine[4 * x], &caller[4 * x], 4) != 0;
        }
    };
    for (int32_t r = 0; r < 256; r += 3) {
        fill_colours(row, r);
        fill_blurred(blurred, r);
        turn(row, turned);
        for (size_t k = 0; k < builds.size(); ++k) {
            std::fill(engine.begin(), engine.end(), uint8_t{0});
            std::fill(caller.begin(), caller.end(), uint8_t{0});
            amber_warm_row(builds[k], row.data(), tables.levels, engine.data(), kRowWidth, PixelOrder::engine);
            amber_warm_row(builds[k], turned.data(), tables.levels, caller.data(), kRowWidth, PixelOrder::caller);
            count(3 * k);
            for (int b = 0; b < 2; ++b) {
                const uint8_t* const blur = b == 0 ? nullptr : blurred.data();
                std::fill(engine.begin(), engine.end(), uint8_t{0});
                std::fill(turned.begin(), turned.end(), uint8_t{0});
                amber_push_tone_row(builds[k], row.data(), blur, 127, tables.levels, engine.data(), kRowWidth,
                                    PixelOrder::engine);
                amber_push_tone_row(builds[k], row.data(), blur, 127, tables.levels, turned.data(), kRowWidth,
                                    PixelOrder::caller);
                turn(turned, caller);
                count(3 * k + 1 + b);
            }
            turn(row, turned);
        }
    }
    EXPECT_EQ(mismatches, std::vector<int64_t>(mismatches.size()))
        << "per build (plain with its AVX2 form where the cap allows, then x86-64-v4): warm, push and tone "
           "without and with a blurred row";
}

}  // namespace
}  // namespace Filterwerk
