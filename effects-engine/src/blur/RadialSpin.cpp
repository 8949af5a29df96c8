/*
 * Blurs pixels along circles round a centre: each becomes the weighted mean of itself and of
 * samples turned j steps to either side at the same distance, with alpha set to 255. radial_span
 * splits a stretch of a row among kernels for eight, four and one pixels. The wide kernels bracket
 * the library's float sine and cosine, and ask the library itself only where the bracket leaves
 * the source pixel open, so they pick the samples radial_pixel would. They read spin.turns, so
 * prepare_turns has to run first, and again after n or step changes.
 */
#include "effects-engine/src/blur/RadialSpin.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <iterator>

#include "effects-engine/primitives/InstructionSet.h"

namespace Filterwerk {

namespace {

// The degree conversions of the scalar and wide paths and prepare_turns share this one float. A
// closer value in just one of them would move its angles away from the others.
constexpr float kPi = 3.14159265f;

// The upper test comes before the cast, so a value too large for int32_t is never converted. A
// negative v or a NaN fails v > 0 and gives 0; with size 10, 9.7 gives 9 and 3.8 gives 3.
int32_t clamp_index(float v, int32_t size)
{
    return v > 0.0f ? (v >= static_cast<float>(size - 1) ? size - 1 : static_cast<int32_t>(v)) : 0;
}

// Degrees from 0 to 360: atan2 gives -180 to 180 and the negative half is lifted by a turn, so dx
// = 0, dy = -1 goes from -90 to 270. A tiny negative angle can round to exactly 360.
float pixel_angle(float dx, float dy)
{
    float a = std::atan2(dy, dx) * 180.0f / kPi;
    if (a < 0.0f) {
        a += 360.0f;
    }
    return a;
}

// The angle of sample j on one side, wrapped by at most one turn: a = 350, j = 2, step = 10 and
// sign = 1 give 370, then 10 degrees, about 0.1745 radians. Larger overshoots stay outside 0 to
// 360. The wide kernels repeat these float operations in this order, as another order could round
// differently.
float sample_radians(float a, float sign, int32_t j, float step)
{
    float b = a + sign * static_cast<float>(j) * step;
    b = b < 0.0f ? b + 360.0f : (b > 360.0f ? b - 360.0f : b);
    return b * kPi / 180.0f;
}

// The byte offset in the source of the sample at rad, d pixels from the
// centre, from the library's sine and cosine.
ptrdiff_t sample_offset(const ImageView* source, float cx, float cy, float rad, float d)
{
    return ptrdiff_t{clamp_index(std::trunc(cy + std::sin(rad) * d), source->height)} * source->stride_bytes
           + 4 * ptrdiff_t{clamp_index(std::trunc(cx + std::cos(rad) * d), source->width)};
}

// The first of the three colour bytes, which follow one another.
int first_colour(const RadialSpin& spin) { return spin.alpha == 0 ? 1 : 0; }

// The mean of the pixel and its samples, as bytes.
void finish_pixel(const uint8_t* in, const float* sum, const RadialSpin& spin, uint8_t* out)
{
    out[spin.alpha] = 255;
    for (int c = first_colour(spin); c < first_colour(spin) + 3; ++c) {
        // Truncated, not rounded: a byte of 100 with weight[0] = 2, sum 303 and total 4 gives
        // 125.75 and so 125. As each j adds two samples, this is a true mean when total is
        // weight[0] plus twice the other weights up to n.
        const float v = std::trunc((static_cast<float>(in[c]) * spin.weight[0] + sum[c]) / spin.total);
        out[c] = static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f));
    }
}

// The series of the sine (after its first term, r (1 + z (...))) and of
// the cosine in z = r^2.
constexpr double kSine[] = {-1.0 / 6,     1.0 / 120,       -1.0 / 5040,         1.0 / 362880,
                            -1.0 / 39916800, 1.0 / 6227020800, -1.0 / 1307674368000};
// This list holds its leading 1, while kSine starts at the second term. That is why the sine is
// built as r + r z (...) and the cosine is the bare series.
constexpr double kCosine[] = {1.0,         -1.0 / 2,        1.0 / 24,            -1.0 / 720,         1.0 / 40320,
                              -1.0 / 3628800, 1.0 / 479001600, -1.0 / 87178291200, 1.0 / 20922789888000};

// c[0] + c[1] z + ... in four lanes.
__attribute__((target("avx2"))) __m256d series(__m256d z, const double* c, size_t count)
{
    // Horner's scheme from the highest power down; count must be at least 1, since c[count - 1] is
    // read first.
    __m256d v = _mm256_set1_pd(c[count - 1]);
    for (size_t i = count - 1; i-- > 0;) {
        v = _mm256_add_pd(_mm256_mul_pd(v, z), _mm256_set1_pd(c[i]));
    }
    return v;
}

// Sine and cosine of four doubles |x| <= 8 to about 1e-15: the quarter
// turns taken off in three parts, then the series to the 15th and 16th
// powers on |r| <= pi/4 (the next terms are below 1e-16).
__attribute__((target("avx2"))) void sin_cos4(__m256d x, __m256d& sine, __m256d& cosine)
{
    // k is the nearest whole number of quarter turns, at most 5 in size for |x| <= 8. For x = 2,
    // 1.273 rounds to k = 1 and leaves r = 0.429; the sine is then cos(r) = 0.909 and the cosine
    // -sin(r) = -0.416.
    const __m256d k = _mm256_round_pd(_mm256_mul_pd(x, _mm256_set1_pd(0.63661977236758134308)),
                                      _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
    // The largest part goes first, while x and k times it nearly cancel; the two small parts then
    // restore the low bits of pi/2 that the first lacks. Merging the three into one constant would
    // lose them.
    __m256d r = _mm256_sub_pd(x, _mm256_mul_pd(k, _mm256_set1_pd(1.57079632673412561417e+00)));
    r = _mm256_sub_pd(r, _mm256_mul_pd(k, _mm256_set1_pd(6.07710050650619224932e-11)));
    r = _mm256_sub_pd(r, _mm256_mul_pd(k, _mm256_set1_pd(2.02226624879595063154e-21)));
    const __m256d z = _mm256_mul_pd(r, r);
    const __m256d s = _mm256_add_pd(r, _mm256_mul_pd(_mm256_mul_pd(r, z), series(z, kSine, std::size(kSine))));
    const __m256d c = series(z, kCosine, std::size(kCosine));
    // Only the two low bits of the count matter, and two's complement keeps them right for
    // negative k: k = -1 ends in binary 11, which is three quarter turns.
    const __m256i q = _mm256_cvtepi32_epi64(_mm256_cvtpd_epi32(k));
    const __m256d odd = _mm256_castsi256_pd(_mm256_cmpeq_epi64(_mm256_and_si256(q, _mm256_set1_epi64x(1)),
                                                               _mm256_set1_epi64x(1)));
    const __m256i two = _mm256_set1_epi64x(2);
    // Bit 1 of the count, moved up 62 places, lands on the sign bit of the double. It is set for
    // two and three quarter turns, where the sine changes sign.
    const __m256d sine_negative = _mm256_castsi256_pd(_mm256_slli_epi64(_mm256_and_si256(q, two), 62));
    // The cosine changes sign for one and two quarter turns, which are the counts whose bit 1 is
    // set once 1 is added.
    const __m256d cosine_negative =
        _mm256_castsi256_pd(_mm256_slli_epi64(_mm256_and_si256(_mm256_add_epi64(q, _mm256_set1_epi64x(1)), two), 62));
    // After an odd number of quarter turns sine and cosine trade places; blendv takes its second
    // operand where the mask is set.
    sine = _mm256_xor_pd(_mm256_blendv_pd(s, c, odd), sine_negative);
    cosine = _mm256_xor_pd(_mm256_blendv_pd(c, s, odd), cosine_negative);
}

// The float range that holds the library's float result for an exact value
// v known to about 1e-15: its error is within an ulp, 1.2e-7 |v|, and the
// margin here is twice that, plus rounding.
__attribute__((target("avx2"))) void float_range(__m256d v_low, __m256d v_high, __m256& low, __m256& high)
{
    // v_low and v_high are the lower and upper four lanes, not bounds; low and high are the
    // bounds. For v = 1 the range is about 0.99999975 to 1.00000025. The absolute part keeps some
    // width near zero, where the relative part vanishes.
    const __m256d sign = _mm256_set1_pd(-0.0);
    const __m256d relative = _mm256_set1_pd(2.5e-7), absolute = _mm256_set1_pd(1e-11);
    const __m256d tl = _mm256_add_pd(_mm256_mul_pd(_mm256_andnot_pd(sign, v_low), relative), absolute);
    const __m256d th = _mm256_add_pd(_mm256_mul_pd(_mm256_andnot_pd(sign, v_high), relative), absolute);
    low = _mm256_set_m128(_mm256_cvtpd_ps(_mm256_sub_pd(v_high, th)), _mm256_cvtpd_ps(_mm256_sub_pd(v_low, tl)));
    high = _mm256_set_m128(_mm256_cvtpd_ps(_mm256_add_pd(v_high, th)), _mm256_cvtpd_ps(_mm256_add_pd(v_low, tl)));
}

// clamp_index(trunc(centre + s d)) in eight lanes.
__attribute__((target("avx2"))) __m256i lane_index(__m256 centre, __m256 s, __m256 d, __m256 last_f, __m256i last)
{
    // The same product and sum as in sample_offset. Since d is never negative, the result cannot
    // fall as s grows, even after rounding, which is what lets the callers test only the two ends
    // of a range.
    const __m256 v = _mm256_add_ps(centre, _mm256_mul_ps(s, d));
    // The conversion truncates, and gives a meaningless integer for values beyond int32_t; the
    // blend replaces those at the top with last, and the mask below zeroes negative values and
    // NaN, as clamp_index does.
    const __m256i inner = _mm256_castps_si256(_mm256_blendv_ps(_mm256_castsi256_ps(_mm256_cvttps_epi32(v)),
                                                               _mm256_castsi256_ps(last),
                                                               _mm256_cmp_ps(v, last_f, _CMP_GE_OQ)));
    return _mm256_and_si256(inner, _mm256_castps_si256(_mm256_cmp_ps(v, _mm256_setzero_ps(), _CMP_GT_OQ)));
}

// Byte c of a pixel in memory is bits 8c to 8c + 7 of its little-endian 32-bit lane.
__attribute__((target("avx2"))) __m256 channel(__m256i pixels, int c)
{
    return _mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srli_epi32(pixels, 8 * c), _mm256_set1_epi32(0xFF)));
}

// Eight pixels from x of row y.
__attribute__((target("avx2"))) void spin_eight(const ImageView* source, const RadialSpin& spin, int32_t x,
                                                int32_t y, uint8_t* out)
{
    // The caller makes sure that x + 7 is still inside the row. out is the start of the output
    // row, not the address of pixel x.
    const __m256 cx = _mm256_set1_ps(spin.cx), cy = _mm256_set1_ps(spin.cy);
    const __m256 dx = _mm256_sub_ps(
        _mm256_cvtepi32_ps(_mm256_add_epi32(_mm256_set1_epi32(x), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7))), cx);
    const __m256 dy = _mm256_sub_ps(_mm256_set1_ps(static_cast<float>(y)), cy);
    const __m256 d = _mm256_sqrt_ps(_mm256_add_ps(_mm256_mul_ps(dx, dx), _mm256_mul_ps(dy, dy)));
    alignas(32) float dxs[8], dys[8], ds[8], angles[8];
    _mm256_store_ps(dxs, dx);
    _mm256_store_ps(dys, dy);
    _mm256_store_ps(ds, d);
    // The angle comes from the library lane by lane, so it is the very float that pixel_angle
    // starts from; no range test covers an error made here.
    for (int i = 0; i < 8; ++i) {
        angles[i] = std::atan2(dys[i], dxs[i]);
    }
    // Multiply, then divide, as pixel_angle does: one combined factor could round to another
    // float.
    __m256 a = _mm256_div_ps(_mm256_mul_ps(_mm256_load_ps(angles), _mm256_set1_ps(180.0f)), _mm256_set1_ps(kPi));
    a = _mm256_blendv_ps(a, _mm256_add_ps(a, _mm256_set1_ps(360.0f)),
                         _mm256_cmp_ps(a, _mm256_setzero_ps(), _CMP_LT_OQ));
    // The pixel's angle in radians and its sine and cosine, two halves.
    const __m256d to_radians = _mm256_set1_pd(static_cast<double>(kPi) / 180.0);
    // Angles of at most 360 degrees give at most about 6.283 here, inside the range sin_cos4 is
    // good for.
    const __m256d base[2] = {_mm256_mul_pd(_mm256_cvtps_pd(_mm256_castps256_ps128(a)), to_radians),
                             _mm256_mul_pd(_mm256_cvtps_pd(_mm256_extractf128_ps(a, 1)), to_radians)};
    __m256d base_sine[2], base_cosine[2];
    sin_cos4(base[0], base_sine[0], base_cosine[0]);
    sin_cos4(base[1], base_sine[1], base_cosine[1]);
    const __m256 last_x_f = _mm256_set1_ps(static_cast<float>(source->width - 1));
    const __m256 last_y_f = _mm256_set1_ps(static_cast<float>(source->height - 1));
    const __m256i last_x = _mm256_set1_epi32(source->width - 1), last_y = _mm256_set1_epi32(source->height - 1);
    const __m256i stride = _mm256_set1_epi32(source->stride_bytes);
    const __m256 zero = _mm256_setzero_ps(), full = _mm256_set1_ps(360.0f);
    const __m256d turn_d = _mm256_set1_pd(6.283185307179586477), per_turn = _mm256_set1_pd(0.15915494309189533577);
    const __m256d half = _mm256_set1_pd(0.5), sign_d = _mm256_set1_pd(-0.0), small = _mm256_set1_pd(1e-4);
    __m256 sum[4] = {zero, zero, zero, zero};
    // Walks the triples of turn, sine and cosine in the order prepare_turns stored them: j rising,
    // the negative side before the positive. The loops below must keep that order.
    const double* turn = spin.turns.data();
    for (int32_t j = 1; j <= spin.n; ++j) {
        const __m256 w = _mm256_set1_ps(spin.weight[j]);
        for (const float sign : {-1.0f, 1.0f}) {
            __m256 b = _mm256_add_ps(a, _mm256_set1_ps(sign * static_cast<float>(j) * spin.step));
            const __m256 below = _mm256_cmp_ps(b, zero, _CMP_LT_OQ);
            const __m256 above = _mm256_cmp_ps(b, full, _CMP_GT_OQ);
            // Both masks come from the unwrapped b, so a lane is moved by one turn at most, just
            // as in sample_radians.
            b = _mm256_blendv_ps(_mm256_blendv_ps(b, _mm256_sub_ps(b, full), above), _mm256_add_ps(b, full), below);
            const __m256 rad = _mm256_div_ps(_mm256_mul_ps(b, _mm256_set1_ps(kPi)), _mm256_set1_ps(180.0f));
            // sin and cos of rad = base + turn + e, e the float steps' rest
            // (whole turns taken off), by the series to e^2: what is left
            // is below e^3 / 6, under 2e-13 for |e| <= 1e-4; larger rests
            // go to the library.
            const __m256d delta = _mm256_set1_pd(turn[0]), ts = _mm256_set1_pd(turn[1]), tc = _mm256_set1_pd(turn[2]);
            turn += 3;
            __m256d sines[2], cosines[2], far_d[2];
            for (int half_index = 0; half_index < 2; ++half_index) {
                const __m256d r = _mm256_cvtps_pd(half_index == 0 ? _mm256_castps256_ps128(rad)
                                                                  : _mm256_extractf128_ps(rad, 1));
                // e is what float rounding and wrapping add to base + turn. A wrap down takes off
                // 2 kPi, about 6.28318548, so m is -1 and adding back the true turn leaves e near
                // -1.7e-7; that gap between kPi and pi is real in rad and has to be kept.
                __m256d e = _mm256_sub_pd(_mm256_sub_pd(r, base[half_index]), delta);
                const __m256d m = _mm256_round_pd(_mm256_mul_pd(e, per_turn), _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
                e = _mm256_sub_pd(e, _mm256_mul_pd(m, turn_d));
                const __m256d sb = base_sine[half_index], cb = base_cosine[half_index];
                // The addition formulas give the sine and cosine of base + turn from stored
                // values, so no sine or cosine series runs per sample.
                const __m256d st = _mm256_add_pd(_mm256_mul_pd(sb, tc), _mm256_mul_pd(cb, ts));
                const __m256d ct = _mm256_sub_pd(_mm256_mul_pd(cb, tc), _mm256_mul_pd(sb, ts));
                const __m256d h = _mm256_mul_pd(_mm256_mul_pd(e, e), half);
                sines[half_index] = _mm256_sub_pd(_mm256_add_pd(st, _mm256_mul_pd(ct, e)), _mm256_mul_pd(st, h));
                cosines[half_index] = _mm256_sub_pd(_mm256_sub_pd(ct, _mm256_mul_pd(st, e)), _mm256_mul_pd(ct, h));
                // The not-less-or-equal test is also true for NaN, so such lanes go to the library
                // as well.
                far_d[half_index] = _mm256_cmp_pd(_mm256_andnot_pd(sign_d, e), small, _CMP_NLE_UQ);
            }
            const __m256d s_low = sines[0], s_high = sines[1], c_low = cosines[0], c_high = cosines[1];
            const int far_rest = _mm256_movemask_pd(far_d[0]) | (_mm256_movemask_pd(far_d[1]) << 4);
            __m256 s_min, s_max, c_min, c_max;
            float_range(s_low, s_high, s_min, s_max);
            float_range(c_low, c_high, c_min, c_max);
            // The index at the low end of the range; it is used as it stands if the high end gives
            // the same one.
            const __m256i iy = lane_index(cy, s_min, d, last_y_f, last_y);
            const __m256i ix = lane_index(cx, c_min, d, last_x_f, last_x);
            // Nonzero where the two ends fall on different rows or columns. With a centre of 10
            // and d = 5, a sine range straddling 0.4 straddles 12, so row 11 or 12 is still open;
            // a range about 0.45 gives 12 at both ends.
            const __m256i unsure =
                _mm256_or_si256(_mm256_xor_si256(iy, lane_index(cy, s_max, d, last_y_f, last_y)),
                                _mm256_xor_si256(ix, lane_index(cx, c_max, d, last_x_f, last_x)));
            // Angles far beyond a turn (steps of huge blurs) go to the library
            // too, so the whole turns taken off the rest stay exact.
            const __m256 far = _mm256_cmp_ps(_mm256_andnot_ps(_mm256_set1_ps(-0.0f), rad), _mm256_set1_ps(8.0f),
                                             _CMP_NLE_UQ);
            __m256i offset = _mm256_add_epi32(_mm256_mullo_epi32(iy, stride), _mm256_slli_epi32(ix, 2));
            // One bit per pixel that needs the library. The equality mask marks the settled lanes,
            // so it is inverted, and the final mask drops the high bits that the inversion sets.
            const int bad = (~_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(unsure, _mm256_setzero_si256())))
                             | _mm256_movemask_ps(far) | far_rest)
                            & 0xFF;
            if (bad != 0) {
                alignas(32) int32_t offsets[8];
                alignas(32) float rads[8];
                _mm256_store_si256(reinterpret_cast<__m256i*>(offsets), offset);
                _mm256_store_ps(rads, rad);
                for (int i = 0; i < 8; ++i) {
                    if ((bad >> i) & 1) {
                        // The narrowing loses nothing because radial_span comes here only if the
                        // image's byte offsets fit in 32 bits.
                        offsets[i] = static_cast<int32_t>(sample_offset(source, spin.cx, spin.cy, rads[i], ds[i]));
                    }
                }
                offset = _mm256_load_si256(reinterpret_cast<const __m256i*>(offsets));
            }
            // A scale of 1 because the offsets are already in bytes; each lane reads one whole
            // four-byte pixel.
            const __m256i pixels = _mm256_i32gather_epi32(reinterpret_cast<const int*>(source->data), offset, 1);
            for (int c = first_colour(spin); c < first_colour(spin) + 3; ++c) {
                // Samples are added in the same order as in radial_pixel. Float sums depend on
                // order, so regrouping them could change a truncated result by one.
                sum[c] = _mm256_add_ps(sum[c], _mm256_mul_ps(channel(pixels, c), w));
            }
        }
    }
    const __m256i in = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source->row(y) + 4 * ptrdiff_t{x}));
    const __m256 w0 = _mm256_set1_ps(spin.weight[0]), total = _mm256_set1_ps(spin.total);
    // Starts with 255 in the alpha byte alone, 0xFF000000 for alpha = 3; the colours are then
    // or-ed into bytes that are still zero.
    __m256i result = _mm256_set1_epi32(static_cast<int32_t>(0xFFu << (8 * spin.alpha)));
    for (int c = first_colour(spin); c < first_colour(spin) + 3; ++c) {
        __m256 v = _mm256_div_ps(_mm256_add_ps(_mm256_mul_ps(channel(in, c), w0), sum[c]), total);
        // Truncated and limited to 0 to 255 before packing, since a larger value would spill into
        // the next byte of the pixel.
        v = _mm256_min_ps(_mm256_max_ps(_mm256_round_ps(v, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC), zero),
                          _mm256_set1_ps(255.0f));
        result = _mm256_or_si256(result, _mm256_slli_epi32(_mm256_cvttps_epi32(v), 8 * c));
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * ptrdiff_t{x}), result);
}

// The same steps in the x86-64 baseline's SSE2, four pixels at a time: no
// rounding instruction (the nearest whole number by adding and taking off
// 1.5 2^52, the same for |x| < 2^51), no blend and no gather.
__m128d nearest(__m128d x)
{
    // Adding the constant pushes the fraction out of the mantissa, so the sum rounds to a whole
    // number: 1.273 comes back as 1. This needs the default rounding mode and a build that does
    // not cancel the two steps algebraically.
    const __m128d magic = _mm_set1_pd(6755399441055744.0);
    return _mm_sub_pd(_mm_add_pd(x, magic), magic);
}

// The mask must be all ones or all zeros in a lane, as the compares give it. The chosen value
// comes before the other, the reverse of blendv's order.
__m128d select_pd(__m128d mask, __m128d yes, __m128d no)
{
    return _mm_or_pd(_mm_and_pd(mask, yes), _mm_andnot_pd(mask, no));
}

__m128 select_ps(__m128 mask, __m128 yes, __m128 no)
{
    return _mm_or_ps(_mm_and_ps(mask, yes), _mm_andnot_ps(mask, no));
}

__m128d series2(__m128d z, const double* c, size_t count)
{
    __m128d v = _mm_set1_pd(c[count - 1]);
    for (size_t i = count - 1; i-- > 0;) {
        v = _mm_add_pd(_mm_mul_pd(v, z), _mm_set1_pd(c[i]));
    }
    return v;
}

void sin_cos2(__m128d x, __m128d& sine, __m128d& cosine)
{
    const __m128d k = nearest(_mm_mul_pd(x, _mm_set1_pd(0.63661977236758134308)));
    __m128d r = _mm_sub_pd(x, _mm_mul_pd(k, _mm_set1_pd(1.57079632673412561417e+00)));
    r = _mm_sub_pd(r, _mm_mul_pd(k, _mm_set1_pd(6.07710050650619224932e-11)));
    r = _mm_sub_pd(r, _mm_mul_pd(k, _mm_set1_pd(2.02226624879595063154e-21)));
    const __m128d z = _mm_mul_pd(r, r);
    const __m128d s = _mm_add_pd(r, _mm_mul_pd(_mm_mul_pd(r, z), series2(z, kSine, std::size(kSine))));
    const __m128d c = series2(z, kCosine, std::size(kCosine));
    // The quarter count in both halves of each 64-bit lane: its low bits are
    // those of the 64-bit count.
    const __m128i q32 = _mm_cvtpd_epi32(k);
    // The upper half of each lane is just a copy and means nothing as a number; the masks with 1
    // and 2 below discard it.
    const __m128i q = _mm_unpacklo_epi32(q32, q32);
    // SSE2 has no 64-bit equality test, so 0 minus the low bit makes the mask: 1 becomes all ones
    // and 0 stays zero.
    const __m128d odd = _mm_castsi128_pd(_mm_sub_epi64(_mm_setzero_si128(), _mm_and_si128(q, _mm_set1_epi64x(1))));
    const __m128i two = _mm_set1_epi64x(2);
    const __m128d sine_negative = _mm_castsi128_pd(_mm_slli_epi64(_mm_and_si128(q, two), 62));
    const __m128d cosine_negative =
        _mm_castsi128_pd(_mm_slli_epi64(_mm_and_si128(_mm_add_epi64(q, _mm_set1_epi64x(1)), two), 62));
    sine = _mm_xor_pd(select_pd(odd, c, s), sine_negative);
    cosine = _mm_xor_pd(select_pd(odd, s, c), cosine_negative);
}

void float_range2(__m128d v_low, __m128d v_high, __m128& low, __m128& high)
{
    const __m128d sign = _mm_set1_pd(-0.0);
    const __m128d relative = _mm_set1_pd(2.5e-7), absolute = _mm_set1_pd(1e-11);
    const __m128d tl = _mm_add_pd(_mm_mul_pd(_mm_andnot_pd(sign, v_low), relative), absolute);
    const __m128d th = _mm_add_pd(_mm_mul_pd(_mm_andnot_pd(sign, v_high), relative), absolute);
    // Each conversion leaves its two floats in the lower half, and movelh joins them with v_low's
    // pair first, so the lanes stay in pixel order.
    low = _mm_movelh_ps(_mm_cvtpd_ps(_mm_sub_pd(v_low, tl)), _mm_cvtpd_ps(_mm_sub_pd(v_high, th)));
    high = _mm_movelh_ps(_mm_cvtpd_ps(_mm_add_pd(v_low, tl)), _mm_cvtpd_ps(_mm_add_pd(v_high, th)));
}

__m128i lane_index4(__m128 centre, __m128 s, __m128 d, __m128 last_f, __m128i last)
{
    const __m128 v = _mm_add_ps(centre, _mm_mul_ps(s, d));
    // The limits are applied as in lane_index: last replaces the converted value at the top, and
    // the mask below gives 0 for negative values and NaN.
    const __m128 inner = select_ps(_mm_cmpge_ps(v, last_f), _mm_castsi128_ps(last),
                                   _mm_castsi128_ps(_mm_cvttps_epi32(v)));
    return _mm_and_si128(_mm_castps_si128(inner), _mm_castps_si128(_mm_cmpgt_ps(v, _mm_setzero_ps())));
}

// Four pixels from x of row y.
void spin_four(const ImageView* source, const RadialSpin& spin, int32_t x, int32_t y, uint8_t* out)
{
    // Needs x + 3 inside the row; out is again the start of the output row. The float steps match
    // those of radial_pixel, so a pixel's samples do not depend on which kernel gets it.
    const __m128 cx = _mm_set1_ps(spin.cx), cy = _mm_set1_ps(spin.cy);
    const __m128 dx = _mm_sub_ps(_mm_cvtepi32_ps(_mm_add_epi32(_mm_set1_epi32(x), _mm_setr_epi32(0, 1, 2, 3))), cx);
    const __m128 dy = _mm_sub_ps(_mm_set1_ps(static_cast<float>(y)), cy);
    const __m128 d = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy)));
    alignas(16) float dxs[4], dys[4], ds[4], angles[4];
    _mm_store_ps(dxs, dx);
    _mm_store_ps(dys, dy);
    _mm_store_ps(ds, d);
    for (int i = 0; i < 4; ++i) {
        angles[i] = std::atan2(dys[i], dxs[i]);
    }
    __m128 a = _mm_div_ps(_mm_mul_ps(_mm_load_ps(angles), _mm_set1_ps(180.0f)), _mm_set1_ps(kPi));
    a = select_ps(_mm_cmplt_ps(a, _mm_setzero_ps()), _mm_add_ps(a, _mm_set1_ps(360.0f)), a);
    const __m128d to_radians = _mm_set1_pd(static_cast<double>(kPi) / 180.0);
    // movehl brings the upper two floats down, as the conversion to double reads only the lower
    // two.
    const __m128d base[2] = {_mm_mul_pd(_mm_cvtps_pd(a), to_radians),
                             _mm_mul_pd(_mm_cvtps_pd(_mm_movehl_ps(a, a)), to_radians)};
    __m128d base_sine[2], base_cosine[2];
    sin_cos2(base[0], base_sine[0], base_cosine[0]);
    sin_cos2(base[1], base_sine[1], base_cosine[1]);
    const __m128 last_x_f = _mm_set1_ps(static_cast<float>(source->width - 1));
    const __m128 last_y_f = _mm_set1_ps(static_cast<float>(source->height - 1));
    const __m128i last_x = _mm_set1_epi32(source->width - 1), last_y = _mm_set1_epi32(source->height - 1);
    const __m128 zero = _mm_setzero_ps(), full = _mm_set1_ps(360.0f);
    const __m128d turn_d = _mm_set1_pd(6.283185307179586477), per_turn = _mm_set1_pd(0.15915494309189533577);
    const __m128d half = _mm_set1_pd(0.5), sign_d = _mm_set1_pd(-0.0), small = _mm_set1_pd(1e-4);
    // Indexed by pixel, then by byte, unlike the per-channel sums of spin_eight: without a gather
    // the samples are fetched pixel by pixel, and each row of this array goes straight to
    // finish_pixel.
    alignas(16) float sums[4][4] = {};
    const double* turn = spin.turns.data();
    for (int32_t j = 1; j <= spin.n; ++j) {
        const float w = spin.weight[j];
        for (const float sign : {-1.0f, 1.0f}) {
            __m128 b = _mm_add_ps(a, _mm_set1_ps(sign * static_cast<float>(j) * spin.step));
            const __m128 below = _mm_cmplt_ps(b, zero);
            const __m128 above = _mm_cmpgt_ps(b, full);
            b = select_ps(below, _mm_add_ps(b, full), select_ps(above, _mm_sub_ps(b, full), b));
            const __m128 rad = _mm_div_ps(_mm_mul_ps(b, _mm_set1_ps(kPi)), _mm_set1_ps(180.0f));
            const __m128d delta = _mm_set1_pd(turn[0]), ts = _mm_set1_pd(turn[1]), tc = _mm_set1_pd(turn[2]);
            turn += 3;
            __m128d sines[2], cosines[2];
            int far_rest = 0;
            for (int half_index = 0; half_index < 2; ++half_index) {
                const __m128d r = _mm_cvtps_pd(half_index == 0 ? rad : _mm_movehl_ps(rad, rad));
                __m128d e = _mm_sub_pd(_mm_sub_pd(r, base[half_index]), delta);
                const __m128d m = nearest(_mm_mul_pd(e, per_turn));
                e = _mm_sub_pd(e, _mm_mul_pd(m, turn_d));
                const __m128d sb = base_sine[half_index], cb = base_cosine[half_index];
                const __m128d st = _mm_add_pd(_mm_mul_pd(sb, tc), _mm_mul_pd(cb, ts));
                const __m128d ct = _mm_sub_pd(_mm_mul_pd(cb, tc), _mm_mul_pd(sb, ts));
                const __m128d h = _mm_mul_pd(_mm_mul_pd(e, e), half);
                sines[half_index] = _mm_sub_pd(_mm_add_pd(st, _mm_mul_pd(ct, e)), _mm_mul_pd(st, h));
                cosines[half_index] = _mm_sub_pd(_mm_sub_pd(ct, _mm_mul_pd(st, e)), _mm_mul_pd(ct, h));
                // Each half gives two bits, moved so that bit i of far_rest stands for pixel i.
                far_rest |= _mm_movemask_pd(_mm_cmpnle_pd(_mm_andnot_pd(sign_d, e), small)) << (2 * half_index);
            }
            __m128 s_min, s_max, c_min, c_max;
            float_range2(sines[0], sines[1], s_min, s_max);
            float_range2(cosines[0], cosines[1], c_min, c_max);
            const __m128i iy = lane_index4(cy, s_min, d, last_y_f, last_y);
            const __m128i ix = lane_index4(cx, c_min, d, last_x_f, last_x);
            const __m128i unsure = _mm_or_si128(_mm_xor_si128(iy, lane_index4(cy, s_max, d, last_y_f, last_y)),
                                                _mm_xor_si128(ix, lane_index4(cx, c_max, d, last_x_f, last_x)));
            const __m128 far = _mm_cmpnle_ps(_mm_andnot_ps(_mm_set1_ps(-0.0f), rad), _mm_set1_ps(8.0f));
            const int bad = (~_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(unsure, _mm_setzero_si128())))
                             | _mm_movemask_ps(far) | far_rest)
                            & 0xF;
            alignas(16) int32_t xs[4], ys[4];
            alignas(16) float rads[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(xs), ix);
            _mm_store_si128(reinterpret_cast<__m128i*>(ys), iy);
            _mm_store_ps(rads, rad);
            for (int i = 0; i < 4; ++i) {
                // Offsets are computed in ptrdiff_t, so this kernel also serves images whose byte
                // offsets are too large for the gather.
                const ptrdiff_t offset = ((bad >> i) & 1) != 0
                                             ? sample_offset(source, spin.cx, spin.cy, rads[i], ds[i])
                                             : ptrdiff_t{ys[i]} * source->stride_bytes + 4 * ptrdiff_t{xs[i]};
                const uint8_t* p = source->data + offset;
                for (int c = first_colour(spin); c < first_colour(spin) + 3; ++c) {
                    sums[i][c] += static_cast<float>(p[c]) * w;
                }
            }
        }
    }
    const uint8_t* in = source->row(y) + 4 * ptrdiff_t{x};
    for (int i = 0; i < 4; ++i) {
        finish_pixel(in + 4 * i, sums[i], spin, out + 4 * (ptrdiff_t{x} + i));
    }
}

}  // namespace

// Stores 6 n doubles for the wide kernels, which walk them without a bounds check. The list is
// cleared first, so a repeated call rebuilds it; n = 0 leaves it empty and the kernels' loops do
// not run.
void prepare_turns(RadialSpin& spin)
{
    spin.turns.clear();
    for (int32_t j = 1; j <= spin.n; ++j) {
        for (const float sign : {-1.0f, 1.0f}) {
            // The product is taken in float, the same value the kernels add to the angle, and only
            // then widened, so their rest e stays tiny. For step = 10 and j = 1 the first triple
            // is about -0.1745, -0.1736, 0.9848.
            const double turn = static_cast<double>(sign * static_cast<float>(j) * spin.step) * static_cast<double>(kPi) / 180.0;
            spin.turns.insert(spin.turns.end(), {turn, std::sin(turn), std::cos(turn)});
        }
    }
}

// Here out is the address of the pixel itself, not of its row. With the centre at (10, 10), pixel
// (13, 14) has d = 5 and a = 53.13; a turn of +10 degrees reaches (12.26, 14.46) and reads pixel
// (12, 14). At the centre itself d is 0, so each sample is the centre pixel.
void radial_pixel(const ImageView* source, const RadialSpin& spin, int32_t x, int32_t y, uint8_t* out)
{
    const float dx = static_cast<float>(x) - spin.cx, dy = static_cast<float>(y) - spin.cy;
    const float d = std::sqrt(dx * dx + dy * dy);
    const float a = pixel_angle(dx, dy);
    float sum[4] = {0, 0, 0, 0};
    for (int32_t j = 1; j <= spin.n; ++j) {
        for (const float sign : {-1.0f, 1.0f}) {
            const uint8_t* p =
                source->data + sample_offset(source, spin.cx, spin.cy, sample_radians(a, sign, j, spin.step), d);
            for (int c = first_colour(spin); c < first_colour(spin) + 3; ++c) {
                sum[c] += static_cast<float>(p[c]) * spin.weight[j];
            }
        }
    }
    finish_pixel(source->row(y) + 4 * ptrdiff_t{x}, sum, spin, out);
}

// Covers left up to but not including right, which must lie within the row. out is the start of a
// row outside the source: samples come from anywhere in the source, so writing into it would
// change what later pixels read. A false return leaves the pixels already finished in out.
bool radial_span(const ImageView* source, const RadialSpin& spin, int32_t y, int32_t left, int32_t right,
                 uint8_t* out, bool vector, InterruptFlag interrupt)
{
    int32_t x = left;
    // The gather takes 32-bit byte offsets.
    const bool fits = source->stride_bytes > 0
                      && int64_t{source->stride_bytes} * source->height < int64_t{INT32_MAX} - 64;
    // The bound keeps offset arithmetic inside int32_t: 40000 bytes a row and 60000 rows make
    // 2.4e9, over the limit of about 2.1e9, so such an image goes on to the four-pixel loop.
    if (vector && fits && isa_available(InstructionSet::avx2)) {
        for (; x + 8 <= right; x += 8) {
            spin_eight(source, spin, x, y, out);
        }
    }
    // The loops share x, each taking up where the last stopped. For 0 to 15 with AVX2, pixels 0 to
    // 7 go to spin_eight, 8 to 11 to spin_four and 12 to 14 to radial_pixel.
    if (vector) {
        for (; x + 4 <= right; x += 4) {
            if (is_interrupted(interrupt)) {
                return false;
            }
            spin_four(source, spin, x, y, out);
        }
    }
    // Takes the last pixels that do not fill a group of four, or the whole stretch when vector is
    // false; only this loop can do without spin.turns.
    for (; x < right; ++x) {
        if (is_interrupted(interrupt)) {
            return false;
        }
        radial_pixel(source, spin, x, y, out + 4 * ptrdiff_t{x});
    }
    return true;
}

}  // namespace Filterwerk
