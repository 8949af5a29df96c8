#pragma once
// x a / d, truncated, for a byte x and a fraction a / d below 1, in 16-bit
// lanes as the high half of one product (HalfWordLanes.h), in place of a
// product and a quotient: the multiplier m = ceil(2^16 a / d) exceeds
// 2^16 a / d by less than 1, so x m / 2^16 exceeds x a / d by less than
// 255 / 2^16, which is less than the 1 / d by which x a / d falls short of
// the next integer wherever d < 257; the two floors agree. The multiplier is
// checked on every byte all the same, at compile time.
#include <cstdint>

#include "effects-engine/src/lanes/HalfWordLanes.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace Filterwerk::half_words {

// ceil(2^16 a / d), or -1 where it does not fit 16 bits or misses a byte.
constexpr int32_t byte_fraction_multiplier(int32_t a, int32_t d)
{
    const int32_t m = static_cast<int32_t>((int64_t{a} * 65536 + d - 1) / d);
    if (m >= 65536) {
        return -1;
    }
    for (int32_t x = 0; x < 256; ++x) {
        if ((x * m) >> 16 != x * a / d) {
            return -1;
        }
    }
    return m;
}

template <int32_t A, int32_t D>
FILTERWERK_HALF_WORDS inline __m512i byte_fraction(__m512i x)
{
    constexpr int32_t m = byte_fraction_multiplier(A, D);
    static_assert(m >= 0, "a / d is not one high multiply on bytes");
    return _mm512_mulhi_epu16(x, set(static_cast<int16_t>(m)));
}

}  // namespace Filterwerk::half_words

#pragma GCC diagnostic pop
