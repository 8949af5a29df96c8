/*
 * Recolours a row by one table look-up per pixel: the word is flipped by exclusive or, the largest
 * and smallest of its three colour bytes select an entry, and the entry joins the input's own
 * alpha. invert_row chooses between two loops that give the same bytes, and the AVX2 loop hands
 * its leftover pixels to the plain one. A change to the arithmetic of one loop has to be made in
 * the other as well.
 */
#include "effects-engine/src/looks/InvertRow.h"

#include <immintrin.h>

#include <cstring>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/InstructionSet.h"
#include "effects-engine/src/tone/ToneCurves.h"

namespace Filterwerk {

static_assert(kAlpha == 0 && kRed == 1 && kGreen == 2 && kBlue == 3, "a pixel word is alpha, red, green, blue");

void invert_row_plain(const uint8_t* in, uint8_t* out, int32_t n, uint32_t flip, const uint32_t* table)
{
    for (int32_t x = 0; x < n; ++x) {
        uint32_t word;
        std::memcpy(&word, in + 4 * x, 4);
        const uint32_t v = word ^ flip;
        const int32_t r = static_cast<int32_t>(v >> 8 & 0xFFu), g = static_cast<int32_t>(v >> 16 & 0xFFu),
                      b = static_cast<int32_t>(v >> 24);
        // Maximum and minimum lie in 0..255, so the table needs 65536 entries: flipped channels
        // 200, 50 and 100 read entry 256 * 200 + 50 = 51250. Alpha comes from word, not v, so the
        // low byte of flip has no effect.
        const uint32_t result = (word & 0xFFu) | table[256 * max3(r, g, b) + min3(r, g, b)];
        std::memcpy(out + 4 * x, &result, 4);
    }
}

// The plain steps on eight 32-bit lanes: the channels are bytes, so their
// signed maximum and minimum are those of the plain loop, and the gather
// reads the same entries.
__attribute__((target("avx2"))) void invert_row_avx2(const uint8_t* in, uint8_t* out, int32_t n, uint32_t flip,
                                                     const uint32_t* table)
{
    const __m256i flip8 = _mm256_set1_epi32(static_cast<int32_t>(flip));
    const __m256i byte = _mm256_set1_epi32(0xFF);
    int32_t x = 0;
    for (; x + 8 <= n; x += 8) {
        const __m256i word = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 4 * x));
        const __m256i v = _mm256_xor_si256(word, flip8);
        const __m256i r = _mm256_and_si256(_mm256_srli_epi32(v, 8), byte);
        const __m256i g = _mm256_and_si256(_mm256_srli_epi32(v, 16), byte);
        const __m256i b = _mm256_srli_epi32(v, 24);
        const __m256i mx = _mm256_max_epi32(_mm256_max_epi32(r, g), b);
        const __m256i mn = _mm256_min_epi32(_mm256_min_epi32(r, g), b);
        const __m256i index = _mm256_add_epi32(_mm256_slli_epi32(mx, 8), mn);
        const __m256i colour = _mm256_i32gather_epi32(reinterpret_cast<const int*>(table), index, 4);
        const __m256i result = _mm256_or_si256(_mm256_and_si256(word, byte), colour);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * x), result);
    }
    // The last n % 8 pixels, which is the whole row when n is below 8, so no vector load or store
    // reaches past the row.
    invert_row_plain(in + 4 * x, out + 4 * x, n - x, flip, table);
}

bool invert_row_has_avx2() { return isa_available(InstructionSet::avx2); }

void invert_row(const uint8_t* in, uint8_t* out, int32_t n, uint32_t flip, const uint32_t* table)
{
    // Asked once, at the first call, and kept from then on.
    static const bool avx2 = invert_row_has_avx2();
    if (avx2) {
        invert_row_avx2(in, out, n, flip, table);
    } else {
        invert_row_plain(in, out, n, flip, table);
    }
}

}  // namespace Filterwerk
