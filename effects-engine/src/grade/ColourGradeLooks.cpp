#include "effects-engine/src/grade/ColourGradeLooks.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <new>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/ByteLookup.h"
#include "effects-engine/primitives/CallFrame.h"
#include "effects-engine/primitives/ColorMatrix.h"
#include "effects-engine/primitives/Compositing.h"
#include "effects-engine/primitives/ImageChecks.h"
#include "effects-engine/primitives/InstructionSet.h"
#include "effects-engine/primitives/LookupTables.h"
#include "effects-engine/src/grade/AmberRows.h"
#include "effects-engine/src/statics/CallerOrderFrame.h"
#include "effects-engine/src/lanes/ByteQuotients.h"
#include "effects-engine/src/grade/ColourGradeStages.h"
#include "effects-engine/src/grade/GradeChainForms.h"
#include "effects-engine/src/colour/HsvRecolour.h"
#include "effects-engine/src/colour/HsvRecolourLanes.h"
#include "effects-engine/src/colour/HsvRecolourLanes256.h"
#include "effects-engine/src/statics/ImageOverlap.h"
#include "effects-engine/src/colour/KeptLumaRow.h"
#include "effects-engine/src/lanes/LaneLookups.h"
#include "effects-engine/src/looks/LookSupport.h"
#include "effects-engine/src/lanes/PairedLaneLookups.h"
#include "effects-engine/src/lanes/PairedLookups256.h"
#include "effects-engine/src/grade/SeafoamSettle.h"
#include "effects-engine/src/grade/SeafoamSettleLanes.h"
#include "effects-engine/src/grade/SeafoamSettleLanes256.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "effects-engine/src/statics/SourceRows.h"
#include "effects-engine/src/statics/StaticFrame.h"
#include "effects-engine/src/tone/ToneCurves.h"
#include "effects-engine/src/grade/TwoClassLanes256.h"
#include "effects-engine/src/blur/TripleBox3Rows.h"
#include "effects-engine/src/blur/UnsharpRow.h"
#include "effects-engine/src/lanes/WideOrPlainRow.h"
#include "effects-engine/src/lanes/WideRows.h"
#include "effects-engine/src/grade/WideTwoClass.h"

namespace Filterwerk {

namespace {

using Table = uint8_t[256];

// The tables of each look, built on first use; function-local statics are
// initialised once, and concurrent first calls wait for that.
struct SeafoamTables {
    Table s[15];  // s[1] .. s[14]
};
struct IvoryTables {
    Table v[9];  // v[1] .. v[8]
};
struct AmberTables {
    Table w[6];  // w[1] .. w[5]
};

const SeafoamTables& seafoam_tables()
{
    static const SeafoamTables tables = [] {
        SeafoamTables t{};
        const CurvePoint m1[] = {{0, 0}, {111, 152}, {181, 212}, {255, 255}};
        const CurvePoint b2[] = {{0, 0}, {130, 126}, {195, 189}, {255, 255}};
        linear_curves_luts({m1, 4, t.s[1]}, {}, {}, {b2, 4, t.s[2]});
        const CurvePoint r3[] = {{0, 0}, {126, 131}, {193, 187}, {255, 255}};
        const CurvePoint g4[] = {{0, 0}, {66, 64}, {125, 134}, {188, 199}, {255, 255}};
        const CurvePoint b5[] = {{0, 0}, {66, 58}, {130, 126}, {189, 196}, {255, 255}};
        linear_curves_luts({}, {r3, 4, t.s[3]}, {g4, 5, t.s[4]}, {b5, 5, t.s[5]});
        const CurvePoint m6[] = {{0, 0}, {69, 62}, {122, 135}, {184, 202}, {255, 255}};
        const CurvePoint r7[] = {{0, 0}, {142, 120}, {197, 194}, {255, 255}};
        const CurvePoint b8[] = {{0, 0}, {67, 64}, {126, 127}, {186, 197}, {255, 255}};
        linear_curves_luts({m6, 5, t.s[6]}, {r7, 4, t.s[7]}, {}, {b8, 5, t.s[8]});
        const int16_t sh1[3] = {0, 2, 5}, mid1[3] = {0, -1, 3}, hi1[3] = {11, 0, 10};
        color_balance_luts(sh1, mid1, hi1, true, t.s[9], t.s[10], t.s[11]);
        const int16_t sh2[3] = {0, 0, 12}, mid2[3] = {12, 10, 13}, hi2[3] = {-9, 13, 17};
        color_balance_luts(sh2, mid2, hi2, true, t.s[12], t.s[13], t.s[14]);
        return t;
    }();
    return tables;
}

const IvoryTables& ivory_tables()
{
    static const IvoryTables tables = [] {
        IvoryTables t{};
        const CurvePoint m1[] = {{0, 0}, {111, 152}, {181, 212}, {255, 255}};
        const CurvePoint b2[] = {{0, 0}, {130, 126}, {195, 189}, {255, 255}};
        curves_luts({m1, 4, t.v[1]}, {}, {}, {b2, 4, t.v[2]});
        const CurvePoint r3[] = {{0, 0}, {126, 131}, {193, 187}, {255, 255}};
        const CurvePoint g4[] = {{0, 0}, {66, 64}, {125, 134}, {188, 199}, {255, 255}};
        const CurvePoint b5[] = {{0, 0}, {66, 58}, {130, 126}, {189, 196}, {255, 255}};
        curves_luts({}, {r3, 4, t.v[3]}, {g4, 5, t.v[4]}, {b5, 5, t.v[5]});
        const int16_t sh[3] = {0, 2, 5}, mid[3] = {0, -1, 3}, hi[3] = {11, 0, 10};
        color_balance_luts(sh, mid, hi, true, t.v[6], t.v[7], t.v[8]);
        return t;
    }();
    return tables;
}

const AmberTables& amber_tables()
{
    static const AmberTables tables = [] {
        AmberTables t{};
        const int16_t sh[3] = {0, 0, 75}, mid[3] = {0, 0, 0}, hi[3] = {-77, 0, 0};
        color_balance_luts(sh, mid, hi, false, t.w[1], t.w[2], t.w[3]);
        Table lift;
        const CurvePoint points[] = {{0, 0}, {102, 71}, {255, 255}};
        set_identity(lift);
        linear_curve_lut(points, 3, lift);
        levels_luts({0, 1.24f, 255, 25, 255, t.w[4]}, {}, {}, {0, 0.81f, 255, 0, 255, t.w[5]});
        Table w4, w5;
        for (int i = 0; i < 256; ++i) {
            w4[i] = t.w[4][lift[i]];
            w5[i] = t.w[5][lift[i]];
        }
        std::copy(w4, w4 + 256, t.w[4]);
        std::copy(w5, w5 + 256, t.w[5]);
        return t;
    }();
    return tables;
}

// The recolouring's curves with each channel's table after them, so that the
// recolouring and the tables are one pass.
RecolourCurves hsv_recolour_curves(const uint8_t* red, const uint8_t* green, const uint8_t* blue)
{
    // After the mix with the base colour each channel's result depends on the
    // mixed value alone.
    static const auto kCurves = [] {
        std::array<std::array<int32_t, 256>, 3> curves{};
        const int32_t pivot[3] = {147, 35, 35}, strength[3] = {75, 127, 191};
        for (int c = 0; c < 3; ++c) {
            for (int32_t v = 0; v < 256; ++v) {
                const int32_t t = (std::abs(v - pivot[c]) + 4 * v) / 5;
                curves[c][v] = clamp_byte((5 * t + (255 - t) * t * strength[c] / 65025) / 5);
            }
        }
        return curves;
    }();
    const uint8_t* after[3] = {red, green, blue};
    RecolourCurves curves;
    for (int c = 0; c < 3; ++c) {
        for (int32_t v = 0; v < 256; ++v) {
            curves[c][v] = after[c][kCurves[c][v]];
        }
    }
    return curves;
}

// The stages seafoam and ivory share, on one row from in to out: the first
// tables (master on red and green, then blue), the two-class lift, the
// matrix, the mixed curves, the recolouring and the second two-class lift.
struct SharedGrade {
    const uint8_t* master;
    const uint8_t* blue;
    ChannelTables mixed;  // the mixed curves, looked up by the recolouring's pass
    RecolourCurves recolour;
};

// The curves mixed into the picture with weight 178 (mix_through's tables),
// so that the recolouring's pass reads them instead of a pass of their own.
ChannelTables mixed_curves(const uint8_t* red, const uint8_t* green, const uint8_t* blue)
{
    const uint8_t* curves[3] = {red, green, blue};
    ChannelTables mixed;
    for (int c = 0; c < 3; ++c) {
        for (uint32_t v = 0; v < 256; ++v) {
            mixed[c][v] = mixed_byte(curves[c][v], v, 178);
        }
    }
    return mixed;
}

// The looks' colour matrices keep alpha, red and green (a weight of the
// divisor on their own byte alone) and mix blue from red, green and blue:
// blue_of gives that blue, so that the matrix is part of the two-class
// lift's pass (whose results are bytes already, as the matrix's input), and
// wide_blue the same in the 16-bit lanes of the x86-64-v4 build.
// The shared grade's two two-class lifts, for its separate passes and its
// one-pass chain alike.
constexpr std::array<int32_t, 6> kLift{21, 8, 15, -31, 24, -53}, kSecond{14, 0, 15, -3, 4, -11};

template <class BlueOf, class WideBlue>
void shared_grade_row(const ImageView& in, const ImageView& out, const SharedGrade& grade, RowBuild build,
                      BlueOf blue_of, WideBlue wide_blue)
{
    const TwoClassAdjustment<kLift> lift;
    const TwoClassAdjustment<kSecond> second;
    auto first = [&](int32_t& r, int32_t& g, int32_t& b) {
        lift(r, g, b);
        b = blue_of(r, g, b);
    };
    auto wide_first = [&](__m512i& r, __m512i& g, __m512i& b) FILTERWERK_HALF_WORDS {
        two_class_lanes<kLift>(r, g, b);
        wide_blue(r, g, b);
    };
    auto wide_second = [](__m512i& r, __m512i& g, __m512i& b) FILTERWERK_HALF_WORDS {
        two_class_lanes<kSecond>(r, g, b);
    };
    by_pieces(out.width, [&](int32_t start, int32_t n) {
        uint8_t looked_up[4 * kPieceWidth], lifted[4 * kPieceWidth];
        uint8_t* const to = out.data + 4 * start;
        lookup_row4(in.data + 4 * start, looked_up, n, nullptr, grade.master, grade.master, grade.blue);
        change_row_wide_or_plain(build, looked_up, lifted, n, wide_first, first);
        hsv_recolour_row(grade.mixed, grade.recolour, lifted, looked_up, n, build);
        change_row_wide_or_plain(build, looked_up, to, n, wide_second, second);
    });
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
// Seafoam's blue_of in 16-bit lanes: (14 r + 156 g + 803 b) >> 3 is
// 100 b + ((14 r + 156 g + 3 b) >> 3) (800 b is a multiple of 8), its
// inner sum at most 44115 and the whole at most 31014, within 16 bits.
struct SeafoamWideBlue {
    FILTERWERK_HALF_WORDS void operator()(__m512i& r, __m512i& g, __m512i& b) const
    {
        using namespace half_words;
        const __m512i inner = _mm512_add_epi16(_mm512_add_epi16(times(r, 14), times(g, 156)), times(b, 3));
        b = quotient<125, 22, 31015>(_mm512_add_epi16(times(b, 100), _mm512_srli_epi16(inner, 3)));
    }
};
// vintage_ivory's, (2 r + 26 g + 65 b) / 100: at most 23715.
struct IvoryWideBlue {
    FILTERWERK_HALF_WORDS void operator()(__m512i& r, __m512i& g, __m512i& b) const
    {
        using namespace half_words;
        b = quotient<100, 22, 23715>(_mm512_add_epi16(_mm512_add_epi16(times(r, 2), times(g, 26)), times(b, 65)));
    }
};

// shared_grade_row's stages (and Seafoam's settle after them, where given)
// in 16-bit lanes from in to out, 32 pixels a block, in one pass over the
// rows: each table stage is looked up in registers and each arithmetic stage
// is the 16-bit form its own pass runs (WideTwoClass.h, HsvRecolourLanes.h,
// SeafoamSettleLanes.h; the saturations by look-up, LaneLookups.h, checked
// on every input), in the same order, so the bytes are those of the passes.
// Only the loads, stores and channel unpacking between passes go. The chain
// runs in six steps, each over a piece of blocks (change_paired_lanes, the
// table stages of two blocks looked up together, PairedLaneLookups.h):
// shorter steps leave the processor more independent blocks in reach
// (splitting the settle and the first lift from what follows them measured
// about a tenth faster; ten steps or three measured slower).
struct GradeLaneStages {
    const SharedGrade& grade;
    const uint8_t* const* settle;  // Seafoam's settle tables, or null
};
template <bool Settled, class WideBlue>
FILTERWERK_LANE_LOOKUPS void grade_lanes_row(const uint8_t* in, uint8_t* out, int32_t n,
                                             const GradeLaneStages& stages, WideBlue wide_blue)
{
    using namespace half_words;
    const SharedGrade& grade = stages.grade;
    const vbmi::Table first[3] = {vbmi::load_table(grade.master), vbmi::load_table(grade.master),
                                  vbmi::load_table(grade.blue)};
    vbmi::Table mixed[3], recolour[3], settle[3];
    for (int c = 0; c < 3; ++c) {
        mixed[c] = vbmi::load_table(grade.mixed[c].data());
        recolour[c] = vbmi::load_table(grade.recolour[c].data());
        if constexpr (Settled) {
            settle[c] = vbmi::load_table(stages.settle[c]);
        }
    }
    const SaturationTables saturations = saturation_tables();
    // Each step on two blocks, a and b; the arithmetic block by block.
    auto each = [](Lanes& a, Lanes& b, auto stage) FILTERWERK_LANE_LOOKUPS {
        stage(a.r, a.g, a.b);
        stage(b.r, b.g, b.b);
    };
    auto lifted = [&](Lanes& a, Lanes& b) FILTERWERK_LANE_LOOKUPS {
        through_pair(first, a, b);
        each(a, b, [](__m512i& r, __m512i& g, __m512i& bl) FILTERWERK_LANE_LOOKUPS {
            two_class_lanes<kLift>(r, g, bl);
        });
    };
    auto blued = [&](Lanes& a, Lanes& b) FILTERWERK_LANE_LOOKUPS {
        each(a, b, [&](__m512i& r, __m512i& g, __m512i& bl) FILTERWERK_LANE_LOOKUPS {
            wide_blue(r, g, bl);
        });
        through_pair(mixed, a, b);
    };
    auto recoloured = [&](Lanes& a, Lanes& b) FILTERWERK_LANE_LOOKUPS {
        const __m512i max_a = max_of(a.r, a.g, a.b), max_b = max_of(b.r, b.g, b.b);
        __m512i s_a, s_b;
        saturation_pair(saturations, max_a, min_of(a.r, a.g, a.b), max_b, min_of(b.r, b.g, b.b), s_a, s_b);
        mix_with_base_lanes(a.r, a.g, a.b, max_a, s_a);
        mix_with_base_lanes(b.r, b.g, b.b, max_b, s_b);
        through_pair(recolour, a, b);
    };
    auto second = [&](Lanes& a, Lanes& b) FILTERWERK_LANE_LOOKUPS {
        each(a, b, [](__m512i& r, __m512i& g, __m512i& bl) FILTERWERK_LANE_LOOKUPS {
            two_class_lanes<kSecond>(r, g, bl);
        });
        if constexpr (Settled) {
            through_pair(settle, a, b);
        }
    };
    auto shifted = [&](Lanes& a, Lanes& b) FILTERWERK_LANE_LOOKUPS {
        if constexpr (Settled) {
            each(a, b, [](__m512i& r, __m512i& g, __m512i& bl) FILTERWERK_LANE_LOOKUPS {
                settle_shift_lanes(r, g, bl);
            });
        }
    };
    auto settled = [&](Lanes& a, Lanes& b) FILTERWERK_LANE_LOOKUPS {
        if constexpr (Settled) {
            const __m512i u_a = max_of(a.r, a.g, a.b), u_b = max_of(b.r, b.g, b.b);
            __m512i s_a, s_b;
            saturation_pair(saturations, u_a, min_of(a.r, a.g, a.b), u_b, min_of(b.r, b.g, b.b), s_a, s_b);
            settle_base_lanes(a.r, a.g, a.b, u_a, s_a);
            settle_base_lanes(b.r, b.g, b.b, u_b, s_b);
        }
    };
    change_paired_lanes(in, out, n, lifted, blued, recoloured, second, shifted, settled);
}

// The matrices' blue (SeafoamWideBlue, IvoryWideBlue) with AVX2 on 16
// pixels' lanes, the same steps.
struct SeafoamBlue256 {
    FILTERWERK_LANES256 void operator()(__m256i& r, __m256i& g, __m256i& b) const
    {
        using namespace lanes256;
        const __m256i inner = _mm256_add_epi16(_mm256_add_epi16(times(r, 14), times(g, 156)), times(b, 3));
        b = quotient<125, 22, 31015>(_mm256_add_epi16(times(b, 100), _mm256_srli_epi16(inner, 3)));
    }
};
struct IvoryBlue256 {
    FILTERWERK_LANES256 void operator()(__m256i& r, __m256i& g, __m256i& b) const
    {
        using namespace lanes256;
        b = quotient<100, 22, 23715>(_mm256_add_epi16(_mm256_add_epi16(times(r, 2), times(g, 26)), times(b, 65)));
    }
};

// grade_lanes_row's chain with AVX2, in the same six steps over pieces of
// pairs of blocks of 16 pixels (PairedLookups256.h, whose look-ups serve
// both blocks of a pair at once): the arithmetic stages the 256-bit forms of
// the AVX-512 ones (TwoClassLanes256.h, HsvRecolourLanes256.h,
// SeafoamSettleLanes256.h; the saturations computed). Pixels in the
// engine's order (Alpha 0) or the caller's (3).
template <bool Settled, int Alpha, class Blue256>
FILTERWERK_AVX2 void grade_lanes256_row(const uint8_t* in, uint8_t* out, int32_t n, const GradeLaneStages& stages,
                                        Blue256 blue_of)
{
    using namespace lanes256;
    const SharedGrade& grade = stages.grade;
    avx2::Table first[3], mixed[3], recolour[3], settle[3];
    first[0] = first[1] = avx2::load_table(grade.master);
    first[2] = avx2::load_table(grade.blue);
    for (int c = 0; c < 3; ++c) {
        mixed[c] = avx2::load_table(grade.mixed[c].data());
        recolour[c] = avx2::load_table(grade.recolour[c].data());
        if constexpr (Settled) {
            settle[c] = avx2::load_table(stages.settle[c]);
        }
    }
    auto each = [](Lanes& a, Lanes& b, auto stage) FILTERWERK_AVX2 {
        stage(a.r, a.g, a.b);
        stage(b.r, b.g, b.b);
    };
    auto lifted = [&](Lanes& a, Lanes& b) FILTERWERK_AVX2 {
        through_pair(first, a, b);
        each(a, b, [](__m256i& r, __m256i& g, __m256i& bl) FILTERWERK_AVX2 { two_class_lanes<kLift>(r, g, bl); });
    };
    auto blued = [&](Lanes& a, Lanes& b) FILTERWERK_AVX2 {
        each(a, b, [&](__m256i& r, __m256i& g, __m256i& bl) FILTERWERK_AVX2 { blue_of(r, g, bl); });
        through_pair(mixed, a, b);
    };
    auto recoloured = [&](Lanes& a, Lanes& b) FILTERWERK_AVX2 {
        each(a, b, [](__m256i& r, __m256i& g, __m256i& bl) FILTERWERK_AVX2 { base_mix_lanes(r, g, bl); });
        through_pair(recolour, a, b);
    };
    auto second = [&](Lanes& a, Lanes& b) FILTERWERK_AVX2 {
        each(a, b, [](__m256i& r, __m256i& g, __m256i& bl) FILTERWERK_AVX2 { two_class_lanes<kSecond>(r, g, bl); });
        if constexpr (Settled) {
            through_pair(settle, a, b);
        }
    };
    auto settled = [&](Lanes& a, Lanes& b) FILTERWERK_AVX2 {
        if constexpr (Settled) {
            each(a, b, [](__m256i& r, __m256i& g, __m256i& bl) FILTERWERK_AVX2 { settle_lanes(r, g, bl); });
        }
    };
    change_paired_lanes<Alpha>(in, out, n, lifted, blued, recoloured, second, settled);
}

// The AVX2 chain on one row in the given order.
template <bool Settled, class Blue256>
void avx2_grade_row(const ImageView& in, const ImageView& out, const GradeLaneStages& stages, PixelOrder order)
{
    if (order == PixelOrder::caller) {
        grade_lanes256_row<Settled, 3>(in.data, out.data, out.width, stages, Blue256{});
    } else {
        grade_lanes256_row<Settled, 0>(in.data, out.data, out.width, stages, Blue256{});
    }
}

#pragma GCC diagnostic pop

// The fastest chain of a row build: the plain build keeps to the levels
// below x86-64-v4.
GradeChain chain_of(RowBuild build)
{
    GradeChainSets sets = grade_chain_sets();
    if (build == RowBuild::plain) {
        sets.x86_64_v4 = sets.vbmi = false;
    }
    return grade_chain(sets);
}

}  // namespace

GradeChainSets grade_chain_sets()
{
    return {isa_available(InstructionSet::avx2), isa_available(InstructionSet::x86_64_v4),
            isa_available(InstructionSet::avx512vbmi)};
}

GradeChain grade_chain(const GradeChainSets& sets)
{
    // Without VBMI the x86-64-v4 build runs the stages as passes over
    // pieces of a row, its tables looked up in memory, and took 1.2 to 1.3
    // times the AVX2 one-pass chain's time at 12 MP.
    if (sets.x86_64_v4 && sets.vbmi) {
        return GradeChain::lanes;
    }
    return sets.avx2 ? GradeChain::avx2 : GradeChain::plain;
}

GradeChain grade_chain_in_force() { return grade_chain(grade_chain_sets()); }

int32_t apply_seafoam(const ImageView* source, const ImageView* destination, int32_t fade, InterruptFlag interrupt)
{
    return apply_seafoam(source, destination, fade, interrupt, grade_chain_in_force());
}

int32_t apply_seafoam(const ImageView* source, const ImageView* destination, int32_t fade, InterruptFlag interrupt,
                      RowBuild build)
{
    return apply_seafoam(source, destination, fade, interrupt, chain_of(build));
}

int32_t apply_seafoam(const ImageView* source, const ImageView* destination, int32_t fade, InterruptFlag interrupt,
                      GradeChain chain)
{
    return apply_seafoam(source, destination, fade, interrupt, chain, PixelOrder::engine);
}

int32_t apply_seafoam(const ImageView* source, const ImageView* destination, int32_t fade, InterruptFlag interrupt,
                      GradeChain chain, PixelOrder order)
{
    if (fade_is_full(source, destination, fade)) {
        return OK;
    }
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    const SeafoamTables& t = seafoam_tables();
    const SharedGrade grade{t.s[1], t.s[2], mixed_curves(t.s[3], t.s[4], t.s[5]),
                            hsv_recolour_curves(t.s[9], t.s[10], t.s[11])};
    // The matrix's blue, (14 r + 156 g + 803 b) / 1000 (at most 248115):
    // n / 1000 = (n / 8) / 125 for n >= 0, the inner quotient a shift.
    auto blue_of = [](int32_t r, int32_t g, int32_t b) {
        return fixed_quotient<125, 22, 31015>((14 * r + 156 * g + 803 * b) >> 3);
    };
    // The curves, the darkening of each channel and the mix through the last
    // balance each take one channel's byte alone: one table each.
    const uint8_t* curves[3] = {t.s[7], t.s[6], t.s[8]};
    const uint8_t* balance[3] = {t.s[12], t.s[13], t.s[14]};
    const int32_t darken[3] = {51, 99, 103};
    uint8_t combined[3][256];
    for (int c = 0; c < 3; ++c) {
        for (int32_t i = 0; i < 256; ++i) {
            const int32_t v = curves[c][i];
            const uint8_t darker = clamp_byte((5 * v - (255 - v) * v * darken[c] / 65025) / 5);
            combined[c][i] = mixed_byte(balance[c][darker], darker, 102);
        }
    }
    const uint8_t* const settle_tables[3] = {combined[0], combined[1], combined[2]};
    const RowBuild build = chain == GradeChain::plain ? RowBuild::plain : RowBuild::wide;
    // Every stage takes a pixel alone: one pass over the rows, each row
    // through all the stages while it is in the cache.
    int32_t reached = 0;
    const bool done = checked_rows(destination->height, interrupt, [&](int32_t y) {
        const ImageView in = row_view(source, y), out = row_view(destination, y);
        reached = y + 1;
        if (chain == GradeChain::lanes) {
            grade_lanes_row<true>(in.data, out.data, out.width, {grade, settle_tables}, SeafoamWideBlue{});
        } else if (chain == GradeChain::avx2) {
            avx2_grade_row<true, SeafoamBlue256>(in, out, {grade, settle_tables}, order);
        } else {
            shared_grade_row(in, out, grade, build, blue_of, SeafoamWideBlue{});
            seafoam_settle_row(settle_tables, out.data, out.data, out.width, build);
        }
    });
    // A frame that leaves the destination unwritten gets the source's rows
    // where the call stopped.
    keep_source_rows(source, destination, reached, destination->height);
    return done ? fade_tail(source, destination, fade) : OK;
}

int32_t apply_vintage_ivory(const ImageView* source, const ImageView* destination, int32_t fade,
                            InterruptFlag interrupt)
{
    return apply_vintage_ivory(source, destination, fade, interrupt, grade_chain_in_force());
}

int32_t apply_vintage_ivory(const ImageView* source, const ImageView* destination, int32_t fade,
                            InterruptFlag interrupt, RowBuild build)
{
    return apply_vintage_ivory(source, destination, fade, interrupt, chain_of(build));
}

int32_t apply_vintage_ivory(const ImageView* source, const ImageView* destination, int32_t fade,
                            InterruptFlag interrupt, GradeChain chain)
{
    return apply_vintage_ivory(source, destination, fade, interrupt, chain, PixelOrder::engine);
}

int32_t apply_vintage_ivory(const ImageView* source, const ImageView* destination, int32_t fade,
                            InterruptFlag interrupt, GradeChain chain, PixelOrder order)
{
    if (fade_is_full(source, destination, fade)) {
        return OK;
    }
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    const IvoryTables& t = ivory_tables();
    const SharedGrade grade{t.v[1], t.v[2], mixed_curves(t.v[3], t.v[4], t.v[5]),
                            hsv_recolour_curves(t.v[6], t.v[7], t.v[8])};
    // The matrix's blue, (2 r + 26 g + 65 b) / 100: at most 23715.
    auto blue_of = [](int32_t r, int32_t g, int32_t b) { return quotient<100>(2 * r + 26 * g + 65 * b); };
    const RowBuild build = chain == GradeChain::plain ? RowBuild::plain : RowBuild::wide;
    // Every stage takes a pixel alone: one pass over the rows.
    int32_t reached = 0;
    const bool done = checked_rows(destination->height, interrupt, [&](int32_t y) {
        const ImageView in = row_view(source, y), out = row_view(destination, y);
        reached = y + 1;
        if (chain == GradeChain::lanes) {
            grade_lanes_row<false>(in.data, out.data, out.width, {grade, nullptr}, IvoryWideBlue{});
        } else if (chain == GradeChain::avx2) {
            avx2_grade_row<false, IvoryBlue256>(in, out, {grade, nullptr}, order);
        } else {
            shared_grade_row(in, out, grade, build, blue_of, IvoryWideBlue{});
        }
    });
    // A frame that leaves the destination unwritten gets the source's rows
    // where the call stopped.
    keep_source_rows(source, destination, reached, destination->height);
    return done ? fade_tail(source, destination, fade) : OK;
}

int32_t apply_warming_amber(const ImageView* source, const ImageView* destination, int32_t fade,
                            InterruptFlag interrupt)
{
    return apply_warming_amber(source, destination, fade, interrupt, best_row_build());
}

int32_t apply_warming_amber(const ImageView* source, const ImageView* destination, int32_t fade,
                            InterruptFlag interrupt, RowBuild build)
{
    return apply_warming_amber(source, destination, fade, interrupt, build, PixelOrder::engine);
}

int32_t apply_warming_amber(const ImageView* source, const ImageView* destination, int32_t fade,
                            InterruptFlag interrupt, RowBuild build, PixelOrder order)
{
    if (fade_is_full(source, destination, fade)) {
        return OK;
    }
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    const AmberTables& t = amber_tables();
    const ImageView* d = destination;
    // The first colour matrix with kept luma (kAmberWarm) and its tables; the
    // second matrix is amber_tone_row's.
    const uint8_t* const warm_tables[3] = {t.w[1], t.w[2], t.w[3]};
    // In the caller's order the warm row turns each source pixel as it
    // reads it and the tone row each toned pixel as it writes it: no pass
    // over the whole picture in memory besides the look's own.
    auto warmed_row = [&](const ImageView& in, const ImageView& out) {
        amber_warm_row(build, in.data, warm_tables, out.data, out.width, order);
    };
    // The mask's row (where the blur gave one) with the push, the levels'
    // tables and the tone row (the shift, the second matrix and the turn).
    const UnsharpForm mask = unsharp_form(3, 0.25f);
    const uint8_t* const levels[3] = {t.w[4], t.w[4], t.w[5]};
    // The rows toned so far, from the first; those after them keep the
    // source's where the call stops.
    int32_t toned = 0;
    // Apart from the source the fade mixes each toned row with its source
    // row while the row is in the cache (the same mix as fade_tail's, row by
    // row); in place the source row is gone once toned, so the fade follows
    // the whole picture.
    const bool fade_rows = fade > 0 && fade < 100 && !share_memory(source, destination);
    const uint8_t fade_by = fade_rows ? fade_weight(fade) : 0;
    auto toned_row = [&](int32_t y, const uint8_t* warm, const uint8_t* blurred) {
        amber_push_tone_row(build, warm, blurred, mask.factor, levels, destination->row(y), destination->width, order);
        if (fade_rows) {
            const ImageView out = row_view(destination, y), in = row_view(source, y);
            fade_mix(&out, fade_by, &in, &out);
        }
        toned = y + 1;
    };
    auto faded = [&] { return fade_rows ? OK : fade_tail(source, destination, fade); };
    auto stopped = [&] {
        keep_source_rows(source, destination, toned, destination->height);
        return OK;
    };
    // The unsharp mask (window 3, 3 passes) blurs by three passes of a 3 x 3
    // box with the edges repeated (TripleBox3Rows): fed the warmed rows one
    // at a time, it gives blurred row y once warmed row y + 3 has come, and
    // that row is sharpened and toned into the picture at once. So no stage
    // goes through a full-picture buffer: the warmed rows are kept only
    // until their blurred row comes. They are made kWarmedTogether at a time,
    // so that the source is read in long runs. In place too, as source row y
    // is read before any row from y on is written. The box blur blurs
    // nothing narrower or lower than its window: such a picture is toned
    // from the warmed rows, as the mask leaves them.
    constexpr int32_t kWarmedTogether = 32, kKeptWarmRows = kWarmedTogether + 3;
    const int32_t width = d->width, height = d->height;
    const PixelBuffer warmed = scratch_image(width, kKeptWarmRows, 4);
    if (warmed.empty()) {
        return ERR_NO_MEMORY;
    }
    auto warmed_of = [&](int32_t y) { return row_view(warmed.get(), y % kKeptWarmRows); };
    if (width < mask.window || height < mask.window) {
        for (int32_t y = 0; y < height; ++y) {
            if (y % kWarmedTogether == 0 && is_interrupted(interrupt)) {
                return stopped();
            }
            warmed_row(row_view(source, y), warmed_of(y));
            toned_row(y, warmed_of(y).data, nullptr);
        }
        return faded();
    }
    TripleBox3Rows blur(
        width, height, [&](int32_t y, const uint8_t* blurred) { toned_row(y, warmed_of(y).data, blurred); }, build);
    if (blur.empty()) {
        return ERR_NO_MEMORY;
    }
    for (int32_t y0 = 0; y0 < height; y0 += kWarmedTogether) {
        if (is_interrupted(interrupt)) {
            return stopped();
        }
        const int32_t y1 = std::min(height, y0 + kWarmedTogether);
        for (int32_t y = y0; y < y1; ++y) {
            warmed_row(row_view(source, y), warmed_of(y));
        }
        for (int32_t y = y0; y < y1; ++y) {
            blur.push(warmed_of(y).data);
        }
    }
    return faded();
}

namespace {

using GradeLook = int32_t (*)(const ImageView*, const ImageView*, int32_t, InterruptFlag, GradeChain, PixelOrder);

// The AVX2 chain works on the caller's arrays in their own order, which
// saves the usual frame's two conversions of the picture; the other forms
// run in the usual frame.
int32_t run_grade_look(StaticCall& call, FadeCore usual, GradeLook look)
{
    if (grade_chain_in_force() != GradeChain::avx2) {
        return run_fade_only(call, usual);
    }
    const int32_t fade = fade_param(call, 0);
    return run_in_either_order(call, [&](const ImageView* source, const ImageView* destination, const ImageView*,
                                         InterruptFlag interrupt, PixelOrder order) {
        return look(source, destination, fade, interrupt, GradeChain::avx2, order);
    });
}

}  // namespace

int32_t run_effect_Seafoam(StaticCall& call) { return run_grade_look(call, apply_seafoam, apply_seafoam); }
int32_t run_effect_vintage_ivory(StaticCall& call)
{
    return run_grade_look(call, apply_vintage_ivory, apply_vintage_ivory);
}
// Warming_Amber works on the caller's arrays in their own order, turning
// each row while it is in the cache.
int32_t run_effect_Warming_Amber(StaticCall& call)
{
    const int32_t fade = fade_param(call, 0);
    return run_in_either_order(call, [&](const ImageView* source, const ImageView* destination, const ImageView*,
                                         InterruptFlag interrupt, PixelOrder order) {
        return apply_warming_amber(source, destination, fade, interrupt, best_row_build(), order);
    });
}

}  // namespace Filterwerk
