// Slow looks with the settings the effects page gives them by default, at
// 12 megapixels, engine call only: the figures to hold beside the page
// bench's, without the page's own work.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/src/blur/Blurs.h"
#include "effects-engine/src/blur/LensBlur.h"
#include "effects-engine/src/noise/NoiseReduction.h"
#include "IsaLevels.h"

namespace Filterwerk {
namespace {

constexpr int32_t kWidth = 4000, kHeight = 3000;

// Gradients under noise, alpha opaque.
const std::vector<uint8_t>& photo()
{
    // Built on the first call and then shared by every look and level. The fixed seed gives them
    // all the same pixels, so their times can be compared.
    static const std::vector<uint8_t> pixels = [] {
        std::vector<uint8_t> p(size_t{kWidth} * kHeight * 4);
        std::mt19937 rng(11);
        std::uniform_int_distribution<int> noise(-20, 20);
        for (int32_t y = 0; y < kHeight; ++y) {
            for (int32_t x = 0; x < kWidth; ++x) {
                uint8_t* q = &p[(size_t{uint32_t(y)} * kWidth + x) * 4];
                // The bases reach 0 to 219, 0 to 219 and 60 to 179, so noise of up to 20 either
                // way can take the first two down to -20. Without the clamp the cast would wrap
                // that to 236, a bright speck in a dark corner.
                const int base[3] = {x * 220 / kWidth, y * 220 / kHeight, (x + y) * 120 / (kWidth + kHeight) + 60};
                for (int c = 0; c < 3; ++c) {
                    q[c] = static_cast<uint8_t>(std::clamp(base[c] + noise(rng), 0, 255));
                }
                q[3] = 255;
            }
        }
        return p;
    }();
    return pixels;
}

using Core = std::function<int32_t(const ImageView*, const ImageView*)>;

void PageLook(benchmark::State& state, Core core)
{
    // Has to outlive the loop: its destructor puts the former cap back, so one run's level does
    // not leak into the next.
    const BenchIsa::Scope isa(state, 0);
    // Both buffers are filled before the loop, which keeps the copy and the page faults of first
    // writing out of the time.
    std::vector<uint8_t> src = photo(), dst(src.size());
    // Height comes before width here; the stride is in bytes, 4000 * 4 = 16000, with no padding
    // between rows.
    const ImageView s{src.data(), kHeight, kWidth, kWidth * 4}, d{dst.data(), kHeight, kWidth, kWidth * 4};
    for (auto _ : state) {
        benchmark::DoNotOptimize(core(&s, &d));
        benchmark::ClobberMemory();
    }
    state.SetLabel(isa.name());
}

void add(const std::string& name, Core core)
{
    benchmark::RegisterBenchmark(("PageLook/" + name).c_str(), PageLook, core)
        ->ArgsProduct({BenchIsa::levels()})
        ->ArgNames({"isa"})
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.5);
}

// Runs during static initialisation, so the looks are registered before main starts the
// benchmarks.
[[maybe_unused]] const bool registered = [] {
    add("NoiseReduction", [](auto s, auto d) {
        return apply_pyramid_noisereduction(s, d, 0.01f, 0.01f, 0.5f, 0.05f, 0.0f, 0, nullptr);
    });
    add("LensBlur", [](auto s, auto d) { return apply_effect_lens_blur(s, d, 0, 25, 0, 25, 0, 3, nullptr); });
    add("MotionBlur", [](auto s, auto d) {
        return apply_effect_motionblur(s, d, 65, 40, false, 100, 30, 50, 0, 0, nullptr);
    });
    add("Motion", [](auto s, auto d) {
        return apply_effect_motionblur(s, d, 20, 40, true, 100, 30, 50, 10, 0, nullptr);
    });
    // The motion look's parts: its samples alone, then with the colour.
    add("MotionSamplesOnly", [](auto s, auto d) {
        return apply_effect_motionblur(s, d, 20, 40, false, 100, 30, 50, 0, 0, nullptr);
    });
    // Differs from MotionSamplesOnly only in the flag and from Motion only in the 10, so
    // subtracting the times gives the cost of each.
    add("MotionWithoutNoise", [](auto s, auto d) {
        return apply_effect_motionblur(s, d, 20, 40, true, 100, 30, 50, 0, 0, nullptr);
    });
    return true;
}();

}  // namespace
}  // namespace Filterwerk
