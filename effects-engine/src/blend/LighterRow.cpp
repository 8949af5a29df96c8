#include "effects-engine/src/blend/LighterRow.h"

#include <immintrin.h>

#include <algorithm>

#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/InstructionSet.h"

namespace Filterwerk {

// A loop over the row's bytes (the other alpha taken as 0), which the
// x86-64-v4 clone turns into byte maxima under a mask; GCC 12 leaves the
// AVX2 clone scalar, so that processor takes the hand-written form below.
FILTERWERK_FORM_BODY void plain_lighter_row_body(uint8_t* __restrict row, const uint8_t* __restrict other, int32_t n)
{
    for (int32_t i = 0; i < 4 * n; ++i) {
        const uint8_t value = (i & 3) == kAlpha ? 0 : other[i];
        row[i] = std::max(row[i], value);
    }
}

FILTERWERK_FORMS_ENTRY
void plain_lighter_row(uint8_t* __restrict row, const uint8_t* __restrict other, int32_t n)
{
    FILTERWERK_IN_V4_FORMS(plain_lighter_row_body(row, other, n));
}

namespace {

__attribute__((target("avx2"))) int32_t avx2_lighter_row(uint8_t* row, const uint8_t* other, int32_t n)
{
    const __m256i colour = _mm256_set1_epi32(static_cast<int32_t>(~(0xFFu << (8 * kAlpha))));
    int32_t x = 0;
    for (; x + 8 <= n; x += 8) {
        auto* const at = reinterpret_cast<__m256i*>(row + 4 * x);
        const __m256i value =
            _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(other + 4 * x)), colour);
        _mm256_storeu_si256(at, _mm256_max_epu8(_mm256_loadu_si256(at), value));
    }
    return x;
}

}  // namespace

void lighter_row(uint8_t* row, const uint8_t* other, int32_t n)
{
    const bool avx2 = isa_available(InstructionSet::avx2) && !isa_available(InstructionSet::x86_64_v4);
    const int32_t done = avx2 ? avx2_lighter_row(row, other, n) : 0;
    plain_lighter_row(row + 4 * done, other + 4 * done, n - done);
}

}  // namespace Filterwerk
