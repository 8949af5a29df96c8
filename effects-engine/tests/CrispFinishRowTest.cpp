// crisp4's closing row in both forms against the toolkit's stages run one
// after another on whole pictures, for every red, green and blue byte triple
// (alpha random), in rows of odd widths (the lanes' tails).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "effects-engine/primitives/Compositing.h"
#include "effects-engine/src/CrispFinishRow.h"
#include "effects-engine/src/SharedFilters.h"
#include "effects-engine/src/ToneCurves.h"
#include "support/TestImages.h"

namespace Filterwerk {
namespace {

TEST(CrispFinishRow, BothFormsAreTheStagesForEveryColour)
{
    const int32_t w = 4096, h = 4096;
    std::vector<uint8_t> in = Filterwerk::Test::random_bytes(4 * static_cast<size_t>(w) * h, 5);
    for (int32_t i = 0; i < w * h; ++i) {
        for (int c = 0; c < 3; ++c) {
            in[4 * static_cast<size_t>(i) + kRed + c] = static_cast<uint8_t>(i >> (8 * c));
        }
    }
    const std::vector<uint8_t> random = Filterwerk::Test::random_bytes(3 * 256, 9);
    uint8_t tables[3][256];
    std::copy(random.begin(), random.end(), &tables[0][0]);
    const int32_t weights[8] = {40, 60, 40, 60, 20, 80, 80, 40};

    std::vector<uint8_t> expected = in, grey(in.size());
    const ImageView e{expected.data(), h, w, 4 * w}, g{grey.data(), h, w, 4 * w};
    saturation_matrix(&e, &e, 1.12f);
    bw_mixer(&e, &g, weights, nullptr);
    fade_mix(&g, 51, &e, &e);
    for (size_t p = 0; p < expected.size(); p += 4) {
        for (int c = 0; c < 3; ++c) {
            expected[p + kRed + c] = tables[c][expected[p + kRed + c]];
        }
    }
    for (const bool vector : {true, false}) {
        std::vector<uint8_t> out = in;
        const int32_t widths[] = {1, 31, 33, 257, 4099};
        for (int32_t x = 0, k = 0; x < w * h; x += widths[k % 5], ++k) {
            const int32_t n = std::min(widths[k % 5], w * h - x);
            crisp_finish_row(out.data() + 4 * static_cast<size_t>(x), n, weights, tables, vector);
        }
        EXPECT_TRUE(out == expected) << vector;
    }
}

}  // namespace
}  // namespace Filterwerk
