// The median of one-byte planes (blocks of 32 bytes, the last one partly
// past the row, the medians stepped from row to row or built bit by bit,
// the ring of padded rows it works in place through) against a sorted
// window, edges repeated.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "effects-engine/src/blur/PlaneMedian.h"
#include "support/TestImages.h"

namespace Filterwerk {
namespace {

using Filterwerk::Test::TestImage;

std::vector<uint8_t> sorted_window_median(const TestImage& image, int32_t window)
{
    const int32_t r = (window - 1) / 2, w = image.width, h = image.height;
    std::vector<uint8_t> out(image.bytes.size()), values;
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            values.clear();
            for (int32_t dy = -r; dy <= r; ++dy) {
                for (int32_t dx = -r; dx <= r; ++dx) {
                    const int32_t yy = std::clamp(y + dy, 0, h - 1), xx = std::clamp(x + dx, 0, w - 1);
                    values.push_back(image.bytes[static_cast<size_t>(yy) * w + xx]);
                }
            }
            std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
            out[static_cast<size_t>(y) * w + x] = values[values.size() / 2];
        }
    }
    return out;
}

TEST(PlaneMedian, EveryWindowEqualsASortedWindowInPlace)
{
    struct Size {
        int32_t width, height;
    };
    // Rows below, at and above one block of 32 bytes and past two; heights
    // below the window, so repeated edge rows meet in the ring.
    const Size sizes[] = {{1, 1}, {4, 3}, {31, 7}, {32, 16}, {33, 5}, {70, 23}};
    uint32_t seed = 7;
    for (const int32_t window : {1, 3, 6, 7, 9, 11, 15}) {
        for (const Size size : sizes) {
            for (const int spread : {256, 3, 1}) {
                TestImage image(size.width, size.height, 1, ++seed);
                // Few values, so ties decide; one value for the top of the range.
                for (uint8_t& b : image.bytes) {
                    b = spread == 1 ? 255 : static_cast<uint8_t>(spread == 3 ? b % 3 * 127 : b);
                }
                const std::vector<uint8_t> expected = sorted_window_median(image, window);
                ASSERT_TRUE(plane_median(image.view(), window));
                ASSERT_EQ(image.bytes, expected) << window << " " << size.width << "x" << size.height << " " << spread;
            }
        }
    }
}

TEST(PlaneMedian, SmoothPlanesWithEdgesEqualASortedWindow)
{
    // Ramps rising and falling down the rows, with a little noise, move the
    // medians by a step or two from row to row, up and down; the bands of
    // a hundred levels move them further than the steps reach.
    struct Case {
        int32_t width, height, window, band;
    };
    const Case cases[] = {{70, 40, 3, 0}, {100, 61, 9, 0}, {100, 61, 9, 100}, {45, 50, 15, 100}, {33, 70, 5, 60}};
    uint32_t seed = 31;
    for (const Case& c : cases) {
        TestImage image(c.width, c.height, 1, ++seed);
        for (int32_t y = 0; y < c.height; ++y) {
            for (int32_t x = 0; x < c.width; ++x) {
                const int32_t ramp = std::abs(y % 40 - 20) * 5 + x;
                const int32_t band = (x / 13 + y / 9) % 3 == 0 ? c.band : 0;
                uint8_t& b = image.bytes[static_cast<size_t>(y) * c.width + x];
                b = static_cast<uint8_t>(std::clamp(ramp + band + b % 3, 0, 255));
            }
        }
        const std::vector<uint8_t> expected = sorted_window_median(image, c.window);
        ASSERT_TRUE(plane_median(image.view(), c.window));
        EXPECT_EQ(image.bytes, expected) << c.width << "x" << c.height << " window " << c.window;
    }
}

TEST(PlaneMedian, WindowsAboveTheLargestLeaveThePlane)
{
    TestImage image(40, 20, 1, 3);
    const std::vector<uint8_t> before = image.bytes;
    EXPECT_FALSE(plane_median(image.view(), kPlaneMedianMaxWindow + 2));
    EXPECT_EQ(image.bytes, before);
}

}  // namespace
}  // namespace Filterwerk
