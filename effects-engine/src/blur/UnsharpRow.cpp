// The unsharp mask's row: plain loops in 32-bit and 16-bit lanes, and
// AVX-512 and AVX2 forms of the 16-bit one.
#include "effects-engine/src/blur/UnsharpRow.h"

#include <immintrin.h>

#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/primitives/InstructionSet.h"
#include "effects-engine/src/lanes/ByteQuotients.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "effects-engine/src/blur/UnsharpLanes.h"

namespace Filterwerk {

namespace {

// Each output byte from the input and blurred bytes of its own index, so the
// output may be the input (ivdep) and the loop still vectorises; integer
// arithmetic, so every clone gives the same bytes. Alpha is left as it is.
FILTERWERK_FORM_BODY void wide_row_body(const uint8_t* in, const uint8_t* blurred, uint8_t* out, int32_t n, int32_t d)
{
#pragma GCC ivdep
    for (int32_t x = 0; x < n; ++x) {
        for (int c = kRed; c <= kBlue; ++c) {
            const int32_t v = in[4 * x + c];
            out[4 * x + c] = clamp_byte(v + (v - blurred[4 * x + c]) * d / 255);
        }
    }
}

FILTERWERK_FORMS_ENTRY
void wide_row(const uint8_t* in, const uint8_t* blurred, uint8_t* out, int32_t n, int32_t d)
{
    FILTERWERK_IN_AVX2_FORMS(wide_row_body(in, blurred, out, n, d));
}

// The same for |d| <= 128 in 16-bit lanes, twice as many per vector: the
// product is at most 255 x 128 in size and the sum within -128..383, so
// every step is the 32-bit one's exactly (the division truncating alike).
// Alpha is written back as it was. Integer steps only, so the 32-lane clone
// gives the same bytes.
FILTERWERK_FORM_BODY void short_row_body(const uint8_t* in, const uint8_t* blurred, uint8_t* out, int32_t n, int16_t d)
{
#pragma GCC ivdep
    for (int32_t x = 0; x < 4 * n; ++x) {
        const int16_t v = in[x];
        const auto q = static_cast<int16_t>(static_cast<int16_t>((v - blurred[x]) * d) / 255);
        const auto r = static_cast<int16_t>(v + q);
        out[x] = x % 4 == kAlpha ? out[x] : static_cast<uint8_t>(r <= 0 ? 0 : (r >= 255 ? 255 : r));
    }
}

FILTERWERK_FORMS_ENTRY
void short_row(const uint8_t* in, const uint8_t* blurred, uint8_t* out, int32_t n, int16_t d)
{
    FILTERWERK_IN_FORMS(short_row_body(in, blurred, out, n, d));
}

// short_row with AVX-512, 8 pixels per step (sharpened_lanes), the sum
// saturated to a byte at 255.
__attribute__((target("avx512bw"))) void short_row_avx512(const uint8_t* in, const uint8_t* blurred, uint8_t* out,
                                                          int32_t n, int16_t d)
{
    const __m512i factor = _mm512_set1_epi16(d);
    // The alpha bytes of 8 pixels.
    constexpr __mmask32 kAlphaBytes = 0x11111111u;
    int32_t x = 0;
    for (; x + 8 <= n; x += 8) {
        const __m512i v = _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 4 * x)));
        const __m512i b = _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(blurred + 4 * x)));
        // The colour bytes converted into out's bytes, its alpha kept.
        __m256i* const to = reinterpret_cast<__m256i*>(out + 4 * x);
        _mm256_storeu_si256(to, _mm512_mask_cvtusepi16_epi8(_mm256_loadu_si256(to), ~kAlphaBytes,
                                                            sharpened_lanes(v, b, factor)));
    }
    short_row(in + 4 * x, blurred + 4 * x, out + 4 * x, n - x, d);
}

__attribute__((target("avx2"))) inline __m256i words(const uint8_t* p)
{
    return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
}

// The same with AVX2, 8 pixels per step in two halves of 4
// (sharpened_lanes_avx2), the halves packed with unsigned saturation, out's
// alpha blended back.
__attribute__((target("avx2"))) void short_row_avx2(const uint8_t* in, const uint8_t* blurred, uint8_t* out,
                                                    int32_t n, int16_t d)
{
    const __m256i factor = _mm256_set1_epi16(d);
    const __m256i alpha = _mm256_set1_epi32(0xFF);
    int32_t x = 0;
    for (; x + 8 <= n; x += 8) {
        const uint8_t *const v = in + 4 * x, *const b = blurred + 4 * x;
        const __m256i low = sharpened_lanes_avx2(words(v), words(b), factor);
        const __m256i high = sharpened_lanes_avx2(words(v + 16), words(b + 16), factor);
        const __m256i bytes = _mm256_permute4x64_epi64(_mm256_packus_epi16(low, high), _MM_SHUFFLE(3, 1, 2, 0));
        __m256i* const to = reinterpret_cast<__m256i*>(out + 4 * x);
        _mm256_storeu_si256(to, _mm256_blendv_epi8(bytes, _mm256_loadu_si256(to), alpha));
    }
    short_row(in + 4 * x, blurred + 4 * x, out + 4 * x, n - x, d);
}

}  // namespace

void unsharp_row(const uint8_t* in, const uint8_t* blurred, uint8_t* out, int32_t n, int32_t d, bool vector)
{
    if (d < -128 || d > 128) {
        wide_row(in, blurred, out, n, d);
    } else if (vector && isa_available(InstructionSet::avx512bw)) {
        short_row_avx512(in, blurred, out, n, static_cast<int16_t>(d));
    } else if (vector && isa_available(InstructionSet::avx2)) {
        short_row_avx2(in, blurred, out, n, static_cast<int16_t>(d));
    } else {
        short_row(in, blurred, out, n, static_cast<int16_t>(d));
    }
}

}  // namespace Filterwerk
