// The chain runs the row stages (LumaRows, the byte tables, GradedPixels,
// GrainedRow) one after another over pieces of 256 pixels held in the
// first-level cache. The one-loop build takes 32 pixels through all of them
// in registers, 16-bit lanes throughout (GradeLanes.h), with the table
// look-ups as VBMI byte permutes of lanes whose high bytes are zero: only
// the low byte's entry is kept. It gives the chain's integers stage by stage,
// and saves its stores and loads between the stages. The AVX2 build takes
// the same stages in three steps over pieces of pairs of blocks of 16
// pixels (PairedLookups256.h, each table looked up for both blocks at once).
#include "effects-engine/src/grade/GradedRow.h"

#include <algorithm>
#include <type_traits>

#include "effects-engine/primitives/ByteLookup.h"
#include "effects-engine/primitives/CallFrame.h"
#include "effects-engine/primitives/InstructionSet.h"
#include "effects-engine/primitives/VbmiLookup.h"
#include "effects-engine/src/colour/KeptLumaLanes256.h"
#include "effects-engine/src/grade/GradeLanes.h"
#include "effects-engine/src/grade/GradeLanes256.h"
#include "effects-engine/src/grade/GrainedRow.h"
#include "effects-engine/src/colour/LumaRows.h"
#include "effects-engine/src/lanes/PairedLookups256.h"
#include "effects-engine/src/lanes/RowBuild.h"
#include "effects-engine/src/lanes/WideRows.h"

namespace Filterwerk {

namespace {

template <int32_t Low, int32_t High>
void chained_row(const uint8_t* in, uint8_t* out, int32_t n, const GradeStages& stages, uint32_t start)
{
    const RowBuild build = best_row_build();
    uint8_t luma[kPieceWidth], toned[kPieceWidth], pixels[4 * kPieceWidth];
    by_pieces(n, [&](int32_t first, int32_t count) {
        const uint8_t* piece = in + 4 * first;
        if (stages.tone != nullptr) {
            luma_row(piece, luma, count, build);
            lookup_row1(luma, toned, count, stages.tone);
        }
        graded_pixels(piece, stages.tone != nullptr ? luma : nullptr, stages.tone != nullptr ? toned : nullptr,
                      stages.mix, pixels, count, build);
        lookup_row4(pixels, pixels, count, nullptr, stages.tables[0], stages.tables[1], stages.tables[2]);
        grained_row<Low, High>(pixels, out + 4 * first, count, start + static_cast<uint32_t>(first), build);
    });
}

#define FILTERWERK_GRADED_ROW __attribute__((target("arch=x86-64-v4,avx512vbmi")))

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

// table[v] of 16-bit lanes v of 0 .. 255.
FILTERWERK_GRADED_ROW inline __m512i looked_up(const vbmi::Table& table, __m512i v)
{
    return _mm512_and_si512(vbmi::lookup(table, v), _mm512_set1_epi16(0xFF));
}

template <bool Toned, bool Mixed, int32_t Low, int32_t High>
FILTERWERK_GRADED_ROW void fused_row(const uint8_t* in, uint8_t* out, int32_t n,
                                     const GradeStages& stages, uint32_t start)
{
    using namespace half_words;
    int32_t x = 0;
    if (n >= 32) {
        const vbmi::Table tone = vbmi::load_table(Toned ? stages.tone : stages.tables[0]);
        const vbmi::Table red_table = vbmi::load_table(stages.tables[0]);
        const vbmi::Table green_table = vbmi::load_table(stages.tables[1]);
        const vbmi::Table blue_table = vbmi::load_table(stages.tables[2]);
        grade_lanes::GrainLanes lanes(start);
        for (; x + 32 <= n; x += 32) {
            const __m512i a = _mm512_loadu_si512(in + 4 * x), b = _mm512_loadu_si512(in + 4 * x + 64);
            __m512i red = channel<kRed>(a, b), green = channel<kGreen>(a, b), blue = channel<kBlue>(a, b);
            if constexpr (Toned) {
                // packus keeps each 128-bit lane's four lumas of a, then of
                // b: channel's order.
                const __m512i y0 =
                    _mm512_packus_epi32(half_words::luma_of_pixel_words(a), half_words::luma_of_pixel_words(b));
                colour_at_luma_lanes(red, green, blue, y0, looked_up(tone, y0));
            }
            if constexpr (Mixed) {
                grade_lanes::mix_lanes(*stages.mix, red, green, blue);
            }
            red = looked_up(red_table, red);
            green = looked_up(green_table, green);
            blue = looked_up(blue_table, blue);
            grade_lanes::grain_lanes<Low, High>(lanes.next(), red, green, blue);
            store_pixels(out + 4 * x, a, b, red, green, blue);
        }
    }
    chained_row<Low, High>(in + 4 * x, out + 4 * x, n - x, stages, start + static_cast<uint32_t>(x));
}

// fused_row's stages with AVX2 on the whole steps of 32 pixels, the rest
// through the chain: the tone's luma, its look-up and the luminance
// replacement; the mix and the tables; the grain, whose index lanes step
// through the pairs in row order.
//
// Pixels in the engine's order (Alpha 0) or the caller's (3; each pixel's
// bytes reversed), whose last n % 32 go through the chain turned into the
// engine's order and back.
template <bool Toned, bool Mixed, int32_t Low, int32_t High, int Alpha>
FILTERWERK_AVX2 void avx2_fused_row(const uint8_t* in, uint8_t* out, int32_t n, const GradeStages& stages,
                                    uint32_t start)
{
    using namespace lanes256;
    const int32_t whole = n / 32 * 32;
    if (whole > 0) {
        const avx2::Table tone = avx2::load_table(Toned ? stages.tone : stages.tables[0]);
        const avx2::Table tables[3] = {avx2::load_table(stages.tables[0]), avx2::load_table(stages.tables[1]),
                                       avx2::load_table(stages.tables[2])};
        grade_lanes256::GrainLanes256 grain(start);
        auto toned = [&](Lanes& a, Lanes& b) FILTERWERK_AVX2 {
            if constexpr (Toned) {
                const __m256i luma_a = luma_of_pairs(channel_pairs(a.r, a.g, a.b));
                const __m256i luma_b = luma_of_pairs(channel_pairs(b.r, b.g, b.b));
                __m256i toned_a = luma_a, toned_b = luma_b;
                looked_up_pair(tone, toned_a, toned_b);
                colour_at_luma_lanes(a.r, a.g, a.b, luma_a, toned_a);
                colour_at_luma_lanes(b.r, b.g, b.b, luma_b, toned_b);
            }
        };
        auto mixed = [&](Lanes& a, Lanes& b) FILTERWERK_AVX2 {
            if constexpr (Mixed) {
                grade_lanes256::mix_lanes(*stages.mix, a.r, a.g, a.b);
                grade_lanes256::mix_lanes(*stages.mix, b.r, b.g, b.b);
            }
            through_pair(tables, a, b);
        };
        auto grained = [&](Lanes& a, Lanes& b) FILTERWERK_AVX2 {
            grade_lanes256::grain_lanes<Low, High>(grain.next(), a.r, a.g, a.b);
            grade_lanes256::grain_lanes<Low, High>(grain.next(), b.r, b.g, b.b);
        };
        change_paired_lanes<Alpha>(in, out, whole, toned, mixed, grained);
    }
    const uint32_t rest_start = start + static_cast<uint32_t>(whole);
    if constexpr (Alpha == 0) {
        chained_row<Low, High>(in + 4 * whole, out + 4 * whole, n - whole, stages, rest_start);
    } else if (whole < n) {
        uint8_t rest[4 * 32];
        const int32_t left = n - whole;
        reverse_pixel_bytes(array_view(in + 4 * whole, left, 1), array_view(rest, left, 1));
        chained_row<Low, High>(rest, rest, left, stages, rest_start);
        reverse_pixel_bytes(array_view(rest, left, 1), array_view(out + 4 * whole, left, 1));
    }
}

// Calls run(toned, mixed) with the stages' tone and mix steps as constants.
template <class Run>
void with_stage_steps(const GradeStages& stages, Run run)
{
    const std::true_type with;
    const std::false_type without;
    if (stages.tone != nullptr) {
        stages.mix != nullptr ? run(with, with) : run(with, without);
    } else {
        stages.mix != nullptr ? run(without, with) : run(without, without);
    }
}

#pragma GCC diagnostic pop

bool vbmi_grading_available()
{
    return best_row_build() == RowBuild::wide && byte_lookup_detail::fast_path_available();
}

}  // namespace

// The AVX2 build runs wherever VBMI does not, also beside AVX-512 without
// VBMI: there the chain's stages would each take a pass of their own.
bool fused_grading_available() { return vbmi_grading_available() || isa_available(InstructionSet::avx2); }

template <int32_t Low, int32_t High>
void graded_row(const uint8_t* in, uint8_t* out, int32_t n, const GradeStages& stages, uint32_t start, bool fused)
{
    if (!fused) {
        chained_row<Low, High>(in, out, n, stages, start);
        return;
    }
    const bool vbmi = vbmi_grading_available();
    with_stage_steps(stages, [&](auto toned, auto mixed) {
        if (vbmi) {
            fused_row<toned(), mixed(), Low, High>(in, out, n, stages, start);
        } else {
            avx2_fused_row<toned(), mixed(), Low, High, 0>(in, out, n, stages, start);
        }
    });
}

bool caller_order_grading_available() { return fused_grading_available() && !vbmi_grading_available(); }

template <int32_t Low, int32_t High>
void caller_graded_row(const uint8_t* in, uint8_t* out, int32_t n, const GradeStages& stages, uint32_t start)
{
    with_stage_steps(stages, [&](auto toned, auto mixed) {
        avx2_fused_row<toned(), mixed(), Low, High, 3>(in, out, n, stages, start);
    });
}

template void graded_row<225, 245>(const uint8_t*, uint8_t*, int32_t, const GradeStages&, uint32_t, bool);
template void graded_row<235, 255>(const uint8_t*, uint8_t*, int32_t, const GradeStages&, uint32_t, bool);
template void caller_graded_row<225, 245>(const uint8_t*, uint8_t*, int32_t, const GradeStages&, uint32_t);
template void caller_graded_row<235, 255>(const uint8_t*, uint8_t*, int32_t, const GradeStages&, uint32_t);

}  // namespace Filterwerk
