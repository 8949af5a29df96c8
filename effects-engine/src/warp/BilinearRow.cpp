#include "effects-engine/src/warp/BilinearRow.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "effects-engine/primitives/InstructionSet.h"
#include "effects-engine/src/lanes/PrefetchLine.h"
#include "effects-engine/src/shared/SharedFilters.h"

namespace Filterwerk {

void sample_bilinear_point(const ImageView& src, float x, float y, uint8_t* out)
{
    x = std::isnan(x) ? 0.0f : std::clamp(x, -1.0f, static_cast<float>(src.width));
    y = std::isnan(y) ? 0.0f : std::clamp(y, -1.0f, static_cast<float>(src.height));
    const float fx0 = std::floor(x), fy0 = std::floor(y);
    const int32_t x0 = static_cast<int32_t>(fx0), y0 = static_cast<int32_t>(fy0);
    if (x0 >= 0 && y0 >= 0 && x0 + 1 < src.width && y0 + 1 < src.height) {
        // all four neighbours inside: no clamping needed
        const uint8_t* p = src.row(y0) + 4 * static_cast<ptrdiff_t>(x0);
        sample_bilinear(x - fx0, y - fy0, p, p + 4, p + src.stride_bytes, p + src.stride_bytes + 4, out);
        return;
    }
    uint8_t* d = src.data;
    sample_bilinear(x - fx0, y - fy0, pixel_at_clamped(d, x0, y0, src.width, src.height, src.stride_bytes),
                    pixel_at_clamped(d, x0 + 1, y0, src.width, src.height, src.stride_bytes),
                    pixel_at_clamped(d, x0, y0 + 1, src.width, src.height, src.stride_bytes),
                    pixel_at_clamped(d, x0 + 1, y0 + 1, src.width, src.height, src.stride_bytes), out);
}

namespace {

// Points may lie far apart in the picture, so each sample is likely a cache
// miss: asking for the rows of a point this many ahead keeps many in flight.
constexpr int32_t kAhead = 32;

int32_t clamped_index(float v, int32_t n)
{
    if (!(v > 0.0f)) {
        return 0;
    }
    return v >= static_cast<float>(n - 1) ? n - 1 : static_cast<int32_t>(v);
}

void prefetch_point(const ImageView& src, float x, float y)
{
    const int32_t px = clamped_index(x, src.width), py = clamped_index(y, src.height);
    const uint8_t* p = src.row(py) + 4 * static_cast<ptrdiff_t>(px);
    prefetch_line(p);
    prefetch_line(py + 1 < src.height ? p + src.stride_bytes : p);
}

}  // namespace

void sample_bilinear_row_plain(const ImageView& src, const float* xs, const float* ys, int32_t n, uint8_t* out)
{
    for (int32_t i = 0; i < n; ++i) {
        if (i + kAhead < n) {
            prefetch_point(src, xs[i + kAhead], ys[i + kAhead]);
        }
        sample_bilinear_point(src, xs[i], ys[i], out + 4 * static_cast<ptrdiff_t>(i));
    }
}

// Eight points a step: the floor, the fractions and, per byte, the two row
// blends and the column blend are the plain form's float operations in its
// order (no fused multiply-add), and the truncation and the clamp to a byte
// are its own. A step with any point whose neighbours are not all inside
// (or NaN) takes the plain form for its eight points.
__attribute__((target("avx2"))) void sample_bilinear_row_avx2(const ImageView& src, const float* xs,
                                                              const float* ys, int32_t n, uint8_t* out)
{
    // The gathers index the picture in pixel words from its start.
    constexpr int32_t kExactFloats = 1 << 24;
    const bool indexable = src.stride_bytes % 4 == 0 && src.width < kExactFloats && src.height < kExactFloats
                           && static_cast<int64_t>(src.height) * (src.stride_bytes / 4)
                                  < std::numeric_limits<int32_t>::max() - 1;
    if (!indexable) {
        sample_bilinear_row_plain(src, xs, ys, n, out);
        return;
    }
    const int32_t step = src.stride_bytes / 4;
    const int* base = reinterpret_cast<const int*>(src.data);
    const __m256 zero = _mm256_setzero_ps(), one = _mm256_set1_ps(1.0f);
    const __m256 last_x = _mm256_set1_ps(static_cast<float>(src.width - 1));
    const __m256 last_y = _mm256_set1_ps(static_cast<float>(src.height - 1));
    const __m256i row_step = _mm256_set1_epi32(step), next = _mm256_set1_epi32(1);
    const __m256i byte = _mm256_set1_epi32(0xFF), top_byte = _mm256_set1_epi32(255);
    const __m256i zero_i = _mm256_setzero_si256();
    // byte `by / 8` of each word as a float
    auto channel = [byte](__m256i word, int by) __attribute__((target("avx2"))) {
        return _mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srli_epi32(word, by), byte));
    };
    int32_t i = 0;
    for (; i + 8 <= n; i += 8) {
        for (int32_t k = i + kAhead; k < std::min(n, i + kAhead + 8); ++k) {
            prefetch_point(src, xs[k], ys[k]);
        }
        const __m256 x = _mm256_loadu_ps(xs + i), y = _mm256_loadu_ps(ys + i);
        // 0 <= x < width - 1: floor(x) and floor(x) + 1 are columns (false for NaN)
        const __m256 inside = _mm256_and_ps(
            _mm256_and_ps(_mm256_cmp_ps(x, zero, _CMP_GE_OQ), _mm256_cmp_ps(x, last_x, _CMP_LT_OQ)),
            _mm256_and_ps(_mm256_cmp_ps(y, zero, _CMP_GE_OQ), _mm256_cmp_ps(y, last_y, _CMP_LT_OQ)));
        if (_mm256_movemask_ps(inside) != 0xFF) {
            sample_bilinear_row_plain(src, xs + i, ys + i, 8, out + 4 * static_cast<ptrdiff_t>(i));
            continue;
        }
        const __m256 fx0 = _mm256_floor_ps(x), fy0 = _mm256_floor_ps(y);
        const __m256 fx = _mm256_sub_ps(x, fx0), fy = _mm256_sub_ps(y, fy0);
        const __m256 gx = _mm256_sub_ps(one, fx), gy = _mm256_sub_ps(one, fy);
        const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_cvttps_epi32(fy0), row_step),
                                            _mm256_cvttps_epi32(fx0));
        const __m256i below = _mm256_add_epi32(at, row_step);
        const __m256i tl = _mm256_i32gather_epi32(base, at, 4);
        const __m256i tr = _mm256_i32gather_epi32(base, _mm256_add_epi32(at, next), 4);
        const __m256i bl = _mm256_i32gather_epi32(base, below, 4);
        const __m256i br = _mm256_i32gather_epi32(base, _mm256_add_epi32(below, next), 4);
        __m256i result = zero_i;
        for (int k = 0; k < 4; ++k) {
            const int shift = 8 * k;
            const __m256 top =
                _mm256_add_ps(_mm256_mul_ps(channel(tl, shift), gx), _mm256_mul_ps(channel(tr, shift), fx));
            const __m256 bottom =
                _mm256_add_ps(_mm256_mul_ps(channel(bl, shift), gx), _mm256_mul_ps(channel(br, shift), fx));
            const __m256 v = _mm256_add_ps(_mm256_mul_ps(top, gy), _mm256_mul_ps(bottom, fy));
            const __m256i b = _mm256_min_epi32(_mm256_max_epi32(_mm256_cvttps_epi32(v), zero_i), top_byte);
            result = _mm256_or_si256(result, _mm256_slli_epi32(b, shift));
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * static_cast<ptrdiff_t>(i)), result);
    }
    sample_bilinear_row_plain(src, xs + i, ys + i, n - i, out + 4 * static_cast<ptrdiff_t>(i));
}

void sample_bilinear_row(const ImageView& src, const float* xs, const float* ys, int32_t n, uint8_t* out)
{
    if (isa_available(InstructionSet::avx2)) {
        sample_bilinear_row_avx2(src, xs, ys, n, out);
    } else {
        sample_bilinear_row_plain(src, xs, ys, n, out);
    }
}

}  // namespace Filterwerk
