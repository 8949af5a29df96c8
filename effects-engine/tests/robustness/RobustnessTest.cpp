// Every built static on random small pictures (1 x 1, single rows and
// columns, odd widths) with random parameters, extremes included (NaN,
// infinities, denormals and the float limits in every float parameter): no
// crash, no write past the destination, and only documented result codes.
// ./test.sh runs this again under AddressSanitizer and
// UndefinedBehaviorSanitizer.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/src/statics/SlotTable.h"
#include "support/StaticInvoker.h"

namespace Filterwerk {
namespace {

std::vector<const SlotEntry*> built_statics(bool with_floats_only = false)
{
    std::vector<const SlotEntry*> built;
    for (const SlotEntry& entry : slot_table()) {
        if (entry.run != nullptr && (!with_floats_only || !Filterwerk::Test::float_params(entry).empty())) {
            built.push_back(&entry);
        }
    }
    return built;
}

std::string static_name(const ::testing::TestParamInfo<const SlotEntry*>& info) { return info.param->name; }

class RandomCalls : public ::testing::TestWithParam<const SlotEntry*> {};

constexpr size_t kCanary = 64;

// Runs the plan with a canary behind the destination and checks the result
// code and the canary.
void run_guarded(const SlotEntry& entry, Filterwerk::Test::CallPlan& plan)
{
    static const std::set<int32_t> documented = {OK,
                                          ERR_NO_MEMORY,
                                          ERR_ROI_OVERFLOW,
                                          ERR_DST_TOO_SMALL,
                                          ERR_ROI_X_OUTSIDE,
                                          ERR_ROI_Y_OUTSIDE,
                                          ERR_NULL_IMAGE,
                                          ERR_BAD_IMAGE,
                                          ERR_SIZE_MISMATCH,
                                          ERR_ARRAY_TOO_SHORT,
                                          ERR_NULL_REFERENCE,
                                                 ERR_OUT_OF_BOUNDS};
    const size_t length = plan.dst.size();
    plan.dst.resize(length + kCanary, 0xA5);
    plan.dst_length = static_cast<int64_t>(length);
    const int32_t result = Filterwerk::Test::invoke(entry, plan);
    if (std::string(entry.name) == "effect_redeye") {
        EXPECT_TRUE(result == 0 || result == 1) << result;
    } else {
        EXPECT_TRUE(documented.count(result) == 1) << result;
    }
    for (size_t i = length; i < plan.dst.size(); ++i) {
        ASSERT_EQ(plan.dst[i], 0xA5) << "written past the destination at " << i - length;
    }
}

const std::pair<int32_t, int32_t> kSizes[] = {{1, 1}, {1, 7}, {7, 1}, {2, 2}, {3, 5}, {16, 9}, {31, 17}};

TEST_P(RandomCalls, StayInsideTheirArraysAndReturnDocumentedCodes)
{
    const SlotEntry& entry = *GetParam();
    std::mt19937 random(std::hash<std::string>{}(entry.name));
    for (const auto& [width, height] : kSizes) {
        for (int run = 0; run < 12; ++run) {
            Filterwerk::Test::CallPlan plan = Filterwerk::Test::random_plan(entry, width, height, random);
            Filterwerk::Test::draw_edge_floats(entry, plan, random);
            SCOPED_TRACE(testing::Message() << entry.name << " " << width << "x" << height << " run " << run);
            run_guarded(entry, plan);
        }
    }
}

// Each edge value in each float parameter alone, the others at their
// defaults, and in all of them at once: the random draws above need not
// meet every pairing.
class EdgeFloats : public ::testing::TestWithParam<const SlotEntry*> {};

TEST_P(EdgeFloats, StayInsideTheirArraysAndReturnDocumentedCodes)
{
    const SlotEntry& entry = *GetParam();
    const std::vector<size_t> floats = Filterwerk::Test::float_params(entry);
    const std::pair<int32_t, int32_t> sizes[] = {{1, 1}, {5, 3}, {33, 32}};
    for (const auto& [width, height] : sizes) {
        for (const float edge : Filterwerk::Test::edge_floats()) {
            for (size_t k = 0; k <= floats.size(); ++k) {
                Filterwerk::Test::CallPlan plan = Filterwerk::Test::default_plan(entry, width, height, 4);
                for (size_t f = 0; f < floats.size(); ++f) {
                    if (k == floats.size() || k == f) {
                        plan.values[floats[f]] = edge;
                    }
                }
                SCOPED_TRACE(testing::Message() << entry.name << " " << width << "x" << height << " value " << edge
                                                << (k == floats.size() ? " in every float" : " in float #") << k);
                run_guarded(entry, plan);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Robustness, RandomCalls, ::testing::ValuesIn(built_statics()), static_name);
INSTANTIATE_TEST_SUITE_P(Robustness, EdgeFloats, ::testing::ValuesIn(built_statics(true)), static_name);

}  // namespace
}  // namespace Filterwerk
