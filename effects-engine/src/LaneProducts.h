#pragma once
// Products by constants in 16-bit lanes that stay one multiply each. GCC
// turns a multiply by a constant it can see into shifts, adds and
// subtracts, three to five instructions where the vector adders, not the
// multipliers, are what the long per-pixel chains wait on; hiding the
// constant behind an empty asm keeps the multiply. The product is the same.
#include <immintrin.h>

#include <cstdint>

#include "effects-engine/src/HalfWordLanes.h"

namespace Filterwerk::half_words {

FILTERWERK_HALF_WORDS inline __m512i product(__m512i x, int16_t k)
{
    __m512i factor = _mm512_set1_epi16(k);
    asm("" : "+v"(factor));
    return _mm512_mullo_epi16(x, factor);
}

}  // namespace Filterwerk::half_words
