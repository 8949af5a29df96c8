#pragma once
// 16-bit-lane passes (HalfWordLanes.h) over pixels in either byte order
// (PixelOrder.h): Alpha is the byte kept, 0 in the engine's order, 3 in the
// caller's, and the three colour bytes follow it or come before it.
#include "effects-engine/src/lanes/HalfWordLanes.h"
#include "effects-engine/src/lanes/PixelOrder.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace Filterwerk::half_words {

template <int Alpha>
constexpr int kFirstColour = Alpha == 0 ? 1 : 0;

// Stores the 32 pixels of blocks a and b with colour bytes c0, c1, c2 (in
// byte order, bytes in 16-bit lanes in channel's order) and the alpha byte
// of a and b. In the engine's order that is store_pixels (red, green, blue).
template <int Alpha>
FILTERWERK_HALF_WORDS inline void store_ordered_pixels(uint8_t* out, __m512i a, __m512i b, __m512i c0, __m512i c1,
                                                       __m512i c2)
{
    static_assert(Alpha == 0 || Alpha == 3, "alpha is the first byte or the last");
    if constexpr (Alpha == 0) {
        store_pixels(out, a, b, c0, c1, c2);
    } else {
        // Bytes 0 and 1 of each pixel, then bytes 2 and 3, as 16-bit halves.
        const __m512i low = _mm512_or_si512(c0, _mm512_slli_epi16(c1, 8));
        const __m512i alpha = _mm512_set1_epi32(static_cast<int32_t>(0xFF000000u));
        // 0xF8: the first operand or (the second and the third).
        _mm512_storeu_si512(out, _mm512_ternarylogic_epi32(_mm512_unpacklo_epi16(low, c2), a, alpha, 0xF8));
        _mm512_storeu_si512(out + 64, _mm512_ternarylogic_epi32(_mm512_unpackhi_epi16(low, c2), b, alpha, 0xF8));
    }
}

}  // namespace Filterwerk::half_words

#pragma GCC diagnostic pop
