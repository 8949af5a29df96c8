#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "Maskwright/WrappCutOut.h"
#include "cutout-engine/tests/support/EngineCalls.h"

namespace Maskwright {
namespace {

// Random small pictures, masks, brushes and amounts through the interface,
// with every array allocated to its exact size so that the sanitizers see
// any access past it.
TEST(RobustnessTest, RandomSmallPicturesAndMasks) {
  auto& e = Testing::engine();
  std::mt19937 rng(20261226);
  for (int round = 0; round < 4000; ++round) {
    const uint32_t largest = round % 10 == 0 ? 64 : 17;
    const auto w = static_cast<int32_t>(1 + rng() % largest);
    const auto h = static_cast<int32_t>(1 + rng() % largest);
    const size_t n = static_cast<size_t>(w) * h;
    std::vector<uint8_t> image(n * 4);
    const uint32_t palette = 1 + rng() % 255;  // few colours make flat and tied cases
    for (auto& b : image) b = static_cast<uint8_t>(rng() % palette * (255 / palette));
    std::vector<uint8_t> paint(n);
    const int density = static_cast<int>(rng() % 101);
    for (auto& p : paint) p = static_cast<int>(rng() % 100) < density ? static_cast<uint8_t>(1 + rng() % 255) : 0;
    const int32_t brush = static_cast<int32_t>(rng() % 50) - 5;
    const uint32_t amount = rng() % 160;

    std::vector<uint8_t> lab(n * 4);
    ASSERT_EQ(e.readFromImage(static_cast<uint32_t>(image.size()), image.data(), w, h,
                              static_cast<uint32_t>(lab.size()), lab.data(), w, h),
              OK);
    std::vector<uint8_t> refined(n);
    testing::internal::CaptureStdout();  // the notes on empty sample sets
    const int32_t code = e.shrinkMaskInBuffer(static_cast<uint32_t>(lab.size()), lab.data(), w, h,
                                              static_cast<uint32_t>(paint.size()), paint.data(), w, h,
                                              static_cast<uint32_t>(refined.size()), refined.data(), w, h, brush);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(code, OK) << "round " << round;
    for (size_t i = 0; i < n; ++i) {
      ASSERT_TRUE(refined[i] == 0 || refined[i] == 255) << "round " << round;
    }
    ASSERT_EQ(e.smoothBufferW(static_cast<uint32_t>(refined.size()), refined.data(), w, h, amount), OK);

    // A size that does not match its array is refused, never read past.
    const auto wrong = static_cast<int32_t>(w + 1 + rng() % 3);
    ASSERT_EQ(e.smoothBufferW(static_cast<uint32_t>(refined.size()), refined.data(), wrong, h, amount),
              ERR_ARRAY_TOO_SHORT);
    ASSERT_EQ(e.readFromImage(static_cast<uint32_t>(image.size()), image.data(), wrong, h,
                              static_cast<uint32_t>(lab.size()), lab.data(), wrong, h),
              ERR_ARRAY_TOO_SHORT);
  }
}

}  // namespace
}  // namespace Maskwright
