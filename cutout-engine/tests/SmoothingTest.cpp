/*
 * Tests the box smoothing of masks at three levels: the mapping from amount to kernel size, the
 * engine call that smooths a buffer in place, and the bare filter against a direct sum. The helper
 * smoothed() wraps the engine call, checks its return code and hands back the buffer, so a refused
 * call can be tested for leaving the mask alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "cutout-engine/mask/MaskSmoothing.h"
#include "cutout-engine/tests/support/EngineCalls.h"

namespace Maskwright {
namespace {

using Filterwerk::ImageView;

TEST(SmoothingTest, AmountsMapToOddKernels) {
  const struct {
    uint32_t amount;
    // The rows fit 17 % of the amount cut to a whole number, with an even result above 0 lowered
    // by one: 29 gives 4.93, then 4, then 3. The last size, 46339, is the largest odd number whose
    // square fits in an int32_t.
    int64_t k;
  } cases[] = {{0, 0}, {5, 0}, {6, 1}, {12, 1}, {17, 1}, {18, 3}, {29, 3}, {30, 5}, {100, 17}, {272588, 46339}};
  for (const auto& c : cases) EXPECT_EQ(smoothing_kernel_size(c.amount), c.k) << "amount " << c.amount;
  // This amount lies above the int32_t range, so reading it as signed would turn it negative and
  // slip under the limit.
  EXPECT_GT(smoothing_kernel_size(4000000000u), kMaxKernelSize);
}

// The mask is taken by value because the engine overwrites it; the caller's copy stays available
// for comparison.
std::vector<uint8_t> smoothed(std::vector<uint8_t> mask, int32_t w, int32_t h, uint32_t amount,
                              int32_t expected_code = OK) {
  EXPECT_EQ(Testing::engine().smoothBufferW(static_cast<uint32_t>(mask.size()), mask.data(), w, h, amount),
            expected_code);
  return mask;
}

TEST(SmoothingTest, RampAndLonePixelGiveExactValues) {
  // A vertical edge: 0 in columns 0-4, 255 from column 5.
  const int32_t w = 10;
  const int32_t h = 6;
  std::vector<uint8_t> edge(static_cast<size_t>(w) * h);
  for (int32_t i = 0; i < w * h; ++i) edge[i] = i % w >= 5 ? 255 : 0;
  const auto ramp = smoothed(edge, w, h, 30);
  const std::vector<uint8_t> row(ramp.begin() + 2 * w, ramp.begin() + 3 * w);
  // Amount 30 means a 5 x 5 kernel. At column 3 the window spans columns 1 to 5 and one of five is
  // 255, giving 255 / 5 = 51; each further column adds 51.
  EXPECT_EQ(row, (std::vector<uint8_t>{0, 0, 0, 51, 102, 153, 204, 255, 255, 255}));

  // One 255 pixel in a 0 field: a 5 x 5 square of 255 / 25 = 10.
  std::vector<uint8_t> lone(81, 0);
  lone[4 * 9 + 4] = 255;
  const auto square = smoothed(lone, 9, 9, 30);
  for (int32_t y = 0; y < 9; ++y) {
    for (int32_t x = 0; x < 9; ++x) {
      const bool inside = std::abs(x - 4) <= 2 && std::abs(y - 4) <= 2;
      EXPECT_EQ(square[y * 9 + x], inside ? 10 : 0) << x << "," << y;
    }
  }

  // A 255 area on the border stays 255 there: border pixels repeat outward.
  std::vector<uint8_t> corner(81, 0);
  for (int32_t y = 0; y < 4; ++y) {
    for (int32_t x = 0; x < 4; ++x) corner[y * 9 + x] = 255;
  }
  // Taking pixels beyond the border as 0 would leave 9 of 25 in the window and give 91.
  EXPECT_EQ(smoothed(corner, 9, 9, 30)[0], 255);
}

TEST(SmoothingTest, SmallAmountsLeaveTheMaskAndHugeOnesAreRefused) {
  std::vector<uint8_t> mask(30);
  for (size_t i = 0; i < mask.size(); ++i) mask[i] = i % 3 == 0 ? 255 : 0;
  // These amounts give kernels 0, 0 and 1, and a 1 x 1 mean is the pixel itself.
  for (uint32_t amount : {0u, 5u, 12u}) EXPECT_EQ(smoothed(mask, 6, 5, amount), mask) << amount;
  EXPECT_EQ(smoothed(mask, 6, 5, 4000000000u, ERR_AMOUNT_TOO_LARGE), mask);
}

// The running sums against the plain k x k sum with clamped coordinates.
TEST(SmoothingTest, BoxFilterEqualsTheDirectSum) {
  std::mt19937 rng(5);
  for (int round = 0; round < 200; ++round) {
    const auto w = static_cast<int32_t>(1 + rng() % 13);
    const auto h = static_cast<int32_t>(1 + rng() % 13);
    const auto k = static_cast<int32_t>(2 * (rng() % 16) + 1);  // up to 31, often wider than the plane
    std::vector<uint8_t> in(static_cast<size_t>(w) * h);
    for (auto& v : in) v = static_cast<uint8_t>(rng());
    std::vector<uint8_t> out(in.size(), 0);
    box_filter_u8(ImageView{in.data(), h, w, w}, ImageView{out.data(), h, w, w}, k);
    for (int32_t y = 0; y < h; ++y) {
      for (int32_t x = 0; x < w; ++x) {
        int64_t sum = 0;
        for (int32_t i = 0; i < k; ++i) {
          for (int32_t j = 0; j < k; ++j) {
            // Clamping repeats the border pixels outward, even where the kernel is wider than the
            // plane and most of its samples lie outside.
            const int32_t sy = std::clamp(y - k / 2 + i, 0, h - 1);
            const int32_t sx = std::clamp(x - k / 2 + j, 0, w - 1);
            sum += in[sy * w + sx];
          }
        }
        // The mean is cut, not rounded: a sum of 24 over 25 pixels gives 0.
        ASSERT_EQ(out[y * w + x], std::min<int64_t>(sum / (int64_t{k} * k), 255))
            << "round " << round << " at " << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace Maskwright
