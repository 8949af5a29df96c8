// The old paper row's AVX2 steps against its plain row, in the engine's and
// the caller's order, over every control setting that matters (no lines,
// few, many; brightness and contrast at their ends and between) on rows
// whose tones, edges, texels and paper bytes vary by pixel, with flat and
// hard-edged stretches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "effects-engine/primitives/InstructionSet.h"
#include "effects-engine/src/art/PaperRow.h"

namespace Filterwerk {
namespace {

struct PaperRows {
    std::vector<uint8_t> grey[3];
    std::vector<uint8_t> quadrants[4];
    std::vector<uint8_t> paper;
    std::vector<float> column_distance;

    PaperRows(int32_t w, uint32_t seed)
    {
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> byte(0, 255), stretch(0, 3);
        for (auto& row : grey) {
            row.resize(static_cast<size_t>(w) + 2);
        }
        // Stretches of noise, of one tone, and of black against white (the
        // largest Sobel sums), so that edges from none to the most meet
        // every tone's texel.
        for (int32_t x = 0; x < w + 2; x += 8) {
            const int kind = stretch(random);
            const uint8_t tone = static_cast<uint8_t>(byte(random));
            for (int32_t k = x; k < std::min(x + 8, w + 2); ++k) {
                for (int r = 0; r < 3; ++r) {
                    grey[r][k] = kind == 0   ? static_cast<uint8_t>(byte(random))
                                 : kind == 1 ? tone
                                 : kind == 2 ? static_cast<uint8_t>((r == 0) == (k % 2 == 0) ? 255 : 0)
                                             : static_cast<uint8_t>((k - x) < 4 ? 255 : 0);
                }
            }
        }
        for (auto& row : quadrants) {
            row.resize(static_cast<size_t>(w));
            for (uint8_t& texel : row) {
                texel = static_cast<uint8_t>(byte(random));
            }
        }
        paper.resize(static_cast<size_t>(w));
        for (uint8_t& p : paper) {
            p = static_cast<uint8_t>(byte(random) < 32 ? 255 : byte(random));
        }
        for (int32_t x = 0; x < w; ++x) {
            const float fx = static_cast<float>(x) / static_cast<float>(w) - 0.5f;
            column_distance.push_back(fx * fx);
        }
    }

    PaperRowInput input(float row_distance) const
    {
        return {grey[0].data(),
                grey[1].data(),
                grey[2].data(),
                {quadrants[0].data(), quadrants[1].data(), quadrants[2].data(), quadrants[3].data()},
                paper.data(),
                column_distance.data(),
                row_distance};
    }
};

TEST(PaperRow, StepsGiveThePlainRowsBytes)
{
    if (!isa_available(InstructionSet::avx2)) {
        GTEST_SKIP() << "no AVX2 here";
    }
    const int32_t w = 1037;  // 64 whole steps and a tail
    const int32_t lines[] = {0, 1, 7, 25, 50, 99, 100};
    const int32_t levels[] = {0, 1, 37, 50, 100};
    const float row_distances[] = {0.25f, 0.0f, 0.0729f};
    uint32_t seed = 1;
    for (const int32_t l : lines) {
        for (const int32_t brightness : levels) {
            for (const int32_t contrast : levels) {
                const PaperRows rows(w, seed++);
                const PaperControls controls{l, brightness, contrast};
                const PaperRowInput in = rows.input(row_distances[seed % 3]);
                std::vector<uint8_t> plain(4 * static_cast<size_t>(w));
                paper_row(in, controls, 0, w, plain.data(), PixelOrder::engine);
                for (const PixelOrder order : {PixelOrder::engine, PixelOrder::caller}) {
                    // The caller's order holds each of the engine's pixels reversed.
                    std::vector<uint8_t> expected = plain, steps(plain.size());
                    if (order == PixelOrder::caller) {
                        for (size_t p = 0; p < expected.size(); p += 4) {
                            std::reverse(expected.begin() + static_cast<std::ptrdiff_t>(p),
                                         expected.begin() + static_cast<std::ptrdiff_t>(p + 4));
                        }
                    }
                    const int32_t done = paper_steps_avx2(in, controls, w, steps.data(), order);
                    ASSERT_EQ(done, w / 16 * 16);
                    paper_row(in, controls, done, w, steps.data(), order);
                    ASSERT_EQ(steps, expected) << "lines " << l << ", brightness " << brightness << ", contrast "
                                               << contrast << (order == PixelOrder::caller ? ", caller's order" : "");
                }
            }
        }
    }
}

}  // namespace
}  // namespace Filterwerk
