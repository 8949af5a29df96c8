#pragma once
// The luma (4899 r + 9617 g + 1868 b + 8192) >> 14 of 32 pixels' byte planes
// with AVX2, as a byte plane in the planes' own order (for functions
// compiled for AVX2; call them only where isa_available(InstructionSet::avx2)).
#include <immintrin.h>

namespace Filterwerk::avx2 {

// 128 H + L with H = 38 r + 75 g + 14 b + 64 and L = 35 r + 17 g + 76 b,
// each two multiply-adds of the byte pairs (r, g) and (b, 1) (each sum at
// most 127 x 255 x 2: no saturation); the floor by 2^14 is that of H +
// floor(L / 128) by 128. The unpacks and the pack work within 128-bit lanes,
// so each byte keeps its place.
__attribute__((target("avx2"), always_inline)) inline __m256i luma_of_planes(__m256i r, __m256i g, __m256i b)
{
    const __m256i high_rg = _mm256_set1_epi16(75 << 8 | 38), high_b1 = _mm256_set1_epi16(64 << 8 | 14);
    const __m256i low_rg = _mm256_set1_epi16(17 << 8 | 35), low_b1 = _mm256_set1_epi16(76);
    const __m256i one = _mm256_set1_epi8(1);
    auto half = [&](__m256i rg, __m256i b1) __attribute__((target("avx2"), always_inline)) {
        const __m256i high = _mm256_add_epi16(_mm256_maddubs_epi16(rg, high_rg), _mm256_maddubs_epi16(b1, high_b1));
        const __m256i low = _mm256_add_epi16(_mm256_maddubs_epi16(rg, low_rg), _mm256_maddubs_epi16(b1, low_b1));
        return _mm256_srli_epi16(_mm256_add_epi16(high, _mm256_srli_epi16(low, 7)), 7);
    };
    return _mm256_packus_epi16(half(_mm256_unpacklo_epi8(r, g), _mm256_unpacklo_epi8(b, one)),
                               half(_mm256_unpackhi_epi8(r, g), _mm256_unpackhi_epi8(b, one)));
}

}  // namespace Filterwerk::avx2
