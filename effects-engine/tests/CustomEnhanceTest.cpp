// The enhance tool's one row pass (levels table, then the saturation matrix
// in 16-bit lanes where it fits them, then the fade) against the whole-picture
// steps it replaces, for factors inside and outside the lanes' range.
#include <gtest/gtest.h>

#include <limits>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/src/looks/AutoToneLooks.h"
#include "effects-engine/src/looks/LookSupport.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "support/TestImages.h"

namespace Filterwerk {
namespace {

using Test::TestImage;

TEST(CustomEnhance, RowPassEqualsLevelsThenSaturationThenFade)
{
    const float factors[] = {0.0f, 0.01f, 0.3f, 0.5f, 0.77f, 0.9999f, 1.0f, 1.0001f, 1.4f, -2.0f,
                             std::numeric_limits<float>::quiet_NaN()};
    for (const int32_t w : {1, 17, 33, 301}) {
        TestImage image(w, 7, 4, 3u + static_cast<uint32_t>(w));
        const ImageView source = image.view();
        for (const float factor : factors) {
            for (const int32_t fade : {0, 37}) {
                TestImage expected(w, 7), actual(w, 7);
                const ImageView e = expected.view(), a = actual.view();
                ASSERT_EQ(auto_levels(&source, &e, nullptr, 0.5f, nullptr), OK);
                ASSERT_EQ(saturation_matrix(&e, &e, factor), OK);
                ASSERT_EQ(fade_tail(&source, &e, fade), OK);
                ASSERT_EQ(apply_custom_enhance(&source, &a, 0.5f, factor, fade, nullptr), OK);
                EXPECT_EQ(actual.bytes, expected.bytes) << w << " " << factor << " " << fade;
            }
        }
    }
}

}  // namespace
}  // namespace Filterwerk
