// The row steps of the box blur: portable loops, and AVX2 and AVX-512 forms
// for the rows of 4-byte and 3-byte pixels (AVX2 alone for windows past the
// 16-bit sums) and for 16-bit column sums.
#include "effects-engine/src/blur/BoxBlurRows.h"

#include <algorithm>
#include <immintrin.h>

#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/primitives/InstructionSet.h"

namespace Filterwerk {

WindowMean window_mean(int32_t k, int32_t taps)
{
    WindowMean mean;
    mean.factor = 1.0f / static_cast<float>(k);
    if (taps > 257) {
        return mean;
    }
    const int32_t top = 255 * taps;
    // The float product is monotone in the sum, and so is the multiplier
    // form; for most k the two agree on the whole range, which is checked
    // here sum by sum. Where no multiplier agrees the float form stays.
    for (int32_t shift = 0; shift < 16; ++shift) {
        const int64_t m = ((int64_t{1} << (16 + shift)) + k - 1) / k;
        if (m > 65535) {
            break;
        }
        bool equal = true;
        for (int32_t s = 0; s <= top && equal; ++s) {
            equal = static_cast<int32_t>(((s * m) >> 16) >> shift) == mean.of(s);
        }
        if (equal) {
            mean.has_multiplier = true;
            mean.multiplier = static_cast<uint16_t>(m);
            mean.shift = shift;
            break;
        }
    }
    return mean;
}

namespace {

// Row windows up to this many taps are summed in 16 bits by doubling; wider
// ones slide a running sum along the row.
constexpr int32_t kDoublingTaps = 24;
// Windows whose sums fit 16 bits (257 x 255).
constexpr int32_t kShortPrefixTaps = 257;
// Windows whose halves do.
constexpr int32_t kWideTaps = 2 * kShortPrefixTaps;
// Elements one horizontal step sums at a time, so its sums stay in L1.
constexpr int32_t kChunk = 256;

// out[i] = the mean of sum[i]; one multiply-high per 16-bit sum where the
// multiplier form is exact, else the float form.
template <class Sum>
[[gnu::always_inline]] inline void mean_bytes(const Sum* __restrict sum, int32_t n, const WindowMean& mean,
                                              uint8_t* __restrict out)
{
    if constexpr (sizeof(Sum) == 2) {
        if (mean.has_multiplier) {
            const uint16_t m = mean.multiplier;
            const int32_t shift = mean.shift;
            for (int32_t i = 0; i < n; ++i) {
                out[i] = static_cast<uint8_t>(static_cast<uint16_t>((uint32_t{sum[i]} * uint32_t{m}) >> 16) >> shift);
            }
            return;
        }
    }
    const float factor = mean.factor;
    for (int32_t i = 0; i < n; ++i) {
        out[i] = static_cast<uint8_t>(static_cast<int32_t>(static_cast<float>(sum[i]) * factor));
    }
}

[[gnu::always_inline]] inline void accumulate(uint16_t* __restrict acc, const uint16_t* __restrict block, int32_t n)
{
    for (int32_t i = 0; i < n; ++i) {
        acc[i] = static_cast<uint16_t>(acc[i] + block[i]);
    }
}

[[gnu::always_inline]] inline void add_shifted(const uint16_t* __restrict a, const uint16_t* __restrict shifted,
                                               uint16_t* __restrict out, int32_t n)
{
    for (int32_t i = 0; i < n; ++i) {
        out[i] = static_cast<uint16_t>(a[i] + shifted[i]);
    }
}

// out[e] for e < n from the row padded with its repeated edges (taps - 1
// elements of stride c more than n). Integer sums and the mean's one
// multiply per element, without contraction, so the AVX2 clone gives the
// default's bytes. prefix has room for the padded row and c more elements;
// acc holds kChunk sums, a and b kChunk + (taps - 1) c each.
FILTERWERK_FORM_BODY void portable_row_body(const uint8_t* __restrict padded, int32_t n, int32_t c, int32_t taps,
                                            const WindowMean& mean, int32_t* __restrict prefix, uint16_t* acc,
                                            uint16_t* a, uint16_t* b, uint8_t* __restrict out)
{
    if (taps <= kDoublingTaps) {
        // The window sum of element i by doubling: `block` holds the sums of
        // `span` consecutive taps at every position, and each set bit of taps
        // adds the block of its span at the next offset, so acc covers taps
        // taps from i. At most 257 x 255 fits 16 bits.
        for (int32_t e = 0; e < n; e += kChunk) {
            const int32_t count = std::min(kChunk, n - e);
            int32_t length = count + (taps - 1) * c;
            for (int32_t i = 0; i < length; ++i) {
                a[i] = padded[e + i];
            }
            uint16_t* block = a;
            uint16_t* spare = b;
            int32_t offset = 0;
            bool first = true;
            for (int32_t span = 1;; span *= 2) {
                if (taps & span) {
                    if (first) {
                        std::copy(block + offset, block + offset + count, acc);
                        first = false;
                    } else {
                        accumulate(acc, block + offset, count);
                    }
                    offset += span * c;
                }
                if (span > taps / 2) {
                    break;
                }
                length -= span * c;
                add_shifted(block, block + span * c, spare, length);
                std::swap(block, spare);
            }
            mean_bytes(acc, count, mean, out + e);
        }
        return;
    }
    // Wider windows: the sum of a window is the difference of two running
    // sums along the row (each channel apart, so with a stride of c), at
    // most 255 times the padded width. The running sums are the only serial
    // part (four channels side by side in one vector for images), the
    // differences and the scaling one vector loop.
    const int32_t length = n + (taps - 1) * c;
    std::fill(prefix, prefix + c, 0);
    if (c == 4) {
        // The four sums stay in registers (length is a multiple of 4).
        int32_t sum[4] = {0, 0, 0, 0};
        for (int32_t k = 0; k < length; k += 4) {
            for (int j = 0; j < 4; ++j) {
                sum[j] += padded[k + j];
                prefix[k + 4 + j] = sum[j];
            }
        }
    } else if (c == 3) {
        // So do the three of colour rows: read back from memory, each sum
        // would wait for its own store.
        int32_t sum[3] = {0, 0, 0};
        for (int32_t k = 0; k < length; k += 3) {
            for (int j = 0; j < 3; ++j) {
                sum[j] += padded[k + j];
                prefix[k + 3 + j] = sum[j];
            }
        }
    } else {
        for (int32_t k = c; k < length + c; ++k) {
            prefix[k] = prefix[k - c] + padded[k - c];
        }
    }
    const int32_t reach = taps * c;
    const float factor = mean.factor;
    for (int32_t e = 0; e < n; ++e) {
        out[e] = static_cast<uint8_t>(static_cast<int32_t>(static_cast<float>(prefix[e + reach] - prefix[e]) * factor));
    }
}

FILTERWERK_FORMS_ENTRY
void portable_row(const uint8_t* __restrict padded, int32_t n, int32_t c, int32_t taps, const WindowMean& mean,
                  int32_t* __restrict prefix, uint16_t* acc, uint16_t* a, uint16_t* b, uint8_t* __restrict out)
{
    FILTERWERK_IN_AVX2_FORMS(portable_row_body(padded, n, c, taps, mean, prefix, acc, a, b, out));
}

// The vector forms' tails, one element at a time: the running sums of the
// row of c-byte pixels from element k on (prefix[k + c] holds those up to
// element k) ...
inline void running_sums_from(const uint8_t* padded, int32_t k, int32_t length, uint16_t* prefix, int32_t c = 4)
{
    for (; k < length; ++k) {
        prefix[k + c] = static_cast<uint16_t>(prefix[k] + padded[k]);
    }
}

// ... and the means of the windows from element e on.
inline void means_from(const uint16_t* prefix, int32_t reach, const WindowMean& mean, int32_t e, int32_t n,
                       uint8_t* out)
{
    for (; e < n; ++e) {
        out[e] = static_cast<uint8_t>(mean.of(static_cast<uint16_t>(prefix[e + reach] - prefix[e])));
    }
}

// 16 bytes as 16-bit numbers.
__attribute__((target("avx2"))) inline __m256i widened(const uint8_t* p)
{
    return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
}

// The running sums of the four pixels at p, each channel apart: each pixel
// adds the one before it in its 128-bit lane, then the upper lane adds the
// last pixel of the lower one.
__attribute__((target("avx2"))) inline __m256i pixel_prefix(const uint8_t* p)
{
    __m256i x = widened(p);
    x = _mm256_add_epi16(x, _mm256_slli_si256(x, 8));
    const __m256i below = _mm256_permute4x64_epi64(x, _MM_SHUFFLE(1, 1, 1, 1));
    return _mm256_add_epi16(x, _mm256_blend_epi32(_mm256_setzero_si256(), below, 0xF0));
}

// The means of the 16 windows from prefix[0..15] to prefix[reach..reach + 15]
// as 16-bit bytes.
__attribute__((target("avx2"))) inline __m256i window_means(const uint16_t* prefix, int32_t reach, __m256i m,
                                                            __m128i shift, __m256i low_byte)
{
    const __m256i sum = _mm256_sub_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(prefix + reach)),
                                         _mm256_loadu_si256(reinterpret_cast<const __m256i*>(prefix)));
    return _mm256_and_si256(_mm256_srl_epi16(_mm256_mulhi_epu16(sum, m), shift), low_byte);
}

// out[e] = the mean of prefix[e + reach] - prefix[e]: the mean's
// multiply-high and shift on 32 sums at a time, their low bytes packed,
// where the mean has a multiplier.
__attribute__((target("avx2"))) void means_avx2(const uint16_t* prefix, int32_t reach, const WindowMean& mean,
                                                int32_t n, uint8_t* out)
{
    int32_t e = 0;
    if (mean.has_multiplier) {
        const __m256i m = _mm256_set1_epi16(static_cast<int16_t>(mean.multiplier));
        const __m128i shift = _mm_cvtsi32_si128(mean.shift);
        const __m256i low_byte = _mm256_set1_epi16(0x00FF);
        for (; e + 32 <= n; e += 32) {
            const __m256i packed = _mm256_packus_epi16(window_means(prefix + e, reach, m, shift, low_byte),
                                                       window_means(prefix + e + 16, reach, m, shift, low_byte));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + e),
                                _mm256_permute4x64_epi64(packed, _MM_SHUFFLE(3, 1, 2, 0)));
        }
    }
    means_from(prefix, reach, mean, e, n, out);
}

// 4-byte pixels, taps <= kShortPrefixTaps: the window sum is the difference
// of two running sums along the row (each channel apart) kept in 16 bits.
// They wrap around, but a window's sum is below 2^16, so the difference
// modulo 2^16 is that sum exactly. The running sums of four pixels at a
// time, to which the last sum of the vector before is added. prefix holds
// 4 + n + (taps - 1) 4 sums.
__attribute__((target("avx2"))) void pixel_prefix_avx2(const uint8_t* padded, int32_t length, uint16_t* prefix)
{
    std::fill(prefix, prefix + 4, uint16_t{0});
    __m256i carry = _mm256_setzero_si256();
    int32_t k = 0;
    // Two vectors at a time, so that only one add and one broadcast per 32
    // sums wait for the sums before them.
    for (; k + 32 <= length; k += 32) {
        const __m256i x = pixel_prefix(padded + k);
        __m256i y = pixel_prefix(padded + k + 16);
        y = _mm256_add_epi16(y, _mm256_permute4x64_epi64(x, _MM_SHUFFLE(3, 3, 3, 3)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(prefix + 4 + k), _mm256_add_epi16(x, carry));
        y = _mm256_add_epi16(y, carry);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(prefix + 4 + k + 16), y);
        carry = _mm256_permute4x64_epi64(y, _MM_SHUFFLE(3, 3, 3, 3));
    }
    running_sums_from(padded, k, length, prefix);
}

__attribute__((target("avx2"))) void pixel_row_avx2(const uint8_t* padded, int32_t n, int32_t taps,
                                                    const WindowMean& mean, uint16_t* prefix, uint8_t* out)
{
    pixel_prefix_avx2(padded, n + (taps - 1) * 4, prefix);
    means_avx2(prefix, taps * 4, mean, n, out);
}

// The running sums of the 16 elements of 3-byte pixels at p, each channel
// apart: within each 128-bit lane each element adds the ones 3 and 6 before
// it, then the upper lane adds the lower lane's last sum of its channel
// (element 8 + i continues the channel of element 5 + i % 3).
__attribute__((target("avx2"))) inline __m256i colour_prefix(const uint8_t* p, __m256i lower_last)
{
    __m256i x = widened(p);
    x = _mm256_add_epi16(x, _mm256_slli_si256(x, 6));
    x = _mm256_add_epi16(x, _mm256_slli_si256(x, 12));
    return _mm256_add_epi16(x, _mm256_shuffle_epi8(_mm256_permute2x128_si256(x, x, 0x08), lower_last));
}

// x's upper-lane words as `upper_last` picks them, in both lanes.
__attribute__((target("avx2"))) inline __m256i next_lane(__m256i x, __m256i upper_last)
{
    return _mm256_shuffle_epi8(_mm256_permute2x128_si256(x, x, 0x11), upper_last);
}

// The row step of 3-byte pixels, as pixel_row_avx2. 16 is not a multiple of
// 3: element j of the next vector continues the channel of element
// 13 + j % 3 of this one, the last of that channel (next_lane). Three
// vectors (48 elements, a whole number of pixels) at a time, each taking
// the last sums of its channels from the vector before; `carry`, the row's
// sums before the block in the first vector's channel order, moves on by
// the block's last sums in that order, so the serial chain is one add per
// 48 sums. The carry holds one value per channel, so moving it to the next
// vector's order is the same shuffle.
__attribute__((target("avx2"))) void colour_prefix_avx2(const uint8_t* padded, int32_t length, uint16_t* prefix)
{
    std::fill(prefix, prefix + 3, uint16_t{0});
    // Word 5 + i % 3 of the lane below in the upper lane's word i (none in
    // the lower lane), and of the upper lane word 13 + j % 3 in word j.
    const __m256i lower_last = _mm256_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 10,
                                                11, 12, 13, 14, 15, 10, 11, 12, 13, 14, 15, 10, 11, 12, 13);
    const __m256i upper_last = _mm256_setr_epi8(10, 11, 12, 13, 14, 15, 10, 11, 12, 13, 14, 15, 10, 11, 12, 13, 14,
                                                15, 10, 11, 12, 13, 14, 15, 10, 11, 12, 13, 14, 15, 10, 11);
    __m256i carry = _mm256_setzero_si256();
    int32_t k = 0;
    for (; k + 48 <= length; k += 48) {
        const __m256i a = colour_prefix(padded + k, lower_last);
        const __m256i b = _mm256_add_epi16(colour_prefix(padded + k + 16, lower_last), next_lane(a, upper_last));
        const __m256i c = _mm256_add_epi16(colour_prefix(padded + k + 32, lower_last), next_lane(b, upper_last));
        const __m256i carry_b = next_lane(carry, upper_last);
        const __m256i carry_c = next_lane(carry_b, upper_last);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(prefix + 3 + k), _mm256_add_epi16(a, carry));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(prefix + 3 + k + 16), _mm256_add_epi16(b, carry_b));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(prefix + 3 + k + 32), _mm256_add_epi16(c, carry_c));
        carry = _mm256_add_epi16(carry, next_lane(c, upper_last));
    }
    running_sums_from(padded, k, length, prefix, 3);
}

__attribute__((target("avx2"))) void colour_row_avx2(const uint8_t* padded, int32_t n, int32_t taps,
                                                     const WindowMean& mean, uint16_t* prefix, uint8_t* out)
{
    colour_prefix_avx2(padded, n + (taps - 1) * 3, prefix);
    means_avx2(prefix, taps * 3, mean, n, out);
}

// Windows of up to twice kShortPrefixTaps: the 16-bit running sums hold
// each half of the window exactly (below 2^16), and the two halves are
// added in 32 bits for the float mean. 8 sums a vector for the float form,
// 32 bytes a step.
__attribute__((target("avx2"))) inline __m256i wide_means8(__m256i first, __m256i second, __m256 factor)
{
    const __m256i sum = _mm256_add_epi32(first, second);
    return _mm256_cvttps_epi32(_mm256_mul_ps(_mm256_cvtepi32_ps(sum), factor));
}

__attribute__((target("avx2"))) inline __m256i wide_means16(const uint16_t* prefix, int32_t half, int32_t reach,
                                                            __m256 factor)
{
    const __m256i start = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(prefix));
    const __m256i middle = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(prefix + half));
    const __m256i end = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(prefix + reach));
    const __m256i first = _mm256_sub_epi16(middle, start), second = _mm256_sub_epi16(end, middle);
    const __m256i low = wide_means8(_mm256_cvtepu16_epi32(_mm256_castsi256_si128(first)),
                                    _mm256_cvtepu16_epi32(_mm256_castsi256_si128(second)), factor);
    const __m256i high = wide_means8(_mm256_cvtepu16_epi32(_mm256_extracti128_si256(first, 1)),
                                     _mm256_cvtepu16_epi32(_mm256_extracti128_si256(second, 1)), factor);
    // Means of at most 255 fit; the packs keep their low bytes in order.
    return _mm256_permute4x64_epi64(_mm256_packus_epi32(low, high), _MM_SHUFFLE(3, 1, 2, 0));
}

__attribute__((target("avx2"))) void wide_row_avx2(const uint8_t* padded, int32_t n, int32_t c, int32_t taps,
                                                   const WindowMean& mean, uint16_t* prefix, uint8_t* out)
{
    const int32_t length = n + (taps - 1) * c;
    if (c == 4) {
        pixel_prefix_avx2(padded, length, prefix);
    } else {
        colour_prefix_avx2(padded, length, prefix);
    }
    const int32_t half = taps / 2 * c, reach = taps * c;
    const __m256 factor = _mm256_set1_ps(mean.factor);
    int32_t e = 0;
    for (; e + 32 <= n; e += 32) {
        const __m256i packed = _mm256_packus_epi16(wide_means16(prefix + e, half, reach, factor),
                                                   wide_means16(prefix + e + 16, half, reach, factor));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + e),
                            _mm256_permute4x64_epi64(packed, _MM_SHUFFLE(3, 1, 2, 0)));
    }
    for (; e < n; ++e) {
        const int32_t first = static_cast<uint16_t>(prefix[e + half] - prefix[e]);
        const int32_t second = static_cast<uint16_t>(prefix[e + reach] - prefix[e + half]);
        out[e] = static_cast<uint8_t>(mean.of(first + second));
    }
}

// 8 pixels' colour bytes (1..3 of each 4) as 24 bytes: the bytes gathered
// within each 128-bit lane, then the lanes' 12 bytes side by side; and back,
// with 0 for alpha. The 24 bytes go as 16 and 8 (masked stores are slow on
// some processors).
__attribute__((target("avx2"))) void pack_colour_avx2(const uint8_t* pixels, int32_t w, uint8_t* colour)
{
    const __m256i bytes = _mm256_setr_epi8(1, 2, 3, 5, 6, 7, 9, 10, 11, 13, 14, 15, -1, -1, -1, -1, 1, 2, 3, 5, 6, 7,
                                           9, 10, 11, 13, 14, 15, -1, -1, -1, -1);
    const __m256i words = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7);
    int32_t x = 0;
    for (; x + 8 <= w; x += 8) {
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels + 4 * x));
        const __m256i packed = _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(p, bytes), words);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(colour + 3 * x), _mm256_castsi256_si128(packed));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(colour + 3 * x + 16), _mm256_extracti128_si256(packed, 1));
    }
    for (; x < w; ++x) {
        std::copy(pixels + 4 * x + 1, pixels + 4 * x + 4, colour + 3 * x);
    }
}

__attribute__((target("avx2"))) void unpack_colour_avx2(const uint8_t* colour, int32_t w, uint8_t* pixels)
{
    const __m256i words = _mm256_setr_epi32(0, 1, 2, 0, 3, 4, 5, 0);
    const __m256i bytes = _mm256_setr_epi8(-1, 0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1, 0, 1, 2, -1, 3,
                                           4, 5, -1, 6, 7, 8, -1, 9, 10, 11);
    int32_t x = 0;
    for (; x + 8 <= w; x += 8) {
        const __m256i c =
            _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(colour + 3 * x))),
                                    _mm_loadl_epi64(reinterpret_cast<const __m128i*>(colour + 3 * x + 16)), 1);
        const __m256i spread = _mm256_permutevar8x32_epi32(c, words);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels + 4 * x), _mm256_shuffle_epi8(spread, bytes));
    }
    for (; x < w; ++x) {
        pixels[4 * x] = 0;
        std::copy(colour + 3 * x, colour + 3 * x + 3, pixels + 4 * x + 1);
    }
}

// One output row from the column sums, which then slide by one row; the
// sums are exact in Sum (16 bits for windows up to 257 rows), whose
// wrap-around on the way does not change the final value.
template <class Sum>
FILTERWERK_FORM_BODY void portable_column_row_body(Sum* __restrict sum, const uint8_t* __restrict entering,
                                                   const uint8_t* __restrict leaving, int32_t n, const WindowMean& mean,
                                                   uint8_t* __restrict out)
{
    if constexpr (sizeof(Sum) == 2) {
        if (mean.has_multiplier) {
            const uint16_t m = mean.multiplier;
            const int32_t shift = mean.shift;
            for (int32_t e = 0; e < n; ++e) {
                out[e] = static_cast<uint8_t>(static_cast<uint16_t>((uint32_t{sum[e]} * uint32_t{m}) >> 16) >> shift);
                sum[e] = static_cast<Sum>(sum[e] + entering[e] - leaving[e]);
            }
            return;
        }
    }
    // A window's sum is below 2^31, so it converts through a signed integer
    // to the same float: the vector conversion has no unsigned form.
    const float factor = mean.factor;
    for (int32_t e = 0; e < n; ++e) {
        const auto whole = static_cast<int32_t>(sum[e]);
        out[e] = static_cast<uint8_t>(static_cast<int32_t>(static_cast<float>(whole) * factor));
        sum[e] = static_cast<Sum>(sum[e] + entering[e] - leaving[e]);
    }
}

template <class Sum>
FILTERWERK_FORMS_ENTRY
void portable_column_row(Sum* __restrict sum, const uint8_t* __restrict entering, const uint8_t* __restrict leaving,
                         int32_t n, const WindowMean& mean, uint8_t* __restrict out)
{
    FILTERWERK_IN_AVX2_FORMS(portable_column_row_body<Sum>(sum, entering, leaving, n, mean, out));
}

// The same for 16-bit sums with a multiplier: 32 means, their low bytes
// packed, and 32 sums slid per step.
__attribute__((target("avx2"))) void column_row_avx2(uint16_t* sum, const uint8_t* entering,
                                                     const uint8_t* leaving, int32_t n, const WindowMean& mean,
                                                     uint8_t* out)
{
    const __m256i m = _mm256_set1_epi16(static_cast<int16_t>(mean.multiplier));
    const __m128i shift = _mm_cvtsi32_si128(mean.shift);
    const __m256i low_byte = _mm256_set1_epi16(0x00FF);
    int32_t e = 0;
    for (; e + 32 <= n; e += 32) {
        __m256i* at = reinterpret_cast<__m256i*>(sum + e);
        const __m256i s0 = _mm256_loadu_si256(at), s1 = _mm256_loadu_si256(at + 1);
        const __m256i q0 = _mm256_and_si256(_mm256_srl_epi16(_mm256_mulhi_epu16(s0, m), shift), low_byte);
        const __m256i q1 = _mm256_and_si256(_mm256_srl_epi16(_mm256_mulhi_epu16(s1, m), shift), low_byte);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + e),
                            _mm256_permute4x64_epi64(_mm256_packus_epi16(q0, q1), _MM_SHUFFLE(3, 1, 2, 0)));
        const __m256i in0 = widened(entering + e), in1 = widened(entering + e + 16);
        const __m256i out0 = widened(leaving + e), out1 = widened(leaving + e + 16);
        _mm256_storeu_si256(at, _mm256_sub_epi16(_mm256_add_epi16(s0, in0), out0));
        _mm256_storeu_si256(at + 1, _mm256_sub_epi16(_mm256_add_epi16(s1, in1), out1));
    }
    portable_column_row(sum + e, entering + e, leaving + e, n - e, mean, out + e);
}

// The AVX-512 forms, 32 sums per vector. The running sums of eight pixels:
// each adds the one, two and four pixels before it in three steps.
__attribute__((target("avx512bw"))) inline __m512i widened32(const uint8_t* p)
{
    return _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)));
}

__attribute__((target("avx512bw"))) inline __m512i pixel_prefix32(const uint8_t* p)
{
    __m512i x = widened32(p);
    x = _mm512_add_epi16(x, _mm512_maskz_permutexvar_epi64(0xFE, _mm512_set_epi64(6, 5, 4, 3, 2, 1, 0, 0), x));
    x = _mm512_add_epi16(x, _mm512_maskz_permutexvar_epi64(0xFC, _mm512_set_epi64(5, 4, 3, 2, 1, 0, 0, 0), x));
    return _mm512_add_epi16(x, _mm512_maskz_permutexvar_epi64(0xF0, _mm512_set_epi64(3, 2, 1, 0, 0, 0, 0, 0), x));
}

// The means of 32 sums as their low bytes (vpmovwb keeps the low byte, as
// the byte cast does). The all-ones masked forms here and in broadcast_last
// only spare GCC 12 a false uninitialised-value warning of the plain forms.
__attribute__((target("avx512bw"))) inline __m256i means32(__m512i sum, __m512i m, __m128i shift)
{
    return _mm512_mask_cvtepi16_epi8(_mm256_setzero_si256(), ~__mmask32{0},
                                     _mm512_srl_epi16(_mm512_mulhi_epu16(sum, m), shift));
}

// The last pixel's four sums in every pixel.
__attribute__((target("avx512bw"))) inline __m512i broadcast_last(__m512i x)
{
    return _mm512_mask_permutexvar_epi64(x, __mmask8{0xFF}, _mm512_set1_epi64(7), x);
}

// out[e] = the mean of prefix[e + reach] - prefix[e], 32 at a time where
// the mean has a multiplier.
__attribute__((target("avx512bw"))) void means_avx512(const uint16_t* prefix, int32_t reach, const WindowMean& mean,
                                                      int32_t n, uint8_t* out)
{
    int32_t e = 0;
    if (mean.has_multiplier) {
        const __m512i m = _mm512_set1_epi16(static_cast<int16_t>(mean.multiplier));
        const __m128i shift = _mm_cvtsi32_si128(mean.shift);
        for (; e + 32 <= n; e += 32) {
            const __m512i sum =
                _mm512_sub_epi16(_mm512_loadu_si512(prefix + e + reach), _mm512_loadu_si512(prefix + e));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + e), means32(sum, m, shift));
        }
    }
    means_from(prefix, reach, mean, e, n, out);
}

// The AVX2 row form with 32 sums per vector.
__attribute__((target("avx512bw"))) void pixel_row_avx512(const uint8_t* padded, int32_t n, int32_t taps,
                                                          const WindowMean& mean, uint16_t* prefix, uint8_t* out)
{
    const int32_t length = n + (taps - 1) * 4;
    std::fill(prefix, prefix + 4, uint16_t{0});
    __m512i carry = _mm512_setzero_si512();
    int32_t k = 0;
    for (; k + 64 <= length; k += 64) {
        const __m512i x = pixel_prefix32(padded + k);
        __m512i y = _mm512_add_epi16(pixel_prefix32(padded + k + 32), broadcast_last(x));
        _mm512_storeu_si512(prefix + 4 + k, _mm512_add_epi16(x, carry));
        y = _mm512_add_epi16(y, carry);
        _mm512_storeu_si512(prefix + 4 + k + 32, y);
        carry = broadcast_last(y);
    }
    running_sums_from(padded, k, length, prefix);
    means_avx512(prefix, taps * 4, mean, n, out);
}

__attribute__((target("avx512bw"))) void column_row_avx512(uint16_t* sum, const uint8_t* entering,
                                                           const uint8_t* leaving, int32_t n, const WindowMean& mean,
                                                           uint8_t* out)
{
    const __m512i m = _mm512_set1_epi16(static_cast<int16_t>(mean.multiplier));
    const __m128i shift = _mm_cvtsi32_si128(mean.shift);
    int32_t e = 0;
    for (; e + 32 <= n; e += 32) {
        const __m512i s = _mm512_loadu_si512(sum + e);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + e), means32(s, m, shift));
        _mm512_storeu_si512(sum + e,
                            _mm512_sub_epi16(_mm512_add_epi16(s, widened32(entering + e)), widened32(leaving + e)));
    }
    portable_column_row(sum + e, entering + e, leaving + e, n - e, mean, out + e);
}

// Rows of 3-byte pixels (colour without alpha), 32 sums per vector. A
// vector's own running sums: each lane adds the lanes 3, 6, 12 and 24 before
// it (a lane shift by vpermw, the lanes below the distance zeroed), so lane
// j holds the sum of lanes j, j - 3, ... down to the first, its channel's
// elements of the vector. 32 is not a multiple of 3: lane j of the next
// vector continues the channel of lane next_lane(j) = 29 + j % 3 of this
// one, the last of that channel.
struct ColourLanes {
    // For the lane shifts by 3, 6, 12 and 24, and for next_lane.
    uint16_t shift[4][32];
    uint16_t next[32];
};

constexpr ColourLanes make_colour_lanes()
{
    ColourLanes l{};
    for (int32_t j = 0; j < 32; ++j) {
        for (int32_t i = 0; i < 4; ++i) {
            const int32_t by = 3 << i;
            l.shift[i][j] = static_cast<uint16_t>(j >= by ? j - by : 0);
        }
        l.next[j] = static_cast<uint16_t>(29 + j % 3);
    }
    return l;
}

constexpr ColourLanes kColourLanes = make_colour_lanes();

__attribute__((target("avx512bw"))) inline __m512i colour_prefix32(const uint8_t* p, const __m512i* shift)
{
    __m512i x = widened32(p);
    for (int32_t i = 0; i < 4; ++i) {
        x = _mm512_add_epi16(x, _mm512_maskz_permutexvar_epi16(~__mmask32{0} << (3 << i), shift[i], x));
    }
    return x;
}

// The row step of 3-byte pixels, as pixel_row_avx512. Three vectors (96
// elements, a whole number of pixels) at a time: each vector's lanes take
// the last sums of their channels from the vector before (next_lane), and
// `carry`, the row's sums before the block in the first vector's channel
// order, moves on by the block's last sums in that order; so the serial
// chain is one add per 96 sums. The carry's lanes hold one value per
// channel, so moving it to the next vector's order is the same permutation.
__attribute__((target("avx512bw"))) void colour_row_avx512(const uint8_t* padded, int32_t n, int32_t taps,
                                                           const WindowMean& mean, uint16_t* prefix, uint8_t* out)
{
    const int32_t length = n + (taps - 1) * 3;
    std::fill(prefix, prefix + 3, uint16_t{0});
    const __m512i next_lane = _mm512_loadu_si512(kColourLanes.next);
    __m512i shift[4];
    for (int32_t i = 0; i < 4; ++i) {
        shift[i] = _mm512_loadu_si512(kColourLanes.shift[i]);
    }
    __m512i carry = _mm512_setzero_si512();
    int32_t k = 0;
    for (; k + 96 <= length; k += 96) {
        const __m512i a = colour_prefix32(padded + k, shift);
        const __m512i b =
            _mm512_add_epi16(colour_prefix32(padded + k + 32, shift), _mm512_permutexvar_epi16(next_lane, a));
        const __m512i c =
            _mm512_add_epi16(colour_prefix32(padded + k + 64, shift), _mm512_permutexvar_epi16(next_lane, b));
        const __m512i carry_b = _mm512_permutexvar_epi16(next_lane, carry);
        const __m512i carry_c = _mm512_permutexvar_epi16(next_lane, carry_b);
        _mm512_storeu_si512(prefix + 3 + k, _mm512_add_epi16(a, carry));
        _mm512_storeu_si512(prefix + 3 + k + 32, _mm512_add_epi16(b, carry_b));
        _mm512_storeu_si512(prefix + 3 + k + 64, _mm512_add_epi16(c, carry_c));
        carry = _mm512_add_epi16(carry, _mm512_permutexvar_epi16(next_lane, c));
    }
    running_sums_from(padded, k, length, prefix, 3);
    means_avx512(prefix, taps * 3, mean, n, out);
}

// 16 pixels' colour bytes (1..3 of each 4) as 48 bytes: the bytes gathered
// within each 128-bit lane, then the lanes' 12 bytes side by side; and back,
// with 0 for alpha. (All-ones masks as in means32.)
__attribute__((target("avx512bw"))) void pack_colour_avx512(const uint8_t* pixels, int32_t w, uint8_t* colour)
{
    const __m512i bytes = _mm512_maskz_broadcast_i32x4(
        __mmask16{0xFFFF}, _mm_setr_epi8(1, 2, 3, 5, 6, 7, 9, 10, 11, 13, 14, 15, -1, -1, -1, -1));
    const __m512i words = _mm512_setr_epi32(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, 15, 15, 15, 15);
    int32_t x = 0;
    for (; x + 16 <= w; x += 16) {
        const __m512i p = _mm512_loadu_si512(pixels + 4 * x);
        const __m512i packed = _mm512_maskz_permutexvar_epi32(__mmask16{0xFFFF}, words, _mm512_shuffle_epi8(p, bytes));
        _mm512_mask_storeu_epi8(colour + 3 * x, (__mmask64{1} << 48) - 1, packed);
    }
    for (; x < w; ++x) {
        std::copy(pixels + 4 * x + 1, pixels + 4 * x + 4, colour + 3 * x);
    }
}

__attribute__((target("avx512bw"))) void unpack_colour_avx512(const uint8_t* colour, int32_t w, uint8_t* pixels)
{
    const __m512i words = _mm512_setr_epi32(0, 1, 2, 0, 3, 4, 5, 0, 6, 7, 8, 0, 9, 10, 11, 0);
    const __m512i bytes = _mm512_maskz_broadcast_i32x4(
        __mmask16{0xFFFF}, _mm_setr_epi8(-1, 0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11));
    int32_t x = 0;
    for (; x + 16 <= w; x += 16) {
        const __m512i c = _mm512_maskz_loadu_epi8((__mmask64{1} << 48) - 1, colour + 3 * x);
        const __m512i spread = _mm512_maskz_permutexvar_epi32(__mmask16{0xFFFF}, words, c);
        _mm512_storeu_si512(pixels + 4 * x, _mm512_shuffle_epi8(spread, bytes));
    }
    for (; x < w; ++x) {
        pixels[4 * x] = 0;
        std::copy(colour + 3 * x, colour + 3 * x + 3, pixels + 4 * x + 1);
    }
}

// The form a path runs on this processor.
enum class RowForm { avx512, avx2, portable };

RowForm row_form(RowPath path)
{
    if (path == RowPath::Fastest && isa_available(InstructionSet::avx512bw)) {
        return RowForm::avx512;
    }
    if (path != RowPath::Portable && isa_available(InstructionSet::avx2)) {
        return RowForm::avx2;
    }
    return RowForm::portable;
}

}  // namespace

void pack_colour(const uint8_t* pixels, int32_t w, uint8_t* colour, RowPath path)
{
    switch (row_form(path)) {
    case RowForm::avx512:
        pack_colour_avx512(pixels, w, colour);
        return;
    case RowForm::avx2:
        pack_colour_avx2(pixels, w, colour);
        return;
    case RowForm::portable:
        break;
    }
    for (int32_t x = 0; x < w; ++x) {
        for (int32_t c = 0; c < 3; ++c) {
            colour[3 * x + c] = pixels[4 * x + 1 + c];
        }
    }
}

void unpack_colour(const uint8_t* colour, int32_t w, uint8_t* pixels, RowPath path)
{
    switch (row_form(path)) {
    case RowForm::avx512:
        unpack_colour_avx512(colour, w, pixels);
        return;
    case RowForm::avx2:
        unpack_colour_avx2(colour, w, pixels);
        return;
    case RowForm::portable:
        break;
    }
    for (int32_t x = 0; x < w; ++x) {
        pixels[4 * x] = 0;
        for (int32_t c = 0; c < 3; ++c) {
            pixels[4 * x + 1 + c] = colour[3 * x + c];
        }
    }
}

BoxRowScratch::BoxRowScratch(int32_t n, int32_t c, int32_t taps)
{
    const size_t padded = static_cast<size_t>(n) + static_cast<size_t>(taps - 1) * c;
    if (taps <= kDoublingTaps) {
        acc.resize(kChunk);
        a.resize(kChunk + static_cast<size_t>(taps - 1) * c);
        b.resize(a.size());
    } else {
        prefix.resize(padded + c);
    }
    if ((c == 3 || c == 4) && taps <= kWideTaps) {
        short_prefix.resize(padded + static_cast<size_t>(c));
    }
}

void box_row(const uint8_t* padded, int32_t n, int32_t c, int32_t taps, const WindowMean& mean,
             BoxRowScratch& scratch, uint8_t* out, RowPath path)
{
    if ((c == 3 || c == 4) && taps <= kShortPrefixTaps) {
        using ShortRow = void (*)(const uint8_t*, int32_t, int32_t, const WindowMean&, uint16_t*, uint8_t*);
        ShortRow row = nullptr;
        switch (row_form(path)) {
        case RowForm::avx512:
            row = c == 3 ? colour_row_avx512 : pixel_row_avx512;
            break;
        case RowForm::avx2:
            row = c == 3 ? colour_row_avx2 : pixel_row_avx2;
            break;
        case RowForm::portable:
            break;
        }
        if (row != nullptr) {
            row(padded, n, taps, mean, scratch.short_prefix.data(), out);
            return;
        }
    } else if ((c == 3 || c == 4) && taps <= kWideTaps && row_form(path) != RowForm::portable) {
        wide_row_avx2(padded, n, c, taps, mean, scratch.short_prefix.data(), out);
        return;
    }
    portable_row(padded, n, c, taps, mean, scratch.prefix.data(), scratch.acc.data(), scratch.a.data(),
                 scratch.b.data(), out);
}

void column_row(uint16_t* sum, const uint8_t* entering, const uint8_t* leaving, int32_t n, const WindowMean& mean,
                uint8_t* out, RowPath path)
{
    if (mean.has_multiplier) {
        if (path == RowPath::Fastest && isa_available(InstructionSet::avx512bw)) {
            column_row_avx512(sum, entering, leaving, n, mean, out);
            return;
        }
        if (path != RowPath::Portable && isa_available(InstructionSet::avx2)) {
            column_row_avx2(sum, entering, leaving, n, mean, out);
            return;
        }
    }
    portable_column_row(sum, entering, leaving, n, mean, out);
}

void column_row(uint32_t* sum, const uint8_t* entering, const uint8_t* leaving, int32_t n, const WindowMean& mean,
                uint8_t* out)
{
    portable_column_row(sum, entering, leaving, n, mean, out);
}

}  // namespace Filterwerk
