#include "effects-engine/src/blur/LensBlur.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "engine2/Engine2Support.h"

using namespace Filterwerk;
using namespace Filterwerk::Test;

namespace {

// Pixels that an impulse at the centre of a black picture lights up: the
// kernel's footprint, mirrored.
int footprint(int32_t w, int32_t h, int32_t R, int32_t shape)
{
    Picture src = flat_picture(w, h, 0, 0, 0);
    uint8_t* centre = src.at(w / 2, h / 2);
    centre[1] = centre[2] = centre[3] = 255;
    Picture dst = src;
    // threshold_lm 1, threshold_rm 0: the band (254, 255] holds the impulse,
    // amplified ten times so that it stays visible after the mean.
    EXPECT_EQ(apply_effect_lens_blur(src.get_view(), dst.get_view(), 0, 1, 0, R, shape, 10, nullptr), 0);
    int lit = 0;
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            lit += dst.at(x, y)[1] != 0;
        }
    }
    return lit;
}

}  // namespace

TEST(LensBlur, KernelFootprints)
{
    struct Case {
        int32_t w, h, R, shape, area;
    };
    // R 24 on at most 65536 pixels is radius 4 with unit strips: the octagon
    // of 5 x 9 plus strips of 5 and 7 rows either side, the diamond |x|+|y| <= 4,
    // the triangle of columns 5, 3 and 1 rows high; one pixel more and the
    // radius stays 12 with strips of 3.
    for (const Case& c : {Case{256, 256, 24, LensOctagon, 69}, Case{256, 256, 24, LensDiamond, 41},
                          Case{256, 256, 24, LensTriangle, 13}, Case{257, 256, 24, LensOctagon, 517}}) {
        EXPECT_EQ(footprint(c.w, c.h, c.R, c.shape), c.area) << c.w << "x" << c.h << " shape " << c.shape;
    }
}

TEST(LensBlur, CopiesWhereThereIsNoKernel)
{
    Picture src = random_picture(40, 30, 3);
    for (const auto& [R, shape] : {std::pair<int32_t, int32_t>{1, LensOctagon}, {0, LensDiamond}, {-7, LensOctagon}, {20, 3}}) {
        Picture dst(40, 30);
        EXPECT_EQ(apply_effect_lens_blur(src.get_view(), dst.get_view(), 0, 0, 0, R, shape, 1, nullptr), 0);
        EXPECT_EQ(dst.bytes, src.bytes) << "R " << R << " shape " << shape;
    }
}

TEST(LensBlur, AmplifiedHighlightsOverAMegapixelDoNotOverflow)
{
    // 1.2 million white pixels amplified eight times sum to about 9.8e9 in
    // the table: past 32 bits, so a 32-bit table would break the lower rows.
    Picture src = flat_picture(1200, 1000, 255, 255, 255);
    Picture dst = src;
    ASSERT_EQ(apply_effect_lens_blur(src.get_view(), dst.get_view(), 0, 10, 0, 8, LensOctagon, 8, nullptr), 0);
    EXPECT_EQ(dst.bytes, src.bytes);
}

TEST(LensBlur, StopsWhileRunning)
{
    // A picture big enough for the blur to take a while; the interrupt is set
    // once the first output row has been written.
    Picture src = random_picture(2000, 2000, 11);
    Picture dst = src;
    Flag flag;
    const ImageView s = src.view(), d = dst.view();
    const std::vector<uint8_t> first_row(src.bytes.begin(), src.bytes.begin() + 2000 * 4);
    auto run = std::async(std::launch::async,
                          [&] { return apply_effect_lens_blur(&s, &d, 0, 0, 0, 800, LensOctagon, 1, flag.get()); });
    while (run.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
        if (std::memcmp(dst.bytes.data(), first_row.data(), first_row.size()) != 0) {
            flag.value = 1;
            break;
        }
        std::this_thread::yield();
    }
    EXPECT_EQ(run.get(), 0);
    ASSERT_EQ(flag.value.load(), 1) << "the blur finished before it could be interrupted";
    // The last rows were never blurred: they still hold the copy of the source.
    EXPECT_TRUE(std::equal(dst.bytes.end() - 2000 * 4, dst.bytes.end(), src.bytes.end() - 2000 * 4));
}
