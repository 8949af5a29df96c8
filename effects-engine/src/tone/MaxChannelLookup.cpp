// The look-up by the largest colour byte: a plain loop, an AVX-512 form
// that keeps the table in registers instead of loading lane by lane, and an
// AVX2 form that gathers eight entries at a time.
#include "effects-engine/src/tone/MaxChannelLookup.h"

#include <immintrin.h>

#include <algorithm>

#include "effects-engine/primitives/InstructionSet.h"
#include "effects-engine/src/lanes/PixelWords.h"

namespace Filterwerk {

namespace {

void plain_lookup(const uint8_t* pixels, int32_t n, const int32_t* table, int32_t* out)
{
    for (int32_t x = 0; x < n; ++x) {
        const uint32_t p = load_pixel(pixels + 4 * x);
        out[x] = table[std::max({channel(p, kRed), channel(p, kGreen), channel(p, kBlue)})];
    }
}

// 16 pixels at a time in 32-bit lanes. The table is eight blocks of 32
// words; each two-register permute takes the entry at the low five bits of
// the index within its block, and bits 5, 6 and 7 then choose among the
// eight blocks' entries.
__attribute__((target("avx512f"))) void lookup_avx512(const uint8_t* pixels, int32_t n, const int32_t* table,
                                                      int32_t* out)
{
    __m512i t[16];
    for (int i = 0; i < 16; ++i) {
        t[i] = _mm512_loadu_si512(table + 16 * i);
    }
    const __m512i low_byte = _mm512_set1_epi32(0xFF);
    constexpr __mmask16 kAll = 0xFFFF;
    int32_t x = 0;
    for (; x + 16 <= n; x += 16) {
        const __m512i p = _mm512_loadu_si512(pixels + 4 * x);
        // (The all-ones masked forms spare GCC 12 a false uninitialised-value
        // warning of the plain ones.)
        const __m512i m = _mm512_maskz_max_epu32(
            kAll,
            _mm512_maskz_max_epu32(kAll, _mm512_and_si512(_mm512_maskz_srli_epi32(kAll, p, 8), low_byte),
                                   _mm512_and_si512(_mm512_maskz_srli_epi32(kAll, p, 16), low_byte)),
            _mm512_maskz_srli_epi32(kAll, p, 24));
        // Written out in full: GCC 12 keeps a loop over the blocks in memory.
        const __mmask16 b5 = _mm512_test_epi32_mask(m, _mm512_set1_epi32(32));
        const __mmask16 b6 = _mm512_test_epi32_mask(m, _mm512_set1_epi32(64));
        const __mmask16 b7 = _mm512_test_epi32_mask(m, _mm512_set1_epi32(128));
        const __m512i e0 = _mm512_mask_blend_epi32(b5, _mm512_permutex2var_epi32(t[0], m, t[1]),
                                                   _mm512_permutex2var_epi32(t[2], m, t[3]));
        const __m512i e1 = _mm512_mask_blend_epi32(b5, _mm512_permutex2var_epi32(t[4], m, t[5]),
                                                   _mm512_permutex2var_epi32(t[6], m, t[7]));
        const __m512i e2 = _mm512_mask_blend_epi32(b5, _mm512_permutex2var_epi32(t[8], m, t[9]),
                                                   _mm512_permutex2var_epi32(t[10], m, t[11]));
        const __m512i e3 = _mm512_mask_blend_epi32(b5, _mm512_permutex2var_epi32(t[12], m, t[13]),
                                                   _mm512_permutex2var_epi32(t[14], m, t[15]));
        const __m512i low = _mm512_mask_blend_epi32(b6, e0, e1), high = _mm512_mask_blend_epi32(b6, e2, e3);
        _mm512_storeu_si512(out + x, _mm512_mask_blend_epi32(b7, low, high));
    }
    plain_lookup(pixels + 4 * x, n - x, table, out + x);
}

// 8 pixels at a time in 32-bit lanes: the table is too large for AVX2's
// registers, and one gather of eight entries costs less than eight loads
// with their extractions.
__attribute__((target("avx2"))) void lookup_avx2(const uint8_t* pixels, int32_t n, const int32_t* table,
                                                 int32_t* out)
{
    static_assert(kRed == 1 && kGreen == 2 && kBlue == 3, "the colour bytes are bytes 1, 2 and 3 of each word");
    const __m256i low_byte = _mm256_set1_epi32(0xFF);
    int32_t x = 0;
    for (; x + 8 <= n; x += 8) {
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels + 4 * x));
        const __m256i m = _mm256_max_epu32(_mm256_max_epu32(_mm256_and_si256(_mm256_srli_epi32(p, 8), low_byte),
                                                            _mm256_and_si256(_mm256_srli_epi32(p, 16), low_byte)),
                                           _mm256_srli_epi32(p, 24));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), _mm256_i32gather_epi32(table, m, 4));
    }
    plain_lookup(pixels + 4 * x, n - x, table, out + x);
}

}  // namespace

void max_channel_lookup(const uint8_t* pixels, int32_t n, const int32_t* table, int32_t* out, bool vector)
{
    if (vector && isa_available(InstructionSet::avx512f)) {
        lookup_avx512(pixels, n, table, out);
        return;
    }
    if (vector && isa_available(InstructionSet::avx2)) {
        lookup_avx2(pixels, n, table, out);
        return;
    }
    plain_lookup(pixels, n, table, out);
}

}  // namespace Filterwerk
