/*
 * Checks the pyramid noise reduction through measurable effects: the error of a neutral run, the
 * luma variance before and after smoothing, the luma level at contrast -1, and the picture left
 * behind by an interrupted run. The inputs are seeded, so the tolerances are tested on the same
 * pixels in each run. The interruption test works on a large picture, because it has to catch the
 * filter between its first write and its end.
 */
#include "effects-engine/src/noise/NoiseReduction.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <future>
#include <random>
#include <thread>

#include "effects-engine/src/shared/SharedFilters.h"
#include "engine2/Engine2Support.h"

using namespace Filterwerk;
using namespace Filterwerk::Test;

namespace {

// Grey 128 with uniform noise of +-amplitude in every channel.
Picture noisy_grey(int32_t w, int32_t h, int amplitude, uint32_t seed)
{
    // The amplitude must not exceed 127: at 128 the sum could reach 256, which the cast to a byte
    // would wrap to 0.
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> noise(-amplitude, amplitude);
    return make_picture(w, h, [&](int32_t, int32_t, uint8_t* p) {
        for (int c = 0; c < 3; ++c) {
            p[c] = static_cast<uint8_t>(128 + noise(rng));
        }
    });
}

// Mean of the squares minus the square of the mean, gathered in one pass. Lumas 100 and 140 give
// 14800 - 14400 = 400.
double luma_variance(Picture& p)
{
    double sum = 0, sum2 = 0;
    const size_t n = static_cast<size_t>(p.width) * p.height;
    for (size_t i = 0; i < n; ++i) {
        const uint8_t* q = &p.bytes[4 * i];
        const double y = luma_of(q[1], q[2], q[3]);
        sum += y;
        sum2 += y * y;
    }
    return sum2 / n - (sum / n) * (sum / n);
}

}  // namespace

TEST(NoiseReduction, ZeroSigmasGiveTheColourRoundTrip)
{
    // Odd sizes, so every level has a half-pixel border.
    Picture src = random_picture(37, 23, 5);
    Picture dst(37, 23);
    ASSERT_EQ(apply_pyramid_noisereduction(src.get_view(), dst.get_view(), 0, 0, 0, 0, 0, 0, nullptr), 0);
    EXPECT_LE(max_channel_difference(src, dst), 3);
}

TEST(NoiseReduction, SigmaDecidesHowMuchNoiseGoes)
{
    Picture src = noisy_grey(96, 64, 30, 2);
    const double before = luma_variance(src);
    Picture kept(96, 64), smoothed(96, 64);
    ASSERT_EQ(apply_pyramid_noisereduction(src.get_view(), kept.get_view(), 0, 0, 0, 0, 0, 0, nullptr), 0);
    ASSERT_EQ(apply_pyramid_noisereduction(src.get_view(), smoothed.get_view(), 100, 100, 0, 0, 0, 0, nullptr), 0);
    // The run with zero sigmas is the control: it shows that the drop below comes from the sigmas
    // and not from the pyramid or the colour conversion.
    EXPECT_GT(luma_variance(kept), 0.9 * before);
    EXPECT_LT(luma_variance(smoothed), 0.25 * before);
}

TEST(NoiseReduction, ContrastMinusOneFlattensTheLuma)
{
    Picture src = random_picture(20, 16, 8);
    Picture dst(20, 16);
    ASSERT_EQ(apply_pyramid_noisereduction(src.get_view(), dst.get_view(), 0, 0, 0, -1, 0, 0, nullptr), 0);
    for (size_t i = 0; i < dst.bytes.size(); i += 4) {
        // the channels are rebuilt around luma 128 from clamped chroma
        EXPECT_NEAR(luma_of(dst.bytes[i + 1], dst.bytes[i + 2], dst.bytes[i + 3]), 128, 40);
        EXPECT_EQ(dst.bytes[i], 255);
    }
}

TEST(NoiseReduction, AStoppedRunHandsBackTheSource)
{
    // The pyramid borrows the destination as scratch memory: once the first
    // level has been written there, the run is stopped, and the caller must
    // get the source back rather than the scratch.
    Picture src = random_picture(2400, 1800, 9);
    Picture dst = flat_picture(2400, 1800, 1, 2, 3);
    // Must be taken before the task starts, since the loop below detects the first write by a
    // change in these 16 pixels.
    const std::vector<uint8_t> before(dst.bytes.begin(), dst.bytes.begin() + 64);
    Flag flag;
    const ImageView* s = src.get_view();
    const ImageView* d = dst.get_view();
    auto run = std::async(std::launch::async, [&] {
        return apply_pyramid_noisereduction(s, d, 1, 1, 0, 0, 0, 0, flag.get());
    });
    while (run.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
        if (std::memcmp(dst.bytes.data(), before.data(), before.size()) != 0) {
            flag.value = 1;
            break;
        }
        std::this_thread::yield();
    }
    // A stopped run also returns 0, so the return value cannot tell the two apart. get() also
    // waits for the task to end, which has to happen before the whole destination is compared.
    EXPECT_EQ(run.get(), 0);
    ASSERT_EQ(flag.value.load(), 1) << "the run finished before it could be interrupted";
    EXPECT_EQ(dst.bytes, src.bytes);
}
