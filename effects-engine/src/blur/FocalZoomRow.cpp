/*
 * Fades a zoomed row into its source row by distance from a centre point, writing the result over
 * the zoomed pixels. Groups of eight pixels take a single AVX2 pass when the row qualifies; the
 * pixels left over, or else the whole row, go through the mask, alpha_over and blend_images in
 * turn. One row can use both ways side by side, so a change to rounding or comparison order in one
 * must be matched in the other. No state is kept between rows.
 */
#include "effects-engine/src/blur/FocalZoomRow.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "effects-engine/primitives/Compositing.h"
#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/InstructionSet.h"
#include "effects-engine/src/shared/SharedFilters.h"

namespace Filterwerk {

namespace {

// The order of the tests matters: where e <= t, a distance up to t gives 0 and a larger one 255,
// so the division is never reached with e == t. With t = 10 and e = 20, d = 15 gives 0.5 * 255 =
// 127.5, cut to 127.
uint8_t mask_of(float d, float t, float e)
{
    if (d <= t) {
        return 0;
    }
    if (d >= e) {
        return 255;
    }
    return static_cast<uint8_t>(std::clamp(static_cast<int32_t>((d - t) / (e - t) * 255.0f), 0, 255));
}

// Expects whole to be a multiple of 8, as each step reads 32 bytes. For whole = 0 it returns true,
// and the caller's scalar steps then take the row.
__attribute__((target("avx2"))) bool opaque_eights(const uint8_t* in, int32_t whole)
{
    const __m256i alpha = _mm256_set1_epi32(0xFF << (8 * kAlpha));
    for (int32_t x = 0; x < whole; x += 8) {
        const __m256i p = _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 4 * ptrdiff_t{x})), alpha);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(p, alpha)) != -1) {
            return false;
        }
    }
    return true;
}

// (v 32897) >> 23: v / 255 for every 16-bit v.
__attribute__((target("avx2"))) __m256i over_255(__m256i v)
{
    // The high half of the product is already a shift by 16, so 7 more make 23. For v = 65025 that
    // is 32640, then 255. The cast only keeps the bit pattern, which mulhi_epu16 reads as
    // unsigned.
    return _mm256_srli_epi16(_mm256_mulhi_epu16(v, _mm256_set1_epi16(static_cast<int16_t>(32897))), 7);
}

// Whole eights of a row over an opaque source: the mask m (the same float
// steps as mask_of), then the colour (z m + s (255 - m) + 127) / 255 with
// alpha 255 (the over of an opaque bottom), then for the multiply that
// times s / 255. x - cx is exact in 32 bits and in floats as the caller
// keeps both within 2^24.
__attribute__((target("avx2"))) int32_t finish_eights(float dy, int32_t whole, int32_t cx, float t, float e,
                                                       const uint8_t* in, uint8_t* out, bool multiply)
{
    static_assert(kAlpha == 0, "alpha is the low byte of a pixel");
    const __m256 dy2 = _mm256_set1_ps(dy * dy), tv = _mm256_set1_ps(t), ev = _mm256_set1_ps(e);
    const __m256 span = _mm256_set1_ps(e - t), scale = _mm256_set1_ps(255.0f);
    const __m256i full = _mm256_set1_epi32(255), zero = _mm256_setzero_si256();
    const __m256i bytes_255 = _mm256_set1_epi16(255), half = _mm256_set1_epi16(127);
    __m256i dx_int = _mm256_sub_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), _mm256_set1_epi32(cx));
    for (int32_t x = 0; x < whole; x += 8) {
        const __m256 dx = _mm256_cvtepi32_ps(dx_int);
        dx_int = _mm256_add_epi32(dx_int, _mm256_set1_epi32(8));
        const __m256 d = _mm256_sqrt_ps(_mm256_add_ps(_mm256_mul_ps(dx, dx), dy2));
        const __m256i inside = _mm256_castps_si256(_mm256_cmp_ps(d, tv, _CMP_LE_OQ));
        const __m256i outside = _mm256_castps_si256(_mm256_cmp_ps(d, ev, _CMP_GE_OQ));
        // The division only where a pixel lies on the ramp.
        __m256i ramp = full;
        // Lanes off the ramp may hold values out of range here, but the selection below replaces
        // them.
        if (_mm256_movemask_epi8(_mm256_or_si256(inside, outside)) != -1) {
            ramp = _mm256_cvttps_epi32(_mm256_mul_ps(_mm256_div_ps(_mm256_sub_ps(d, tv), span), scale));
            ramp = _mm256_min_epi32(_mm256_max_epi32(ramp, zero), full);
        }
        // Clearing by inside comes last, so it wins over outside where both hold, as the first
        // test of mask_of does.
        const __m256i mask = _mm256_andnot_si256(inside, _mm256_blendv_epi8(ramp, full, outside));
        // The mask in every 16-bit lane of its pixel, laid out as the bytes
        // widened below: pixels 0, 1, 4, 5 low, 2, 3, 6, 7 high.
        const __m256i mask2 = _mm256_or_si256(mask, _mm256_slli_epi32(mask, 16));
        const __m256i m_low = _mm256_unpacklo_epi32(mask2, mask2), m_high = _mm256_unpackhi_epi32(mask2, mask2);
        const __m256i z = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out + 4 * ptrdiff_t{x}));
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 4 * ptrdiff_t{x}));
        // The weights m and 255 - m add up to 255, so a sum is at most 65025 + 127 = 65152 and
        // fits an unsigned 16-bit lane. With z = 200, s = 100, m = 127: 25400 + 12800 + 127 =
        // 38327, which gives 150.
        const __m256i z_low = _mm256_unpacklo_epi8(z, zero), z_high = _mm256_unpackhi_epi8(z, zero);
        const __m256i s_low = _mm256_unpacklo_epi8(s, zero), s_high = _mm256_unpackhi_epi8(s, zero);
        __m256i low = over_255(_mm256_add_epi16(
            _mm256_add_epi16(_mm256_mullo_epi16(z_low, m_low), _mm256_mullo_epi16(s_low, _mm256_sub_epi16(bytes_255, m_low))),
            half));
        __m256i high = over_255(_mm256_add_epi16(
            _mm256_add_epi16(_mm256_mullo_epi16(z_high, m_high),
                             _mm256_mullo_epi16(s_high, _mm256_sub_epi16(bytes_255, m_high))),
            half));
        // No half is added here, so the quotient is truncated: 150 over a source of 100 gives
        // 15000 / 255 = 58.
        if (multiply) {
            low = over_255(_mm256_mullo_epi16(low, s_low));
            high = over_255(_mm256_mullo_epi16(high, s_high));
        }
        // packus works within each 128-bit half, which puts pixels 0, 1, 4, 5 and 2, 3, 6, 7 back
        // in order. The OR then sets the alpha byte to 255, whatever its lane computed.
        const __m256i result = _mm256_or_si256(_mm256_packus_epi16(low, high), full);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * ptrdiff_t{x}), result);
    }
    return whole;
}

}  // namespace

void focal_zoom_finish_row(int32_t y, int32_t w, int32_t cx, int32_t cy, float t, float e, const uint8_t* in,
                           uint8_t* out, int32_t blend_mode)
{
    // Subtracting in 64 bits keeps a far-off centre from overflowing.
    const float dy = static_cast<float>(y - static_cast<int64_t>(cy));
    constexpr int32_t kExact = 1 << 24;
    const int32_t whole = w / 8 * 8;
    // A row over its own source would have the mask as the source's alpha.
    const bool apart = in + 4 * ptrdiff_t{w} <= out || out + 4 * ptrdiff_t{w} <= in;
    // opaque_eights runs AVX2 instructions, so it must stay behind the processor test. If any
    // condition fails, done is 0 and the steps below take the whole row.
    const bool eights = apart && isa_available(InstructionSet::avx2)
                        && (blend_mode == 0 || blend_mode == kBlendMultiply)
                        && w < kExact && cx > -kExact && cx < kExact && opaque_eights(in, whole);
    const int32_t done = eights ? finish_eights(dy, whole, cx, t, e, in, out, blend_mode == kBlendMultiply) : 0;
    // Also returns for w = 0. A row of 19 pixels with 16 done goes on with the last 3.
    if (done == w) {
        return;
    }
    // Every alpha must be in place before alpha_over, which takes the mask from row_out.
    for (int32_t x = done; x < w; ++x) {
        const float dx = static_cast<float>(x - static_cast<int64_t>(cx));
        out[4 * ptrdiff_t{x} + kAlpha] = mask_of(std::sqrt(dx * dx + dy * dy), t, e);
    }
    const ImageView row_out{out + 4 * ptrdiff_t{done}, 1, w - done, 4 * (w - done)};
    const ImageView row_in{const_cast<uint8_t*>(in) + 4 * ptrdiff_t{done}, 1, w - done, 4 * (w - done)};
    alpha_over(&row_out, &row_in, &row_out);
    // Blends the result of alpha_over, not the zoomed pixels, so the two calls can't be swapped.
    if (blend_mode != 0) {
        blend_images(&row_out, &row_in, &row_out, blend_mode);
    }
}

}  // namespace Filterwerk
