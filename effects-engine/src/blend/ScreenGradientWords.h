#pragma once
// screen_gradient (BlendArithmetic.h) in 16-bit lanes, for the x86-64-v4
// row functions of HalfWordLanes.h.
#include <immintrin.h>

#include "effects-engine/src/lanes/HalfWordLanes.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace Filterwerk::half_words {

// screen_gradient of the gradient bytes gc at the weights k over the bytes v.
// Every value fits an unsigned lane: gc v <= 65025; the screen lies in
// 0..255, so k v + (255 - k) screen <= 255 x 255 = 65025 (the products and
// their sum wrap modulo 2^16 but the true sum fits); both quotients by 255
// lie in by255's domain and are the same floors as quotient<255>.
FILTERWERK_HALF_WORDS inline __m512i screen_gradient_words(__m512i v, __m512i k, __m512i gc)
{
    const __m512i screen = _mm512_sub_epi16(_mm512_add_epi16(v, gc), by255(_mm512_mullo_epi16(gc, v)));
    const __m512i mixed =
        _mm512_add_epi16(_mm512_mullo_epi16(k, v), _mm512_mullo_epi16(_mm512_sub_epi16(set(255), k), screen));
    return _mm512_srli_epi16(_mm512_add_epi16(v, by255(mixed)), 1);
}

// screen_gradient_words where every gradient byte is 255: the screen is then
// 255 (255 v / 255 = v), and (k v + (255 - k) 255) / 255 = 255 - k + floor(k
// v / 255), as (255 - k) 255 is a multiple of 255.
FILTERWERK_HALF_WORDS inline __m512i screen_white_words(__m512i v, __m512i k)
{
    const __m512i mixed = _mm512_add_epi16(_mm512_sub_epi16(set(255), k), by255(_mm512_mullo_epi16(k, v)));
    return _mm512_srli_epi16(_mm512_add_epi16(v, mixed), 1);
}
// Where every gradient byte is 0, the screen is v and the result (v + 255 v
// / 255) / 2 = v: nothing to do.

// The first count (0..32) of 32 bytes of a per-pixel row as 16-bit lanes in
// channel_order (bytes_in_channel_order reads all 32); no byte past them is
// read.
FILTERWERK_HALF_WORDS inline __m512i first_bytes_in_channel_order(const uint8_t* p, int32_t count)
{
    const __mmask32 valid = count >= 32 ? ~__mmask32{0} : (__mmask32{1} << count) - 1;
    const __m512i words = _mm512_cvtepu8_epi16(_mm256_maskz_loadu_epi8(valid, p));
    return _mm512_permutexvar_epi16(channel_order(), words);
}

}  // namespace Filterwerk::half_words

#pragma GCC diagnostic pop
