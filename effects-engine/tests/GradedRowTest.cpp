// The grading looks' one-loop row (AVX-512 VBMI, or AVX2) against the chain
// of row stages it replaces (each tested against its formula elsewhere), on
// odd widths, for every combination of stages, both grain ranges, in
// place, and with AVX2 in the caller's byte order.
#include "effects-engine/src/grade/GradedRow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "effects-engine/primitives/InstructionSet.h"
#include "support/TestImages.h"

namespace Filterwerk {
namespace {

using Test::TestImage;

std::vector<uint8_t> reversed_pixels(std::vector<uint8_t> bytes)
{
    for (size_t p = 0; p + 4 <= bytes.size(); p += 4) {
        std::reverse(bytes.begin() + static_cast<std::ptrdiff_t>(p), bytes.begin() + static_cast<std::ptrdiff_t>(p + 4));
    }
    return bytes;
}

template <int32_t Low, int32_t High>
void expect_same_rows(const GradeStages& stages, const char* what)
{
    for (const int32_t w : {1, 31, 32, 33, 97, 300, 513}) {
        const TestImage image(w, 1, 4, 11u + static_cast<uint32_t>(w));
        std::vector<uint8_t> chained(image.bytes.size() + 4, 5), fused = chained, in_place = image.bytes;
        const uint32_t start = 99u + static_cast<uint32_t>(w);
        graded_row<Low, High>(image.bytes.data(), chained.data(), w, stages, start, false);
        graded_row<Low, High>(image.bytes.data(), fused.data(), w, stages, start, fused_grading_available());
        graded_row<Low, High>(in_place.data(), in_place.data(), w, stages, start, fused_grading_available());
        EXPECT_EQ(fused, chained) << what << " " << w;
        EXPECT_EQ(in_place, std::vector<uint8_t>(chained.begin(), chained.end() - 4)) << what << " in place " << w;
        // A row in two pieces, as bands and pieces of rows cut it: each
        // from its own first index gives the whole row's bytes.
        const int32_t cut = std::min(w, 37);
        std::vector<uint8_t> pieces(chained.size(), 5);
        graded_row<Low, High>(image.bytes.data(), pieces.data(), cut, stages, start, fused_grading_available());
        graded_row<Low, High>(image.bytes.data() + 4 * cut, pieces.data() + 4 * cut, w - cut, stages,
                              start + static_cast<uint32_t>(cut), fused_grading_available());
        EXPECT_EQ(pieces, chained) << what << " in two pieces " << w;
        if (caller_order_grading_available()) {
            // The caller's order: each pixel's bytes reversed, in and out.
            std::vector<uint8_t> caller = reversed_pixels(image.bytes);
            caller_graded_row<Low, High>(caller.data(), caller.data(), w, stages, start);
            EXPECT_EQ(reversed_pixels(caller), std::vector<uint8_t>(chained.begin(), chained.end() - 4))
                << what << " caller's order " << w;
        }
    }
}

TEST(GradedRow, OneLoopEqualsTheChainOfStages)
{
    if (!fused_grading_available()) {
        GTEST_SKIP() << "neither AVX-512 VBMI nor AVX2 here: only the chain runs";
    }
    const TestImage tables(256, 4, 1, 3);
    const ChannelMix mix = {{{211, 39, 5}, {20, 230, 5}, {20, 39, 196}}};
    GradeStages stages;
    for (int c = 0; c < 3; ++c) {
        stages.tables[c] = tables.bytes.data() + 256 * (c + 1);
    }
    for (const bool toned : {false, true}) {
        for (const bool mixed : {false, true}) {
            stages.tone = toned ? tables.bytes.data() : nullptr;
            stages.mix = mixed ? &mix : nullptr;
            const char* what = toned ? (mixed ? "toned, mixed" : "toned") : (mixed ? "mixed" : "tables and grain");
            expect_same_rows<225, 245>(stages, what);
            expect_same_rows<235, 255>(stages, what);
        }
    }
}

// Every level with AVX2 has a one-loop build, AVX-512 without VBMI too
// (there the AVX2 one: the VBMI one needs the byte permutes); the caller's
// order goes with the AVX2 build alone.
TEST(GradedRow, EveryLevelWithAvx2HasAOneLoopBuild)
{
    const IsaCap before = isa_cap();
    for (const IsaCap cap : kIsaCaps) {
        SCOPED_TRACE(isa_cap_name(cap));
        set_isa_cap(cap);
        const bool avx2 = isa_available(InstructionSet::avx2);
        const bool vbmi = isa_available(InstructionSet::avx512vbmi) && isa_available(InstructionSet::x86_64_v4);
        EXPECT_EQ(fused_grading_available(), avx2 || vbmi);
        EXPECT_EQ(caller_order_grading_available(), avx2 && !vbmi);
    }
    set_isa_cap(before);
}

}  // namespace
}  // namespace Filterwerk
