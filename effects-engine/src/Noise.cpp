// The engine's pseudo-random generators and film grain.
#include <algorithm>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "effects-engine/primitives/RowDriver.h"
#include "effects-engine/src/ByteQuotients.h"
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

// One channel of a grain pixel: its byte times the factor / 255, clamped.
// Factors of 0..255 keep the product within 16 bits, where quotient_by_255
// is the division; other factors take the plain one.
template <bool ByteFactors>
inline uint32_t grain_channel(uint32_t word, int shift, int32_t factor)
{
    const uint32_t v = (word >> shift) & 0xFF;
    if constexpr (ByteFactors) {
        return quotient_by_255(v * static_cast<uint32_t>(factor)) << shift;
    } else {
        return uint32_t{clamp_byte(static_cast<int32_t>(v) * factor / 255)} << shift;
    }
}

// Red, green and blue of each pixel of the row times its factor / 255, in
// place; alpha kept. A pixel is read and written as one 32-bit word split
// with shifts, so the loop vectorises; the arithmetic is the formula's.
template <bool ByteFactors>
__attribute__((target_clones("avx2", "default"))) void grain_row(uint8_t* row, const int32_t* __restrict factors,
                                                                 int32_t n)
{
    for (int32_t x = 0; x < n; ++x) {
        uint32_t word;
        std::memcpy(&word, row + 4 * x, 4);
        const int32_t factor = factors[x];
        word = (word & 0xFFu) | grain_channel<ByteFactors>(word, 8, factor) |
               grain_channel<ByteFactors>(word, 16, factor) | grain_channel<ByteFactors>(word, 24, factor);
        std::memcpy(row + 4 * x, &word, 4);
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
    const int32_t w = std::max(destination->width, 0);
    factors_.resize(static_cast<size_t>(w));
    // The serial part: one generator step a pixel, in row order, on a local
    // copy of the generator (its state then stays in a register instead of
    // going through memory at every step; the copy is handed back after).
    // The look-up of the factor and the test of its range ride along off the
    // chain of steps.
    EngineRandom generator = generator_;
    for_each_row(destination->height, [&](int32_t y) {
        uint32_t bits = 0;
        for (int32_t x = 0; x < w; ++x) {
            const int32_t factor = factor_of_[generator.next()];
            factors_[x] = factor;
            bits |= static_cast<uint32_t>(factor);
        }
        uint8_t* row = destination->row(y);
        if (source->row(y) != row) {
            std::memcpy(row, source->row(y), 4 * static_cast<size_t>(w));
        }
        if ((bits & ~0xFFu) == 0) {
            grain_row<true>(row, factors_.data(), w);
        } else {
            grain_row<false>(row, factors_.data(), w);
        }
    });
    generator_ = generator;
}

void add_noise(const ImageView* source, const ImageView* destination, int32_t low, int32_t high,
               EngineRandom* random)
{
    Grain(low, high, random).apply(source, destination);
}

}  // namespace Filterwerk
