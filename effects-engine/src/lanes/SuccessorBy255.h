#pragma once
// floor(x / 255) for 0 <= x <= 65025 in 16-bit lanes as one high multiply
// of x + 1 by 257, for sums that add a constant already (the + 1 joins it).
// With x = 255 k + r (r <= 254, k <= 255), (x + 1) 257 = 65536 k + 257 (r +
// 1) - k, and 0 < 257 (r + 1) - k < 65536, so its high half is k; the
// check below goes through every x.
#include <immintrin.h>

#include <cstdint>

#include "effects-engine/src/lanes/HalfWordLanes.h"

namespace Filterwerk::half_words {

// floor(x / 255) of lanes that hold x + 1.
FILTERWERK_HALF_WORDS inline __m512i by255_of_successor(__m512i x_plus_one)
{
    return _mm512_mulhi_epu16(x_plus_one, set(257));
}

constexpr bool successor_quotients_hold()
{
    for (int32_t x = 0; x <= 65025; ++x) {
        if ((x + 1) * 257 >> 16 != x / 255) {
            return false;
        }
    }
    return true;
}
static_assert(successor_quotients_hold(), "the high half of (x + 1) 257 is x / 255");

}  // namespace Filterwerk::half_words
