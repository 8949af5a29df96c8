// The unsharp mask against its formula on odd widths, for amounts in the
// 16-bit lanes (|d| <= 128) and beyond them, into another image and in place.
#include <gtest/gtest.h>

#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/src/SharedFilters.h"
#include "support/TestImages.h"

namespace Filterwerk {
namespace {

using Filterwerk::Test::TestImage;

TEST(UnsharpMask, EveryAmountGivesTheFormulaOverThreeBoxPasses)
{
    for (const int32_t w : {5, 17, 37}) {
        for (const float amount : {0.09f, 0.25f, -0.2f, 0.26f, 0.3f, -1.5f, 4.0f}) {
            TestImage image(w, 7, 4, 17 + w), blurred(w, 7), out(w, 7);
            ImageView in = image.view(), b = blurred.view(), o = out.view();
            ASSERT_EQ(box_blur(&in, &b, 0, 0, 5, 5, nullptr, 0, 3, nullptr), OK);
            const auto d = static_cast<int32_t>(2.0f * amount * 255.0f);
            std::vector<uint8_t> expected = image.bytes;
            for (size_t i = 0; i < expected.size(); ++i) {
                if (i % 4 != kAlpha) {
                    const int32_t v = image.bytes[i];
                    expected[i] = clamp_byte(v + (v - blurred.bytes[i]) * d / 255);
                }
            }
            out.bytes.assign(out.bytes.size(), 0);
            for (size_t i = kAlpha; i < out.bytes.size(); i += 4) {
                out.bytes[i] = image.bytes[i];
            }
            unsharp_mask(&in, &o, 5, amount, nullptr);
            ASSERT_EQ(out.bytes, expected) << w << " " << amount;
            unsharp_mask(&in, &in, 5, amount, nullptr);
            ASSERT_EQ(image.bytes, expected) << "in place " << w << " " << amount;
        }
    }
}

}  // namespace
}  // namespace Filterwerk
