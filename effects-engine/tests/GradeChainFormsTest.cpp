// Seafoam's and vintage_ivory's chain forms against the plain passes: on
// widths that end inside a 32-pixel block, inside either block of a 64-pixel
// pair and inside a 256- or 512-pixel piece, with and without a fade, and
// run in place; and the 16-bit-lane look-ups and saturation the one-pass
// form uses, block by block and a pair of blocks at once, on every input;
// and the AVX2 form on pixels in the caller's byte order.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "effects-engine/primitives/InstructionSet.h"
#include "effects-engine/src/grade/GradeChainForms.h"
#include "effects-engine/src/lanes/LaneLookups.h"
#include "effects-engine/src/lanes/PairedLaneLookups.h"
#include "effects-engine/src/lanes/RowBuild.h"
#include "effects-engine/src/tone/ToneCurves.h"
#include "support/ReversedPixels.h"
#include "support/TestImages.h"

namespace Filterwerk {
namespace {

using Filterwerk::Test::random_bytes;
using Filterwerk::Test::reversed_pixels;
using Filterwerk::Test::TestImage;

std::vector<GradeChain> fast_forms()
{
    std::vector<GradeChain> forms;
    if (best_row_build() == RowBuild::wide) {
        forms.push_back(GradeChain::wide);
    }
    if (half_words::lane_lookups_available()) {
        forms.push_back(GradeChain::lanes);
    }
    if (isa_available(InstructionSet::avx2)) {
        forms.push_back(GradeChain::avx2);
    }
    return forms;
}

using Look = int32_t (*)(const ImageView*, const ImageView*, int32_t, InterruptFlag, GradeChain);

TEST(GradeChainForms, EveryFormGivesThePlainBytes)
{
    const std::vector<GradeChain> forms = fast_forms();
    if (forms.empty()) {
        GTEST_SKIP() << "only the plain form runs here";
    }
    const Look looks[] = {apply_seafoam, apply_vintage_ivory};
    uint32_t seed = 11;
    for (const Look look : looks) {
        for (const int32_t width : {1, 31, 32, 33, 100, 289, 545, 1087}) {
            TestImage source(width, 5, 4, seed++), plain(width, 5), fast(width, 5);
            const ImageView in = source.view(), plain_out = plain.view(), fast_out = fast.view();
            for (const GradeChain form : forms) {
                const auto form_number = static_cast<int>(form);
                for (const int32_t fade : {0, 37}) {
                    ASSERT_EQ(look(&in, &plain_out, fade, nullptr, GradeChain::plain), 0);
                    ASSERT_EQ(look(&in, &fast_out, fade, nullptr, form), 0);
                    EXPECT_EQ(plain.bytes, fast.bytes) << "form " << form_number << ", width " << width << ", fade "
                                                       << fade;
                    if (fade == 0) {
                        TestImage in_place = source;
                        const ImageView both = in_place.view();
                        ASSERT_EQ(look(&both, &both, 0, nullptr, form), 0);
                        EXPECT_EQ(in_place.bytes, plain.bytes) << "in place, form " << form_number << ", width "
                                                               << width;
                    }
                }
            }
        }
    }
}

// Seafoam and vintage_ivory pick their chain by the level: the one pass in
// 16-bit lanes only where VBMI looks the tables up in registers; AVX-512
// without VBMI takes the AVX2 pass, which is faster there than the
// x86-64-v4 build of the separate passes.
TEST(GradeChainForms, EachLevelPicksItsFastestChain)
{
    struct Case {
        IsaCap cap;
        GradeChainSets sets;  // what a processor that runs the level has under it
        GradeChain chain;
    };
    const Case cases[] = {
        {IsaCap::plain, {false, false, false}, GradeChain::plain},
        {IsaCap::avx2, {true, false, false}, GradeChain::avx2},
        {IsaCap::avx512_novbmi, {true, true, false}, GradeChain::avx2},
        {IsaCap::avx512, {true, true, true}, GradeChain::lanes},
    };
    const IsaCap before = isa_cap();
    for (const Case& c : cases) {
        SCOPED_TRACE(isa_cap_name(c.cap));
        EXPECT_EQ(static_cast<int>(grade_chain(c.sets)), static_cast<int>(c.chain));
        // Where this processor runs the level, the sets in force are the
        // level's and the looks' calls take the table's chain.
        if (isa_cap_runs_here(c.cap)) {
            set_isa_cap(c.cap);
            const GradeChainSets here = grade_chain_sets();
            EXPECT_EQ(here.avx2, c.sets.avx2);
            EXPECT_EQ(here.x86_64_v4, c.sets.x86_64_v4);
            EXPECT_EQ(here.vbmi, c.sets.vbmi);
            EXPECT_EQ(static_cast<int>(grade_chain_in_force()), static_cast<int>(c.chain));
        }
    }
    set_isa_cap(before);
}

using OrderedLook = int32_t (*)(const ImageView*, const ImageView*, int32_t, InterruptFlag, GradeChain, PixelOrder);

TEST(GradeChainForms, Avx2FormInTheCallersOrderGivesThePlainBytes)
{
    if (!isa_available(InstructionSet::avx2)) {
        GTEST_SKIP() << "no AVX2";
    }
    const OrderedLook looks[] = {apply_seafoam, apply_vintage_ivory};
    uint32_t seed = 41;
    for (const OrderedLook look : looks) {
        for (const int32_t width : {1, 17, 32, 33, 289}) {
            for (const int32_t fade : {0, 37}) {
                TestImage source(width, 3, 4, seed++), plain(width, 3), caller(width, 3);
                const ImageView in = source.view(), plain_out = plain.view();
                ASSERT_EQ(look(&in, &plain_out, fade, nullptr, GradeChain::plain, PixelOrder::engine), 0);
                TestImage reversed = source;
                reversed.bytes = reversed_pixels(source.bytes);
                const ImageView reversed_in = reversed.view(), caller_out = caller.view();
                ASSERT_EQ(look(&reversed_in, &caller_out, fade, nullptr, GradeChain::avx2, PixelOrder::caller), 0);
                EXPECT_EQ(reversed_pixels(caller.bytes), plain.bytes) << "width " << width << ", fade " << fade;
                if (fade == 0) {
                    ASSERT_EQ(look(&reversed_in, &reversed_in, 0, nullptr, GradeChain::avx2, PixelOrder::caller), 0);
                    EXPECT_EQ(reversed_pixels(reversed.bytes), plain.bytes) << "in place, width " << width;
                }
            }
        }
    }
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

// table[v] and hsv_saturation(max, min) of 32 values a step, through the
// lanes, and of 64 a step through the paired forms (n a multiple of 64).
struct LaneResults {
    std::vector<uint16_t> looked, saturations, paired_looked, paired_saturations;
};
FILTERWERK_LANE_LOOKUPS void lanes_of(const uint8_t* table, const uint16_t* v, const uint16_t* max,
                                      const uint16_t* min, LaneResults& out, int32_t n)
{
    const vbmi::Table t = vbmi::load_table(table);
    const half_words::SaturationTables s = half_words::saturation_tables();
    for (int32_t i = 0; i < n; i += 32) {
        const __m512i u = _mm512_loadu_si512(max + i), w = _mm512_loadu_si512(min + i);
        _mm512_storeu_si512(out.looked.data() + i, half_words::looked_up(t, _mm512_loadu_si512(v + i)));
        _mm512_storeu_si512(out.saturations.data() + i, half_words::saturation(s, u, w));
    }
    for (int32_t i = 0; i < n; i += 64) {
        __m512i a = _mm512_loadu_si512(v + i), b = _mm512_loadu_si512(v + i + 32), s_a, s_b;
        half_words::looked_up_pair(t, a, b);
        half_words::saturation_pair(s, _mm512_loadu_si512(max + i), _mm512_loadu_si512(min + i),
                                    _mm512_loadu_si512(max + i + 32), _mm512_loadu_si512(min + i + 32), s_a, s_b);
        _mm512_storeu_si512(out.paired_looked.data() + i, a);
        _mm512_storeu_si512(out.paired_looked.data() + i + 32, b);
        _mm512_storeu_si512(out.paired_saturations.data() + i, s_a);
        _mm512_storeu_si512(out.paired_saturations.data() + i + 32, s_b);
    }
}

#pragma GCC diagnostic pop

TEST(GradeChainForms, LaneLookUpsAndSaturationOnEveryInput)
{
    if (!half_words::lane_lookups_available()) {
        GTEST_SKIP() << "no AVX-512 VBMI";
    }
    // Every (max, min) with min <= max; the look-ups' inputs cycle through
    // every byte.
    std::vector<uint16_t> v, max, min;
    for (int32_t u = 0; u < 256; ++u) {
        for (int32_t w = 0; w <= u; ++w) {
            v.push_back(static_cast<uint16_t>((u * 7 + w) % 256));
            max.push_back(static_cast<uint16_t>(u));
            min.push_back(static_cast<uint16_t>(w));
        }
    }
    while (v.size() % 64 != 0) {
        v.push_back(0), max.push_back(0), min.push_back(0);
    }
    const std::vector<uint8_t> table = random_bytes(256, 3);
    const auto n = static_cast<int32_t>(v.size());
    LaneResults results{std::vector<uint16_t>(v.size()), std::vector<uint16_t>(v.size()),
                        std::vector<uint16_t>(v.size()), std::vector<uint16_t>(v.size())};
    lanes_of(table.data(), v.data(), max.data(), min.data(), results, n);
    int32_t mismatches = 0;
    for (int32_t i = 0; i < n; ++i) {
        const uint16_t saturation = hsv_saturation(max[i], min[i]);
        mismatches += results.looked[i] != table[v[i]];
        mismatches += results.paired_looked[i] != table[v[i]];
        mismatches += results.saturations[i] != saturation;
        mismatches += results.paired_saturations[i] != saturation;
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace Filterwerk
