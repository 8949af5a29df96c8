#pragma once
// The unsharp mask's step in 16-bit lanes, for its AVX-512 row and the
// looks' own fused passes.
#include <immintrin.h>

#include <cstdint>

#include "effects-engine/src/lanes/ByteQuotients.h"

namespace Filterwerk {

// max(v + trunc((v - blurred) d / 255), 0) in each 16-bit lane for bytes v
// and blurred and |d| <= 128 (factor holds d in every lane): the product is
// at most 255 x 128 in size and the sum within -128..383. The truncated
// quotient of the product p is the sign of p times floor(|p| / 255), and for
// |p| <= 32640 floor(|p| / 255) is ByteQuotients.h's (|p| M) >> 23. The
// caller saturates the result at 255.
__attribute__((target("avx512bw"), always_inline)) inline __m512i sharpened_lanes(__m512i v, __m512i blurred,
                                                                                 __m512i factor)
{
    constexpr QuotientForm kBy255 = quotient_form(255, 23);
    static_assert(kBy255.limit >= 255 * 128 && kBy255.multiplier < 65536);
    const __m512i zero = _mm512_setzero_si512();
    const __m512i p = _mm512_mullo_epi16(_mm512_sub_epi16(v, blurred), factor);
    const __m512i u =
        _mm512_srli_epi16(_mm512_mulhi_epu16(_mm512_abs_epi16(p), _mm512_set1_epi16(static_cast<int16_t>(kBy255.multiplier))), 7);
    const __m512i q = _mm512_mask_sub_epi16(u, _mm512_movepi16_mask(p), zero, u);
    return _mm512_max_epi16(_mm512_add_epi16(v, q), zero);
}

// The same with AVX2: the quotient's sign put back by vpsignw (u is 0 where
// p is). The caller saturates the result at 255.
__attribute__((target("avx2"), always_inline)) inline __m256i sharpened_lanes_avx2(__m256i v, __m256i blurred,
                                                                                  __m256i factor)
{
    constexpr QuotientForm kBy255 = quotient_form(255, 23);
    const __m256i p = _mm256_mullo_epi16(_mm256_sub_epi16(v, blurred), factor);
    const __m256i u = _mm256_srli_epi16(
        _mm256_mulhi_epu16(_mm256_abs_epi16(p), _mm256_set1_epi16(static_cast<int16_t>(kBy255.multiplier))), 7);
    return _mm256_max_epi16(_mm256_add_epi16(v, _mm256_sign_epi16(u, p)), _mm256_setzero_si256());
}

}  // namespace Filterwerk
