#include "effects-engine/src/ColumnFactorRow.h"

#include <immintrin.h>

#include "effects-engine/primitives/ImageView.h"

namespace Filterwerk {

// The products lie in 0 .. 255; the loop vectorises on double lanes, which
// give the bytes of the plain products.
__attribute__((target_clones("arch=x86-64-v4", "avx2", "default"))) void scale_by_column_plain(
    uint8_t* __restrict row, const double* __restrict factor, int32_t n)
{
    for (int32_t x = 0; x < n; ++x) {
        const double f = factor[x];
        for (int c = kRed; c <= kBlue; ++c) {
            row[4 * x + c] = static_cast<uint8_t>(static_cast<int32_t>(row[4 * x + c] * f));
        }
    }
}

bool scale_by_column_fast_available()
{
    static const bool available = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl");
    return available;
}

// GCC 12 warns that the undefined vector its unmasked AVX-512 intrinsics
// merge into may be used uninitialised; it is not (every lane is written).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
// Two pixels, all eight bytes, in one register of eight doubles: each byte
// times its pixel's factor, alpha times 1 (which keeps it exactly), then
// truncated as the plain loop does: the same double product per byte.
__attribute__((target("avx512f,avx512vl"))) void scale_by_column_fast(uint8_t* row, const double* factor,
                                                                       int32_t n)
{
    static_assert(kAlpha == 0, "alpha is the first byte of each pixel");
    const __m512i spread = _mm512_set_epi64(1, 1, 1, 1, 0, 0, 0, 0);
    const __m512d ones = _mm512_set1_pd(1.0);
    int32_t x = 0;
    for (; x + 2 <= n; x += 2) {
        const __m512d bytes =
            _mm512_cvtepi32_pd(_mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + 4 * x))));
        const __m512d f = _mm512_permutexvar_pd(spread, _mm512_castpd128_pd512(_mm_loadu_pd(factor + x)));
        const __m512d products = _mm512_mul_pd(bytes, _mm512_mask_blend_pd(0x11, f, ones));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(row + 4 * x), _mm256_cvtepi32_epi8(_mm512_cvttpd_epi32(products)));
    }
    scale_by_column_plain(row + 4 * x, factor + x, n - x);
}
#pragma GCC diagnostic pop

void scale_by_column(uint8_t* row, const double* factor, int32_t n)
{
    if (scale_by_column_fast_available()) {
        scale_by_column_fast(row, factor, n);
    } else {
        scale_by_column_plain(row, factor, n);
    }
}

}  // namespace Filterwerk
