// The engine's pseudo-random generators and film grain.
#include <algorithm>
#include <random>
#include <thread>
#include <vector>

#include "effects-engine/primitives/RowDriver.h"
#include "effects-engine/src/SharedFilters.h"

namespace Filterwerk {

int32_t lcg_next(uint32_t& state)
{
    state = state * 1103515245u + 12345u;
    return static_cast<int32_t>((state >> 16) & 0x7FFF);
}

int32_t EngineRandom::next() { return lcg_next(state_); }

EngineRandom& EngineRandom::thread_generator()
{
    thread_local EngineRandom generator([] {
        std::random_device entropy;
        return static_cast<uint32_t>(entropy()) ^
               static_cast<uint32_t>(std::hash<std::thread::id>{}(std::this_thread::get_id()));
    }());
    return generator;
}

namespace {

// Red, green and blue of each pixel times its factor / 255; alpha not
// written; in and out must not overlap.
__attribute__((target_clones("avx2", "default"))) void noise_row(const uint8_t* __restrict in,
                                                                 const int32_t* __restrict factors,
                                                                 uint8_t* __restrict out, int32_t n)
{
    for (int32_t x = 0; x < n; ++x) {
        for (int c = kRed; c <= kBlue; ++c) {
            out[4 * x + c] = clamp_byte(in[4 * x + c] * factors[x] / 255);
        }
    }
}

}  // namespace

Grain::Grain(int32_t low, int32_t high, EngineRandom* random)
    : generator_(random != nullptr ? *random : EngineRandom::thread_generator()), factor_of_(32768)
{
    // The factor of every generator value (0..32767), so that the serial
    // part of a pixel is one generator step and one look-up; the products of
    // a row then run as one vector loop. The sequence stays the same.
    const int32_t span = high >= low ? high - low + 1 : 1;
    for (int32_t v = 0; v < 32768; ++v) {
        factor_of_[v] = low + v % span;
    }
}

void Grain::apply(const ImageView* source, const ImageView* destination)
{
    factors_.resize(static_cast<size_t>(std::max(destination->width, 0)));
    for_each_row(destination->height, [&](int32_t y) {
        for (int32_t x = 0, x_end = destination->width; x < x_end; ++x) {
            factors_[x] = factor_of_[generator_.next()];
        }
        int32_t done = 0;
        by_chunks(source->row(y), destination->row(y), destination->width,
                  [&](const uint8_t* in, uint8_t* out, int32_t n) {
                      noise_row(in, factors_.data() + done, out, n);
                      done += n;
                  });
    });
}

void add_noise(const ImageView* source, const ImageView* destination, int32_t low, int32_t high,
               EngineRandom* random)
{
    Grain(low, high, random).apply(source, destination);
}

}  // namespace Filterwerk
