// The high pass's row: plain loops, and an AVX-512 form on bytes.
#include "effects-engine/src/blur/HighPassRow.h"

#include <immintrin.h>

#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/primitives/InstructionSet.h"
#include "effects-engine/src/lanes/PixelWords.h"

namespace Filterwerk {

namespace {

// Each output byte reads the two input bytes of its own index only, so out
// may be blurred (ivdep); the difference lies in -127..383, which 16-bit
// lanes hold exactly, so the loop runs over all the row's bytes alike, alpha
// too. Alpha is then set in a loop over pixel words, which needs no lane
// mask.
FILTERWERK_FORM_BODY void plain_high_pass_row_body(const uint8_t* in, const uint8_t* blurred, uint8_t* out, int32_t n)
{
#pragma GCC ivdep
    for (int32_t i = 0; i < 4 * n; ++i) {
        const auto d = static_cast<int16_t>(in[i] - blurred[i] + 128);
        out[i] = static_cast<uint8_t>(d <= 0 ? 0 : (d >= 255 ? 255 : d));
    }
    for (int32_t x = 0; x < n; ++x) {
        store_pixel(out + 4 * x, load_pixel(out + 4 * x) | 0xFFu);
    }
}

FILTERWERK_FORMS_ENTRY
void plain_high_pass_row(const uint8_t* in, const uint8_t* blurred, uint8_t* out, int32_t n)
{
    FILTERWERK_IN_FORMS(plain_high_pass_row_body(in, blurred, out, n));
}

// 64 bytes at a time in byte lanes. Of the two saturating differences
// in - blurred and blurred - in one is 0: where in >= blurred the result is
// 128 + (in - blurred) saturated at 255, else 128 - (blurred - in)
// saturated at 0, both the clamped in - blurred + 128.
__attribute__((target("avx512bw"))) void high_pass_row_avx512(const uint8_t* in, const uint8_t* blurred,
                                                              uint8_t* out, int32_t n)
{
    const __m512i alpha = _mm512_set1_epi32(0xFF);
    int32_t x = 0;
    for (; x + 16 <= n; x += 16) {
        const __m512i a = _mm512_loadu_si512(in + 4 * x), b = _mm512_loadu_si512(blurred + 4 * x);
        _mm512_storeu_si512(out + 4 * x, _mm512_or_si512(high_pass_bytes(a, b), alpha));
    }
    plain_high_pass_row(in + 4 * x, blurred + 4 * x, out + 4 * x, n - x);
}

}  // namespace

void high_pass_row(const uint8_t* in, const uint8_t* blurred, uint8_t* out, int32_t n, bool vector)
{
    if (vector && isa_available(InstructionSet::avx512bw)) {
        high_pass_row_avx512(in, blurred, out, n);
        return;
    }
    plain_high_pass_row(in, blurred, out, n);
}

}  // namespace Filterwerk
