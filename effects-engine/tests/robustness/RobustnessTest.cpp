// Every built static on random small pictures (1 x 1, single rows and
// columns, odd widths) with random parameters, extremes included: no crash,
// no write past the destination, and only documented result codes. ./test.sh
// runs this again under AddressSanitizer and UndefinedBehaviorSanitizer.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/src/SlotTable.h"
#include "support/StaticInvoker.h"

namespace Filterwerk {
namespace {

std::vector<const SlotEntry*> built_statics()
{
    std::vector<const SlotEntry*> built;
    for (const SlotEntry& entry : slot_table()) {
        if (entry.run != nullptr) {
            built.push_back(&entry);
        }
    }
    return built;
}

class RandomCalls : public ::testing::TestWithParam<const SlotEntry*> {};

TEST_P(RandomCalls, StayInsideTheirArraysAndReturnDocumentedCodes)
{
    const SlotEntry& entry = *GetParam();
    const std::set<int32_t> documented = {OK,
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
    const bool flag_result = std::string(entry.name) == "effect_redeye";
    std::mt19937 random(std::hash<std::string>{}(entry.name));
    const std::pair<int32_t, int32_t> sizes[] = {{1, 1}, {1, 7}, {7, 1}, {2, 2}, {3, 5}, {16, 9}, {31, 17}};
    constexpr size_t kCanary = 64;
    for (const auto& [width, height] : sizes) {
        for (int run = 0; run < 12; ++run) {
            Filterwerk::Test::CallPlan plan = Filterwerk::Test::random_plan(entry, width, height, random);
            const size_t length = plan.dst.size();
            plan.dst.resize(length + kCanary, 0xA5);
            plan.dst_length = static_cast<int64_t>(length);
            const int32_t result = Filterwerk::Test::invoke(entry, plan);
            SCOPED_TRACE(testing::Message() << entry.name << " " << width << "x" << height << " run " << run);
            if (flag_result) {
                EXPECT_TRUE(result == 0 || result == 1) << result;
            } else {
                EXPECT_TRUE(documented.count(result) == 1) << result;
            }
            for (size_t i = length; i < plan.dst.size(); ++i) {
                ASSERT_EQ(plan.dst[i], 0xA5) << "written past the destination at " << i - length;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Robustness, RandomCalls, ::testing::ValuesIn(built_statics()),
                         [](const ::testing::TestParamInfo<const SlotEntry*>& info) {
                             return std::string(info.param->name);
                         });

}  // namespace
}  // namespace Filterwerk
