#pragma once
// The grading looks' film grain as noise of a pixel's place: the value of a
// pixel (0 .. 32767, uniform, as the engine's generator gives) is a hash of
// the picture's seed plus the pixel's index in row order, y x width + x. No
// value depends on another, so every row, every piece of a row and every
// band of rows gets the bytes of the whole picture in one call, in any
// order, on any thread; and one picture with one seed gets the same grain in
// every call.
#include <cstdint>

namespace Filterwerk {

// The multipliers of grain_mix, which its forms in lanes share.
inline constexpr uint32_t kGrainMix1 = 0x7FEB352Du, kGrainMix2 = 0x846CA68Bu;

// A bijection of 32-bit words whose every output bit depends on every input
// bit (two multiply-xorshift rounds), so that consecutive indices give
// unrelated values.
constexpr uint32_t grain_mix(uint32_t v)
{
    v ^= v >> 16;
    v *= kGrainMix1;
    v ^= v >> 15;
    v *= kGrainMix2;
    v ^= v >> 16;
    return v;
}

// The grain value of the pixel of the given index under a seed: the top 15
// bits of the mix.
constexpr int32_t grain_value(uint32_t seed_plus_index)
{
    return static_cast<int32_t>(grain_mix(seed_plus_index) >> 17);
}

// The index of a row's first pixel plus the seed: a row's pixel x then has
// the value grain_value(grain_row_start(...) + x).
constexpr uint32_t grain_row_start(uint32_t seed, int32_t y, int32_t width)
{
    return seed + static_cast<uint32_t>(y) * static_cast<uint32_t>(width);
}

// The values of sixteen consecutive indices from a start, in a value of GCC's
// generic vector type, which each compiled form lowers to its own registers
// (the same integers in every form; vectors by reference, as a vector
// argument would change with the form's instruction set).
class GrainNoiseLanes {
public:
    static constexpr int32_t kCount = 16;
    using Words = uint32_t __attribute__((vector_size(4 * kCount)));

    [[gnu::always_inline]] explicit GrainNoiseLanes(uint32_t start)
    {
        for (int32_t l = 0; l < kCount; ++l) {
            indices_[l] = start + static_cast<uint32_t>(l);
        }
    }
    // The next sixteen values in index order; the lanes move on sixteen.
    [[gnu::always_inline]] void next(Words& values)
    {
        Words v = indices_;
        v ^= v >> 16;
        v *= kGrainMix1;
        v ^= v >> 15;
        v *= kGrainMix2;
        v ^= v >> 16;
        values = v >> 17;
        indices_ += static_cast<uint32_t>(kCount);
    }

private:
    Words indices_;
};

}  // namespace Filterwerk
