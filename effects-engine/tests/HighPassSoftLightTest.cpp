// Both forms of the soft light of a picture and its high pass against the
// formula, for every pair of a byte and its blurred byte, in rows of odd
// widths (the vector form's tails) and in place over either input.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "effects-engine/src/blur/HighPassSoftLight.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "support/TestImages.h"

namespace Filterwerk {
namespace {

TEST(HighPassSoftLight, BothFormsAreTheFormulaForEveryPair)
{
    // Pair i = (v, blurred) = (i / 256, i % 256) in colour byte i % 3 of
    // pixel i / 3; alpha random.
    const int32_t pixels = (65536 + 2) / 3;
    std::vector<uint8_t> in = Filterwerk::Test::random_bytes(4 * static_cast<size_t>(pixels), 11), blurred(in.size());
    for (int32_t i = 0; i < 3 * pixels; ++i) {
        const size_t at = 4 * static_cast<size_t>(i / 3) + kRed + i % 3;
        in[at] = static_cast<uint8_t>((i >> 8) & 255);
        blurred[at] = static_cast<uint8_t>(i & 255);
    }
    std::vector<uint8_t> soft(in.size()), detail(in.size());
    for (size_t p = 0; p < in.size(); p += 4) {
        soft[p + kAlpha] = 255;
        detail[p + kAlpha] = in[p + kAlpha];
        for (int c = kRed; c <= kBlue; ++c) {
            const int32_t v = in[p + c];
            const int32_t h = clamp_byte(v - blurred[p + c] + 128);
            const int32_t t = (255 - 2 * h) * (255 - v) * v / 65025;
            soft[p + c] = clamp_byte(v - t);
            detail[p + c] = clamp_byte((2 * v - t) / 2);
        }
    }
    using Row = void (*)(const uint8_t*, const uint8_t*, uint8_t*, int32_t, bool);
    const struct {
        Row row;
        const std::vector<uint8_t>& expected;
        const char* name;
    } forms[] = {{high_pass_soft_light_row, soft, "soft light"}, {high_pass_detail_row, detail, "detail"}};
    for (const auto& form : forms) {
        for (const bool vector : {true, false}) {
            // Rows of 1, 15, 17, 31 and 4099 pixels in turn, the last one
            // short; each written into a row of its own, over the picture
            // and over the blur.
            std::vector<uint8_t> apart(in.size()), over_in = in, over_blurred = blurred;
            const int32_t widths[] = {1, 15, 17, 31, 4099};
            for (int32_t x = 0, k = 0; x < pixels; x += widths[k % 5], ++k) {
                const int32_t n = std::min(widths[k % 5], pixels - x);
                const size_t at = 4 * static_cast<size_t>(x);
                form.row(in.data() + at, blurred.data() + at, apart.data() + at, n, vector);
                form.row(over_in.data() + at, blurred.data() + at, over_in.data() + at, n, vector);
                form.row(in.data() + at, over_blurred.data() + at, over_blurred.data() + at, n, vector);
            }
            EXPECT_EQ(apart, form.expected) << form.name << " " << vector;
            EXPECT_EQ(over_in, form.expected) << form.name << " " << vector;
            EXPECT_EQ(over_blurred, form.expected) << form.name << " " << vector;
        }
    }
}

}  // namespace
}  // namespace Filterwerk
