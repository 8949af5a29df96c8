#pragma once
// A row of the high pass: the picture less its blur around 128, alpha 255.
#include <immintrin.h>

#include <cstdint>

namespace Filterwerk {

// The high pass of 64 bytes, for AVX-512 rows: of the saturating differences
// v - b and b - v one is 0, so this is clamp(v - b + 128).
__attribute__((target("avx512bw"))) inline __m512i high_pass_bytes(__m512i v, __m512i b)
{
    const __m512i middle = _mm512_set1_epi8(static_cast<char>(128));
    return _mm512_subs_epu8(_mm512_adds_epu8(middle, _mm512_subs_epu8(v, b)), _mm512_subs_epu8(b, v));
}

// out = clamp(in - blurred + 128, 0, 255) for red, green and blue and 255 for
// alpha, n 4-byte pixels; out may be in or blurred. `vector` false runs the
// plain loops alone (the tests hold both forms equal).
void high_pass_row(const uint8_t* in, const uint8_t* blurred, uint8_t* out, int32_t n, bool vector = true);

}  // namespace Filterwerk
