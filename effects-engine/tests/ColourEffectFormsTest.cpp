// The colour effects and table looks replace divisions by exact integer
// forms; each is checked here over its whole input range.
#include <gtest/gtest.h>

#include <cstdint>

#include "effects-engine/src/TableLooks.h"
#include "effects-engine/src/Vignette.h"

namespace Filterwerk {
namespace {

TEST(ColourEffectForms, DividedBy255IsExactForEveryMixOfTwoBytes)
{
    for (uint32_t v = 0; v <= 255 * 255; ++v) {
        ASSERT_EQ(divided_by_255(v), v / 255) << v;
    }
}

TEST(ColourEffectForms, TenthIsExactForEveryLift)
{
    for (int32_t n = 0; n <= 2550; ++n) {
        ASSERT_EQ(tenth(n), n / 10) << n;
    }
}

}  // namespace
}  // namespace Filterwerk
