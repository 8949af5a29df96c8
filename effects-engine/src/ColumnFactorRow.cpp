#include "effects-engine/src/ColumnFactorRow.h"

#include <cstring>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/src/HalfWordLanes.h"
#include "effects-engine/src/ScaleCodes.h"

namespace Filterwerk {

// The products lie in 0 .. 255. A pixel is read and written as one word, so
// the loop vectorises on double lanes, one channel of eight pixels at a
// time, which give the bytes of the plain products (the same double product
// per byte, truncated).
__attribute__((target_clones("arch=x86-64-v4", "avx2", "default"))) void scale_by_column(
    uint8_t* __restrict row, const double* __restrict factor, int32_t n)
{
    static_assert(kAlpha == 0 && kRed == 1 && kGreen == 2 && kBlue == 3, "a pixel word is alpha, red, green, blue");
    for (int32_t x = 0; x < n; ++x) {
        uint32_t word;
        std::memcpy(&word, row + 4 * x, 4);
        const double f = factor[x];
        const auto red = static_cast<uint32_t>(static_cast<int32_t>(static_cast<double>(word >> 8 & 0xFFu) * f));
        const auto green = static_cast<uint32_t>(static_cast<int32_t>(static_cast<double>(word >> 16 & 0xFFu) * f));
        const auto blue = static_cast<uint32_t>(static_cast<int32_t>(static_cast<double>(word >> 24) * f));
        const uint32_t result = (word & 0xFFu) | red << 8 | green << 16 | blue << 24;
        std::memcpy(row + 4 * x, &result, 4);
    }
}

namespace {

// scaled_byte on each channel, a pixel a word (32-bit lanes where it
// vectorises).
__attribute__((target_clones("avx2", "default"))) void plain_scale_by_codes(const uint8_t* __restrict in,
                                                                            uint8_t* __restrict out,
                                                                            const uint16_t* __restrict code,
                                                                            int32_t n)
{
    for (int32_t x = 0; x < n; ++x) {
        uint32_t word;
        std::memcpy(&word, in + 4 * x, 4);
        const uint32_t k = code[x];
        const uint32_t result = (word & 0xFFu) | scaled_byte(word >> 8 & 0xFFu, k) << 8 |
                                scaled_byte(word >> 16 & 0xFFu, k) << 16 | scaled_byte(word >> 24, k) << 24;
        std::memcpy(out + 4 * x, &result, 4);
    }
}

// 32 pixels a step in 16-bit lanes: a byte times a code below 2^16 is the
// high half of their 16-bit product, kKeepBytes lanes left as they are. The
// codes are moved into the lanes' order of half_words::channel: 128-bit lane
// L holds pixels 4L .. 4L + 3 of the first block, then of the second.
FILTERWERK_HALF_WORDS void wide_scale_by_codes(const uint8_t* __restrict in, uint8_t* __restrict out,
                                               const uint16_t* __restrict code, int32_t n)
{
    using namespace half_words;
    const __m512i order = _mm512_set_epi16(31, 30, 29, 28, 15, 14, 13, 12, 27, 26, 25, 24, 11, 10, 9, 8, 23, 22, 21,
                                           20, 7, 6, 5, 4, 19, 18, 17, 16, 3, 2, 1, 0);
    int32_t x = 0;
    for (; x + 32 <= n; x += 32) {
        const __m512i a = _mm512_loadu_si512(in + 4 * x), b = _mm512_loadu_si512(in + 4 * x + 64);
        const __m512i k = _mm512_permutexvar_epi16(order, _mm512_loadu_si512(code + x));
        const __mmask32 scale = _mm512_cmpneq_epu16_mask(k, set(static_cast<int16_t>(kKeepBytes)));
        const __m512i red = channel<kRed>(a, b), green = channel<kGreen>(a, b), blue = channel<kBlue>(a, b);
        store_pixels(out + 4 * x, a, b, _mm512_mask_mulhi_epu16(red, scale, red, k),
                     _mm512_mask_mulhi_epu16(green, scale, green, k), _mm512_mask_mulhi_epu16(blue, scale, blue, k));
    }
    plain_scale_by_codes(in + 4 * x, out + 4 * x, code + x, n - x);
}

}  // namespace

void scale_by_codes(const uint8_t* in, uint8_t* out, const uint16_t* code, int32_t n, RowBuild build)
{
    if (build == RowBuild::wide) {
        wide_scale_by_codes(in, out, code, n);
    } else {
        plain_scale_by_codes(in, out, code, n);
    }
}

}  // namespace Filterwerk
