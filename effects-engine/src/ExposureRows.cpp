/*
 * Combines rows of 4-byte pixels in two ways, a multiply by a doubled row and a hard light of one
 * row over another, writing red, green and blue and leaving the output row's own alpha in place.
 * Each entry point takes a RowBuild and runs either a loop of one word a pixel or one of 32 pixels
 * a step. The wide loops hand their last n % 32 pixels to the plain ones, so both forms have to
 * agree to the byte, or a row would change its look near its end.
 */
#include "effects-engine/src/ExposureRows.h"

#include <algorithm>
#include <cstring>

#include "effects-engine/src/ByteQuotients.h"
#include "effects-engine/src/HalfWordLanes.h"
#include "effects-engine/src/PixelWords.h"

namespace Filterwerk {

namespace {

// Works on the byte at bit position shift (8, 16 or 24) of both words and returns the result in
// that same position, ready to be ORed together.
inline uint32_t multiply_doubled(uint32_t shifted, uint32_t out, int shift)
{
    // A byte of 128 or more reaches 255 here (128 x 255 >> 7 = 255, 129 gives 256 and is limited),
    // which leaves the output channel unchanged. A byte of 100 gives 199, so an output of 200
    // becomes 39800 / 255 = 156.
    const uint32_t doubled = std::min(((shifted >> shift) & 0xFF) * 255 >> 7, 255u);
    return quotient_by_255(doubled * ((out >> shift) & 0xFF)) << shift;
}

// Pixels are read as 32-bit words split with shifts, and the product of two
// bytes is divided by quotient_by_255, so the loop vectorises with the
// formula's results.
__attribute__((target_clones("avx2", "default"))) void plain_multiply_doubled_row(const uint8_t* __restrict shifted,
                                                                                  uint8_t* __restrict out, int32_t n)
{
    for (int32_t x = 0; x < n; ++x) {
        uint32_t a, b;
        std::memcpy(&a, shifted + 4 * x, 4);
        std::memcpy(&b, out + 4 * x, 4);
        b = (b & 0xFFu) | multiply_doubled(a, b, 8) | multiply_doubled(a, b, 16) | multiply_doubled(a, b, 24);
        std::memcpy(out + 4 * x, &b, 4);
    }
}

// Here c is the channel's byte index, not a bit shift as in multiply_doubled. The cast comes
// before the shift so that blue can fill the top byte without running into a sign bit.
inline uint32_t hard_light_channel(uint32_t blend, uint32_t base, int c)
{
    return static_cast<uint32_t>(hard_light(channel(blend, c), channel(base, c))) << (8 * c);
}

// Pixels are read as words, so the loop vectorises on 32-bit lanes.
__attribute__((target_clones("avx2", "default"))) void plain_hard_light_over_row(const uint8_t* __restrict blend,
                                                                                 const uint8_t* __restrict base,
                                                                                 uint8_t* __restrict out, int32_t n)
{
    for (int32_t x = 0; x < n; ++x) {
        const uint32_t a = load_pixel(blend + 4 * x), b = load_pixel(base + 4 * x);
        // Alpha comes from out, not from blend or base, so out must already hold it before the
        // call.
        const uint32_t kept = load_pixel(out + 4 * x) & 0xFFu;
        store_pixel(out + 4 * x, kept | hard_light_channel(a, b, kRed) | hard_light_channel(a, b, kGreen) |
                                     hard_light_channel(a, b, kBlue));
    }
}

// 32 pixels a step in 16-bit lanes (HalfWordLanes.h). Every product below
// is of two bytes (at most 65025) or of a byte and 255, so it fits the lanes
// unsigned, and the shifts and quotients are those of the formulas; the
// hard light's upper branch is worked out in every lane and overflows only
// in lanes below 128, which take the lower branch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
FILTERWERK_HALF_WORDS inline __m512i multiply_doubled_half(__m512i s, __m512i o)
{
    using namespace half_words;
    // The shift has to be the logical one: 255 x 255 = 65025 would be negative as a signed lane.
    const __m512i doubled = _mm512_min_epu16(_mm512_srli_epi16(times(s, 255), 7), set(255));
    return by255(_mm512_mullo_epi16(doubled, o));
}

// a is the blend and b the base. With a = 100, b = 200 the lower branch gives 20000 >> 7 = 156;
// with a = 200, b = 100 the upper gives 255 - (111 x 155 >> 8) = 188.
FILTERWERK_HALF_WORDS inline __m512i hard_light_half(__m512i a, __m512i b)
{
    using namespace half_words;
    const __m512i lower = _mm512_srli_epi16(_mm512_mullo_epi16(a, b), 7);
    const __m512i upper = _mm512_sub_epi16(
        set(255), _mm512_srli_epi16(_mm512_mullo_epi16(_mm512_sub_epi16(set(511), _mm512_add_epi16(a, a)),
                                                       _mm512_sub_epi16(set(255), b)),
                                    8));
    // A set mask bit picks the last operand, so lanes with a below 128 take lower.
    return _mm512_mask_blend_epi16(_mm512_cmplt_epu16_mask(a, set(128)), upper, lower);
}

FILTERWERK_HALF_WORDS void wide_multiply_doubled_row(const uint8_t* __restrict shifted, uint8_t* __restrict out,
                                                     int32_t n)
{
    using namespace half_words;
    int32_t x = 0;
    for (; x + 32 <= n; x += 32) {
        const __m512i sa = _mm512_loadu_si512(shifted + 4 * x), sb = _mm512_loadu_si512(shifted + 4 * x + 64);
        const __m512i oa = _mm512_loadu_si512(out + 4 * x), ob = _mm512_loadu_si512(out + 4 * x + 64);
        store_pixels(out + 4 * x, oa, ob, multiply_doubled_half(channel<kRed>(sa, sb), channel<kRed>(oa, ob)),
                     multiply_doubled_half(channel<kGreen>(sa, sb), channel<kGreen>(oa, ob)),
                     multiply_doubled_half(channel<kBlue>(sa, sb), channel<kBlue>(oa, ob)));
    }
    // With n = 70 the loop covers 64 pixels and 6 are left for this call; a row shorter than 32 is
    // done here entirely.
    plain_multiply_doubled_row(shifted + 4 * x, out + 4 * x, n - x);
}

FILTERWERK_HALF_WORDS void wide_hard_light_over_row(const uint8_t* __restrict blend, const uint8_t* __restrict base,
                                                    uint8_t* __restrict out, int32_t n)
{
    using namespace half_words;
    int32_t x = 0;
    for (; x + 32 <= n; x += 32) {
        const __m512i la = _mm512_loadu_si512(blend + 4 * x), lb = _mm512_loadu_si512(blend + 4 * x + 64);
        const __m512i ba = _mm512_loadu_si512(base + 4 * x), bb = _mm512_loadu_si512(base + 4 * x + 64);
        const __m512i oa = _mm512_loadu_si512(out + 4 * x), ob = _mm512_loadu_si512(out + 4 * x + 64);
        // Blend and base both pass through channel, so their lanes line up pixel for pixel without
        // a permute.
        store_pixels(out + 4 * x, oa, ob, hard_light_half(channel<kRed>(la, lb), channel<kRed>(ba, bb)),
                     hard_light_half(channel<kGreen>(la, lb), channel<kGreen>(ba, bb)),
                     hard_light_half(channel<kBlue>(la, lb), channel<kBlue>(ba, bb)));
    }
    plain_hard_light_over_row(blend + 4 * x, base + 4 * x, out + 4 * x, n - x);
}
#pragma GCC diagnostic pop

}  // namespace

// out is both a factor and the destination, so a second call on the same row multiplies again.
void multiply_doubled_row(const uint8_t* shifted, uint8_t* out, int32_t n, RowBuild build)
{
    if (build == RowBuild::wide) {
        wide_multiply_doubled_row(shifted, out, n);
    } else {
        plain_multiply_doubled_row(shifted, out, n);
    }
}

// Swapping blend and base changes the result, since blend alone chooses the branch. The loops take
// the rows as __restrict, so out must not overlap either of them.
void hard_light_over_row(const uint8_t* blend, const uint8_t* base, uint8_t* out, int32_t n, RowBuild build)
{
    if (build == RowBuild::wide) {
        wide_hard_light_over_row(blend, base, out, n);
    } else {
        plain_hard_light_over_row(blend, base, out, n);
    }
}

}  // namespace Filterwerk
