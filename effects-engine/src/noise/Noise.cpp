// The engine's pseudo-random generators and film grain.
#include <algorithm>
#include <bit>
#include <cstring>
#include <random>
#include <thread>
#include <type_traits>
#include <vector>

#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/primitives/RowDriver.h"
#include "effects-engine/src/lanes/ByteQuotients.h"
#include "effects-engine/src/noise/LcgBlocks.h"
#include "effects-engine/src/shared/SharedFilters.h"

namespace Filterwerk {

int32_t lcg_next(uint32_t& state)
{
    state = state * kLcgMultiplier + kLcgIncrement;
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

// Whole blocks of sixteen values from state, which is left after the last.
FILTERWERK_FORM_BODY void lcg_blocks_body(uint32_t& state, int32_t* __restrict out, int32_t blocks)
{
    LcgLanes lanes(state);
    for (int32_t b = 0; b < blocks; ++b) {
        LcgLanes::Words values;
        lanes.next(values);
        std::memcpy(out + LcgLanes::kCount * b, &values, sizeof values);
    }
    state = lanes.state();
}

FILTERWERK_FORMS_ENTRY
void lcg_blocks(uint32_t& state, int32_t* __restrict out, int32_t blocks)
{
    FILTERWERK_IN_FORMS(lcg_blocks_body(state, out, blocks));
}

// Each generator value of the row replaced by its factor; the OR of the
// factors, whose bits above the lowest eight tell whether any lies outside
// 0..255.
FILTERWERK_FORM_BODY uint32_t factors_of_values_body(const int32_t* __restrict factor_of, int32_t* values, int32_t n)
{
    uint32_t bits = 0;
    for (int32_t x = 0; x < n; ++x) {
        const int32_t factor = factor_of[values[x]];
        values[x] = factor;
        bits |= static_cast<uint32_t>(factor);
    }
    return bits;
}

FILTERWERK_FORMS_ENTRY
uint32_t factors_of_values(const int32_t* __restrict factor_of, int32_t* values, int32_t n)
{
    FILTERWERK_IN_AVX2_FORMS(factors_of_values_body(factor_of, values, n));
}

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
FILTERWERK_FORM_BODY void grain_row_body(uint8_t* row, const int32_t* __restrict factors, int32_t n)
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

template <bool ByteFactors>
FILTERWERK_FORMS_ENTRY
void grain_row(uint8_t* row, const int32_t* __restrict factors, int32_t n)
{
    FILTERWERK_IN_AVX2_FORMS(grain_row_body<ByteFactors>(row, factors, n));
}

}  // namespace

void lcg_values(uint32_t& state, int32_t* out, int32_t n)
{
    const int32_t blocks = std::max(n, 0) / LcgLanes::kCount;
    if (blocks > 0) {
        lcg_blocks(state, out, blocks);
    }
    for (int32_t x = blocks * LcgLanes::kCount; x < n; ++x) {
        out[x] = lcg_next(state);
    }
}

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
    // One generator step a pixel, in row order, taken in blocks from the
    // generator's state. EngineRandom's only member is that 32-bit state, so
    // its bytes are the state (checked below, and the grain test compares
    // the values and the final state with calls of next()).
    static_assert(std::is_trivially_copyable_v<EngineRandom> && sizeof(EngineRandom) == sizeof(uint32_t));
    auto state = std::bit_cast<uint32_t>(generator_);
    for_each_row(destination->height, [&](int32_t y) {
        lcg_values(state, factors_.data(), w);
        const uint32_t bits = factors_of_values(factor_of_.data(), factors_.data(), w);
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
    generator_ = EngineRandom(state);
}

void add_noise(const ImageView* source, const ImageView* destination, int32_t low, int32_t high,
               EngineRandom* random)
{
    Grain(low, high, random).apply(source, destination);
}

}  // namespace Filterwerk
