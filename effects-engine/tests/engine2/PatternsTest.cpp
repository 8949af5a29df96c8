#include "effects-engine/src/art/Patterns.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "engine2/Engine2Support.h"

using namespace Filterwerk;
using namespace Filterwerk::Test;

TEST(Patterns, PixelizeAveragesBlocksOfNPlusOne)
{
    // Block k spans columns k n .. min(k n + n, w - 1), rows alike: checked
    // against the plain sum over that span.
    for (const int32_t n : {1, 3, 7, 0, -5}) {
        Picture src = random_picture(23, 17, 26);
        Picture dst(23, 17);
        ASSERT_EQ(apply_effect_pixelize(src.get_view(), dst.get_view(), n, nullptr), 0);
        const int32_t step = std::max(n, 1);
        for (int32_t y = 0; y < 17; ++y) {
            for (int32_t x = 0; x < 23; ++x) {
                const int32_t x0 = x / step * step, y0 = y / step * step;
                const int32_t x1 = std::min(x0 + step, 22), y1 = std::min(y0 + step, 16);
                for (int c = 1; c < 4; ++c) {
                    int sum = 0;
                    for (int32_t yy = y0; yy <= y1; ++yy) {
                        for (int32_t xx = x0; xx <= x1; ++xx) {
                            sum += src.at(xx, yy)[c];
                        }
                    }
                    ASSERT_EQ(dst.at(x, y)[c], sum / ((x1 - x0 + 1) * (y1 - y0 + 1))) << n << " at " << x << "," << y;
                }
                ASSERT_EQ(dst.at(x, y)[0], 255);
            }
        }
    }
}

TEST(Patterns, DotRasterCells)
{
    Picture src = flat_picture(100, 100, 200, 100, 50);
    struct Case {
        float cell;
        bool centred;
        int32_t dot_x, gap_x;  // a dot centre and a cell corner on the diagonal
    };
    // 30-pixel cells, centred: five columns shifted by 25 (cells from 5, 35, 65);
    // not centred: cells from 0, 30, 60.
    for (const Case& c : {Case{30, true, 50, 35}, Case{30, false, 45, 30}}) {
        Picture dst = src;
        ASSERT_EQ(apply_effect_colored_dots(src.get_view(), dst.get_view(), c.cell, c.centred, 0, 0, 0, 0x000000, 0,
                                            nullptr),
                  0);
        EXPECT_EQ(std::memcmp(dst.at(c.dot_x, c.dot_x), src.at(c.dot_x, c.dot_x), 4), 0) << c.cell;
        EXPECT_EQ(dst.at(c.gap_x, c.gap_x)[1], 0) << c.cell;
        EXPECT_EQ(dst.at(c.gap_x, c.gap_x)[0], 255) << "the alpha stays";
    }
    // 0.5 % of 100 pixels is raised to cells of 3: the raster repeats every 3.
    Picture noisy = random_picture(100, 100, 32);
    Picture fine = noisy;
    ASSERT_EQ(apply_effect_colored_dots(noisy.get_view(), fine.get_view(), 0.5f, false, 0, 0, 0, 0, 0, nullptr), 0);
    EXPECT_EQ(fine.at(0, 0)[1], 0);
    EXPECT_EQ(fine.at(3, 3)[1], 0);
    EXPECT_NE(fine.at(1, 1)[1], 0);
}

TEST(Patterns, ColourGridRepeatsAndSurvivesItsDivisor)
{
    Picture src = random_picture(90, 70, 27);
    // 104 would divide by zero and gives the largest cell, too large for a
    // grid here (the copy); above 104 the smallest cell of 3.
    for (const int32_t cell : {50, 104, 105, 500}) {
        Picture a(90, 70), b(90, 70);
        ASSERT_EQ(apply_effect_color_grid(src.get_view(), a.get_view(), cell, 30, 40, -50, nullptr), 0);
        ASSERT_EQ(apply_effect_color_grid(src.get_view(), b.get_view(), cell, 30, 40, -50, nullptr), 0);
        EXPECT_EQ(a.bytes, b.bytes) << cell;
        if (cell == 104) {
            EXPECT_EQ(a.bytes, src.bytes);
        } else {
            EXPECT_EQ(a.at(0, 0)[1], 255) << "the lines are white";
        }
    }
}

TEST(Patterns, PopArtTilesAndBands)
{
    // Odd width: the right tiles are one column wider than the left ones.
    Picture src = flat_picture(9, 6, 200, 60, 60);
    Picture tiles(9, 6);
    ASSERT_EQ(apply_effect_popart(src.get_view(), tiles.get_view(), 0, 120, 240, 240, 0, nullptr), 0);
    EXPECT_GT(tiles.at(3, 0)[1], tiles.at(3, 0)[2]);  // hue 0: red
    EXPECT_GT(tiles.at(4, 0)[2], tiles.at(4, 0)[1]);  // hue 120: green
    EXPECT_GT(tiles.at(3, 5)[3], tiles.at(3, 5)[1]);  // hue 240: blue
    EXPECT_GT(tiles.at(8, 5)[3], tiles.at(8, 5)[2]);
    // A band position past 75 % keeps the band inside the picture.
    Picture wide = random_picture(41, 10, 28);
    Picture bands = wide;
    ASSERT_EQ(apply_effect_popart2(wide.get_view(), bands.get_view(), 0, 90, 180, 270, 10, 99, nullptr), 0);
    EXPECT_EQ(std::memcmp(bands.at(40, 3), wide.at(40, 3), 4), 0) << "the last width mod 4 columns stay";
}

TEST(Patterns, UnitedColoursFollowTheChosenChannel)
{
    Picture src = make_picture(4, 1, [](int32_t x, int32_t, uint8_t* p) {
        p[0] = static_cast<uint8_t>(x * 85);
        p[1] = 0;
        p[2] = 0;
    });
    Picture dst(4, 1);
    ASSERT_EQ(apply_effect_unitedcolors(src.get_view(), dst.get_view(), 1, 0xFF0000, 0x0000FF, 0, nullptr), 0);
    EXPECT_EQ(dst.at(0, 0)[3], 255);  // dark red channel: color2
    EXPECT_EQ(dst.at(3, 0)[1], 255);  // full red channel: color1
    EXPECT_EQ(dst.at(3, 0)[3], 0);
}
