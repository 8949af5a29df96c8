/*
 * Turns each destination column's four horizontal taps into one 32-bit sum per channel, for 4-byte
 * pixels, leaving the rounding and the shift back to bytes to the vertical pass. cubic_pixels_row
 * picks one of three loops for the range, and the two vector loops pass the columns left over from
 * their last full step to the plain one. Output is placed by absolute column, so a range can be
 * split between loops without moving any result. Nothing is kept between calls.
 */
#include "effects-engine/src/warp/CubicRows.h"

#include <immintrin.h>

#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/primitives/InstructionSet.h"

namespace Filterwerk {

namespace {

// No bounds are checked here: the caller must pass only columns whose 16 tap bytes lie inside the
// row. The restrict pointers also require that out overlaps none of the inputs.
FILTERWERK_FORM_BODY void cubic_pixels_plain_body(const uint8_t* __restrict in, const int32_t* __restrict first_tap,
                                                  const int16_t* __restrict weights, int32_t* __restrict out,
                                                  int32_t begin, int32_t end)
{
    for (int32_t dx = begin; dx < end; ++dx) {
        const uint8_t* p = in + first_tap[dx];
        const int16_t* w = weights + static_cast<size_t>(dx) * 4;
        // The channels are interleaved, so the same channel of the next tap is 4 bytes on, and all
        // four channels share the pixel's weights. With weights 0, 2048, 0, 0 a second-tap byte of
        // 100 gives 204800, still scaled by 2048.
        for (int c = 0; c < 4; ++c) {
            int32_t sum = int32_t{p[c]} * w[0];
            sum = sum + int32_t{p[4 + c]} * w[1];
            sum = sum + int32_t{p[8 + c]} * w[2];
            sum = sum + int32_t{p[12 + c]} * w[3];
            out[4 * dx + c] = sum;
        }
    }
}

FILTERWERK_FORMS_ENTRY
void cubic_pixels_plain(const uint8_t* __restrict in, const int32_t* __restrict first_tap,
                        const int16_t* __restrict weights, int32_t* __restrict out, int32_t begin, int32_t end)
{
    FILTERWERK_IN_AVX2_FORMS(cubic_pixels_plain_body(in, first_tap, weights, out, begin, end));
}

// Four pixels per step, one in each 128-bit lane: the pixel's 16 tap bytes
// are widened to words in pairs (tap 0, tap 1) and (tap 2, tap 3) of each
// channel, and vpmaddwd with the word pairs (w0, w1) and (w2, w3) gives
// p0 w0 + p1 w1 and p2 w2 + p3 w3 per channel, summed. Exact integers (at
// most 255 * 2432 in size), so the same values as the plain sums in any order.
__attribute__((target("arch=x86-64-v4"))) void cubic_pixels_wide(const uint8_t* __restrict in,
                                                                  const int32_t* __restrict first_tap,
                                                                  const int16_t* __restrict weights,
                                                                  int32_t* __restrict out, int32_t begin, int32_t end)
{
    // Bytes of one lane: tap j channel c is byte 4 j + c; 0x80 makes a zero.
    const __m512i first_pair = _mm512_maskz_broadcast_i32x4(0xFFFF, _mm_setr_epi8(0, -128, 4, -128, 1, -128, 5, -128, 2, -128, 6,
                                                                    -128, 3, -128, 7, -128));
    const __m512i second_pair = _mm512_maskz_broadcast_i32x4(0xFFFF, _mm_setr_epi8(8, -128, 12, -128, 9, -128, 13, -128, 10, -128,
                                                                     14, -128, 11, -128, 15, -128));
    // The weights of four pixels as dwords (w0, w1), (w2, w3), pixel by pixel.
    const __m512i first_weights = _mm512_setr_epi32(0, 0, 0, 0, 2, 2, 2, 2, 4, 4, 4, 4, 6, 6, 6, 6);
    const __m512i second_weights = _mm512_setr_epi32(1, 1, 1, 1, 3, 3, 3, 3, 5, 5, 5, 5, 7, 7, 7, 7);
    int32_t dx = begin;
    // Only full groups of four run here: for begin 1 and end 11 the steps start at 1 and 5, and
    // columns 9 and 10 are left.
    for (; dx + 4 <= end; dx += 4) {
        // Each load takes exactly the pixel's four taps, 16 bytes, so it reads nothing beyond what
        // the plain loop reads.
        __m512i taps = _mm512_zextsi128_si512(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + first_tap[dx])));
        taps = _mm512_inserti32x4(taps, _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + first_tap[dx + 1])), 1);
        taps = _mm512_inserti32x4(taps, _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + first_tap[dx + 2])), 2);
        taps = _mm512_inserti32x4(taps, _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + first_tap[dx + 3])), 3);
        // The mask loads eight dwords, the 16 weights of these four pixels, and does not touch the
        // memory after them, which matters at the end of the table.
        const __m512i w = _mm512_maskz_loadu_epi32(0x00FF, weights + static_cast<size_t>(dx) * 4);
        // The byte shuffle stays within a lane, so the weights are moved across lanes to their
        // pixel instead. Taps 10, 20, 30, 40 with weights -192, 1216, 1216, -192 give 22400 here
        // and 28800 in the second half, 51200 together.
        const __m512i low = _mm512_madd_epi16(_mm512_shuffle_epi8(taps, first_pair),
                                              _mm512_maskz_permutexvar_epi32(0xFFFF, first_weights, w));
        const __m512i high = _mm512_madd_epi16(_mm512_shuffle_epi8(taps, second_pair),
                                               _mm512_maskz_permutexvar_epi32(0xFFFF, second_weights, w));
        _mm512_storeu_si512(out + 4 * dx, _mm512_add_epi32(low, high));
    }
    cubic_pixels_plain(in, first_tap, weights, out, dx, end);
}

// The same with AVX2, two pixels a step, one in each 128-bit lane.
__attribute__((target("avx2"))) void cubic_pixels_avx2(const uint8_t* __restrict in,
                                                        const int32_t* __restrict first_tap,
                                                        const int16_t* __restrict weights, int32_t* __restrict out,
                                                        int32_t begin, int32_t end)
{
    const __m256i first_pair = _mm256_broadcastsi128_si256(
        _mm_setr_epi8(0, -128, 4, -128, 1, -128, 5, -128, 2, -128, 6, -128, 3, -128, 7, -128));
    const __m256i second_pair = _mm256_broadcastsi128_si256(
        _mm_setr_epi8(8, -128, 12, -128, 9, -128, 13, -128, 10, -128, 14, -128, 11, -128, 15, -128));
    const __m256i first_weights = _mm256_setr_epi32(0, 0, 0, 0, 2, 2, 2, 2);
    const __m256i second_weights = _mm256_setr_epi32(1, 1, 1, 1, 3, 3, 3, 3);
    int32_t dx = begin;
    for (; dx + 2 <= end; dx += 2) {
        const __m256i taps =
            _mm256_setr_m128i(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + first_tap[dx])),
                              _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + first_tap[dx + 1])));
        // The cast leaves the upper half undefined; the permutes below are sound because their
        // indices, 0 to 3, pick only from the loaded half.
        const __m256i w = _mm256_castsi128_si256(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + static_cast<size_t>(dx) * 4)));
        const __m256i low = _mm256_madd_epi16(_mm256_shuffle_epi8(taps, first_pair),
                                              _mm256_permutevar8x32_epi32(w, first_weights));
        const __m256i high = _mm256_madd_epi16(_mm256_shuffle_epi8(taps, second_pair),
                                               _mm256_permutevar8x32_epi32(w, second_weights));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * dx), _mm256_add_epi32(low, high));
    }
    // Takes the last column when the count is odd, and does nothing when dx has reached end.
    cubic_pixels_plain(in, first_tap, weights, out, dx, end);
}

}  // namespace

void cubic_pixels_row_plain(const uint8_t* in, const int32_t* first_tap, const int16_t* weights, int32_t* out,
                            int32_t begin, int32_t end)
{
    cubic_pixels_plain(in, first_tap, weights, out, begin, end);
}

// An empty range, begin equal to end, writes nothing.
void cubic_pixels_row(const uint8_t* in, const int32_t* first_tap, const int16_t* weights, int32_t* out,
                      int32_t begin, int32_t end, RowBuild build)
{
    const bool avx2 = isa_available(InstructionSet::avx2);
    // The wide build is taken on the caller's word, without consulting the processor check above,
    // so it may be passed only where the x86-64-v4 instructions exist.
    if (build == RowBuild::wide) {
        cubic_pixels_wide(in, first_tap, weights, out, begin, end);
    } else if (avx2) {
        cubic_pixels_avx2(in, first_tap, weights, out, begin, end);
    } else {
        cubic_pixels_plain(in, first_tap, weights, out, begin, end);
    }
}

}  // namespace Filterwerk
