// One table of checks over every built static, driven by the slot table's
// columns: the parameter list matches the interface method, bad arrays are
// refused without a write, fade 100 gives back the source, an interrupted
// instance stops (or, where the flag does not reach the core, runs to the
// end), and two runs are equal except for the statics that are random by
// design.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/src/statics/EffectsWrapperStatics.h"
#include "effects-engine/src/statics/SlotTable.h"
#include "support/StaticInvoker.h"

namespace Filterwerk {
namespace {

using Filterwerk::Test::CallPlan;
using Filterwerk::Test::default_plan;
using Filterwerk::Test::invoke;

std::vector<const SlotEntry*> built_statics(bool fading_only = false)
{
    std::vector<const SlotEntry*> built;
    for (const SlotEntry& entry : slot_table()) {
        if (entry.run != nullptr && (!fading_only || entry.fade == Fade::Yes)) {
            built.push_back(&entry);
        }
    }
    return built;
}

class EveryStatic : public ::testing::TestWithParam<const SlotEntry*> {
protected:
    const SlotEntry& entry() const { return *GetParam(); }
    // An odd width, so that vector loops run their tails as well.
    CallPlan plan(uint32_t seed = 5) const { return default_plan(entry(), 17, 11, seed); }
    bool is_resize() const { return std::string(entry().name).starts_with("resizeImage_8888"); }
    // The statics whose destination has a size of its own: the resampler's
    // and the tone mapper's working plane.
    bool sizes_its_destination() const
    {
        return is_resize() || std::string(entry().name) == "effect_fattal_luminance";
    }
};

TEST(SlotTable, ListsAllStaticsInInterfaceOrder)
{
    ASSERT_EQ(slot_table().size(), static_cast<size_t>(kStaticCount));
    for (int32_t i = 0; i < kStaticCount; ++i) {
        EXPECT_EQ(slot_table()[i].index, i);
        if (slot_table()[i].flag != Flag::Table) {
            EXPECT_EQ(Filterwerk::Test::expected_kinds(slot_table()[i]), slot_table()[i].kinds()) << slot_table()[i].name;
        }
    }
}

TEST(SlotTable, StaticsNotBuiltReturnTheirCodeAndWriteNothing)
{
    for (const SlotEntry& entry : slot_table()) {
        if (entry.run != nullptr || entry.flag == Flag::Table) {
            continue;
        }
        CallPlan p = default_plan(entry, 9, 7, 3);
        const std::vector<uint8_t> before = p.dst;
        EXPECT_EQ(invoke(entry, p), ERR_NOT_BUILT) << entry.name;
        EXPECT_EQ(p.dst, before) << entry.name;
    }
}

TEST_P(EveryStatic, RefusesNullEmptyAndShortArraysWithoutWriting)
{
    struct Bad {
        const char* what;
        void (*spoil)(CallPlan&, size_t array);
        int32_t code;
    };
    const Bad bads[] = {
        {"null", [](CallPlan& p, size_t a) { a == 0 ? void(p.null_src = true) : a == 1 ? void(p.null_dst = true) : void(p.null_arrays[a - 2] = true); }, ERR_NULL_REFERENCE},
        {"empty", [](CallPlan& p, size_t a) { a == 0 ? void(p.src_length = 0) : a == 1 ? void(p.dst_length = 0) : void(p.array_lengths[a - 2] = 0); }, ERR_OUT_OF_BOUNDS},
        {"short", [](CallPlan& p, size_t a) { a == 0 ? void(p.src_length = p.src.size() - 1) : a == 1 ? void(p.dst_length = p.dst.size() - 1) : void(p.array_lengths[a - 2] = p.arrays[a - 2].size() - 1); }, ERR_ARRAY_TOO_SHORT},
    };
    const size_t arrays = 2 + plan().arrays.size();
    for (const Bad& bad : bads) {
        for (size_t a = 0; a < arrays; ++a) {
            CallPlan p = plan();
            const bool colors = a >= 2 && p.arrays[a - 2].size() == 8;
            bad.spoil(p, a);
            const std::vector<uint8_t> before = p.dst;
            int32_t expected = bad.code;
            if (colors) {
                // The colors array is the core's to check: null and shorter than
                // 8 entries are the two refusals.
                expected = bad.code == ERR_ARRAY_TOO_SHORT ? ERR_OUT_OF_BOUNDS : bad.code;
            }
            EXPECT_EQ(invoke(entry(), p), expected) << bad.what << " array " << a;
            if (!colors) {
                EXPECT_EQ(p.dst, before) << bad.what << " array " << a;
            }
        }
    }
    if (!sizes_its_destination() && Filterwerk::Test::has_common_six(entry())) {
        CallPlan p = plan();
        p.dst_width = p.width - 1;
        p.dst_length = p.dst_width * p.height * 4;
        const std::vector<uint8_t> before = p.dst;
        EXPECT_EQ(invoke(entry(), p), ERR_SIZE_MISMATCH);
        EXPECT_EQ(p.dst, before);
    }
    CallPlan huge = plan();
    huge.width = 1 << 15;
    huge.height = 1 << 15;
    const std::vector<uint8_t> before = huge.dst;
    // The red-eye static reports the failed allocation as its flag.
    const bool flag = std::string(entry().name) == "effect_redeye";
    EXPECT_EQ(invoke(entry(), huge), flag ? 1 : ERR_NO_MEMORY);
    EXPECT_EQ(huge.dst, before);
}

class EveryFadingStatic : public EveryStatic {};

TEST_P(EveryFadingStatic, FadeHundredReturnsTheSource)
{
    CallPlan p = plan();
    Filterwerk::Test::set_value(entry(), p, "fade", 100);
    EXPECT_EQ(invoke(entry(), p), OK);
    EXPECT_EQ(p.dst, p.src);
}

TEST_P(EveryStatic, InterruptedInstanceStopsOnlyWhereTheFlagReachesTheCore)
{
    IEffectsWrapperStatics& statics = effects_wrapper_statics();
    const int32_t id = Filterwerk::Test::interrupted_instance();
    ASSERT_GE(id, 0);
    CallPlan interrupted = plan();
    Filterwerk::Test::set_instance(entry(), interrupted, id);
    CallPlan normal = plan();
    const int32_t result = invoke(entry(), interrupted);
    EXPECT_TRUE(statics.isInterrupted(id));
    if (entry().flag == Flag::Core) {
        EXPECT_EQ(result, OK);
    } else {
        EXPECT_EQ(result, invoke(entry(), normal));
        if (entry().output == Output::Deterministic) {
            EXPECT_EQ(interrupted.dst, normal.dst);
        }
    }
    statics.releaseEffectInstanceIdentifier(id);
}

TEST_P(EveryStatic, TwoRunsAreEqualUnlessRandomByDesign)
{
    // No static is random today: grain, motion-blur noise and strokes come from seeded generators of the engine, so a preview matches the saved result.
    // Both runs must succeed: a static that always fails would leave two
    // equal copies of the source.
    CallPlan first = plan(), second = plan();
    ASSERT_EQ(invoke(entry(), first), OK);
    ASSERT_EQ(invoke(entry(), second), OK);
    if (entry().output == Output::Deterministic) {
        EXPECT_EQ(first.dst, second.dst);
    } else {
        EXPECT_NE(first.dst, second.dst);
    }
}

std::string static_name(const ::testing::TestParamInfo<const SlotEntry*>& info) { return info.param->name; }

INSTANTIATE_TEST_SUITE_P(SlotTable, EveryStatic, ::testing::ValuesIn(built_statics()), static_name);
INSTANTIATE_TEST_SUITE_P(SlotTable, EveryFadingStatic, ::testing::ValuesIn(built_statics(true)), static_name);

}  // namespace
}  // namespace Filterwerk
