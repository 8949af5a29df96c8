#include "effects-engine/src/warp/CubicFloatRows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/src/warp/Resampler.h"
#include "support/TestImages.h"

namespace Filterwerk {
namespace {

using Filterwerk::Test::TestImage;

// Each row, handed out top down and bottom up, is resize_plane_float's row
// of the same float plane, bit for bit: a float source, and a byte source
// read through a table (whose floats, overshooting 0..1 and negative, make
// up the float plane of the reference).
TEST(CubicFloatRows, EveryRowIsTheFloatResamplersRow)
{
    struct Case {
        int32_t source_width, source_height, width, height;
    };
    std::mt19937 generator(3);
    std::uniform_real_distribution<float> value(-2.0f, 3.0f);
    float table[256];
    for (float& f : table) {
        f = value(generator);
    }
    for (const Case& c : {Case{131, 67, 16, 9}, Case{37, 23, 512, 300}, Case{1, 1, 5, 3}, Case{7, 1, 3, 9},
                          Case{1, 6, 4, 2}, Case{23, 17, 23, 17}, Case{300, 200, 64, 43}, Case{4, 4, 1, 1}}) {
        TestImage bytes(c.source_width, c.source_height, 1, 9);
        TestImage floats(c.source_width, c.source_height, 4);
        for (int32_t y = 0; y < c.source_height; ++y) {
            for (int32_t x = 0; x < c.source_width; ++x) {
                std::memcpy(floats.at(x, y), &table[*bytes.at(x, y)], 4);
            }
        }
        TestImage expected(c.width, c.height, 4);
        const ImageView fi = floats.view(), eo = expected.view();
        ASSERT_EQ(resize_plane_float(&fi, &eo), OK);
        for (const bool through_table : {false, true}) {
            for (const bool top_down : {true, false}) {
                CubicFloatRows rows(through_table ? bytes.view() : floats.view(), through_table ? table : nullptr,
                                    c.width, c.height);
                for (int32_t i = 0; i < c.height; ++i) {
                    const int32_t y = top_down ? i : c.height - 1 - i;
                    EXPECT_EQ(std::memcmp(rows.row(y), expected.at(0, y), 4 * static_cast<size_t>(c.width)), 0)
                        << c.source_width << "x" << c.source_height << " to " << c.width << "x" << c.height
                        << " row " << y << (through_table ? " through the table" : " from floats")
                        << (top_down ? " top down" : " bottom up");
                }
            }
        }
    }
}

}  // namespace
}  // namespace Filterwerk
