// The unsharp mask against its formula on odd widths, for amounts in the
// 16-bit lanes (|d| <= 128) and beyond them, into another image and in place;
// and both forms of its row on every pair of bytes.
#include <gtest/gtest.h>

#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "effects-engine/src/blur/UnsharpRow.h"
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

TEST(UnsharpMask, BothRowFormsGiveTheFormulaOnEveryPairOfBytes)
{
    // Every (input, blurred) pair once in a colour byte: 21846 pixels, a
    // vector body and a tail; the alpha bytes must come through untouched.
    const int32_t n = (65536 + 2) / 3;
    std::vector<uint8_t> in(4 * static_cast<size_t>(n)), blurred(in.size());
    for (int32_t pair = 0; pair < 3 * n; ++pair) {
        const size_t i = 4 * static_cast<size_t>(pair / 3) + 1 + pair % 3;
        in[i] = static_cast<uint8_t>(pair % 65536 >> 8);
        blurred[i] = static_cast<uint8_t>(pair % 65536);
    }
    for (int32_t x = 0; x < n; ++x) {
        in[4 * x + kAlpha] = static_cast<uint8_t>(x * 37);
    }
    for (const int32_t d : {-128, -127, -45, -1, 0, 1, 45, 127, 128, 129, 300}) {
        std::vector<uint8_t> expected = in;
        for (size_t i = 0; i < in.size(); ++i) {
            if (i % 4 != kAlpha) {
                expected[i] = clamp_byte(in[i] + (in[i] - blurred[i]) * d / 255);
            }
        }
        for (const bool vector : {true, false}) {
            std::vector<uint8_t> out(in.size(), 0), over = in;
            for (int32_t x = 0; x < n; ++x) {
                out[4 * x + kAlpha] = in[4 * x + kAlpha];
            }
            unsharp_row(in.data(), blurred.data(), out.data(), n, d, vector);
            ASSERT_EQ(out, expected) << d << " " << vector;
            unsharp_row(over.data(), blurred.data(), over.data(), n, d, vector);
            ASSERT_EQ(over, expected) << "in place " << d << " " << vector;
        }
    }
}

}  // namespace
}  // namespace Filterwerk
