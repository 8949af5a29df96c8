#include "effects-engine/src/DuskToneRow.h"

#include <algorithm>
#include <cstring>

#include "effects-engine/primitives/ByteLookup.h"
#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/LookupTables.h"
#include "effects-engine/primitives/VbmiLookup.h"
#include "effects-engine/src/ByteQuotients.h"

namespace Filterwerk {

namespace {

constexpr uint32_t weight(int j, int k) { return static_cast<uint32_t>(kDuskMatrix[4 * j + k]); }

static_assert(weight(0, 0) == 255 && weight(0, 1) == 0 && weight(0, 2) == 0 && weight(0, 3) == 0 &&
                  weight(1, 0) == 0 && weight(2, 0) == 0 && weight(3, 0) == 0,
              "the matrix keeps alpha and mixes the colours alone");
static_assert(255 * (weight(1, 1) + weight(2, 1) + weight(3, 1)) < 65280 &&
                  255 * (weight(1, 2) + weight(2, 2) + weight(3, 2)) < 65280 &&
                  255 * (weight(1, 3) + weight(2, 3) + weight(3, 3)) <= 66300,
              "red and green stay below 256 within quotient_by_255, blue's products within 32 bits");

// GCC 12's headers leave the pass-through operand of the 512-bit intrinsics'
// masked forms undefined on purpose, which -Wmaybe-uninitialized reports at
// every use.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

// The weights of input channels j (1 red, 2 green, 3 blue) in output channel
// k over the 16-bit lanes of a pixel word's odd bytes (red, blue) and of its
// even bytes (alpha, green), as vpmaddwd takes them.
FILTERWERK_VBMI inline __m512i odd_weights(int k)
{
    return _mm512_set1_epi32(static_cast<int32_t>(weight(1, k) | weight(3, k) << 16));
}
FILTERWERK_VBMI inline __m512i even_weights(int k) { return _mm512_set1_epi32(static_cast<int32_t>(weight(2, k) << 16)); }

// Sixteen pixels: the darkening as a saturating byte subtraction of its
// magnitude (the clamp at 0; it never raises a channel), the channels'
// products summed in 32-bit lanes by vpmaddwd; each sum, below 2^16 for red
// and green and limited to 65279 for blue (past it the plain quotient is 256
// or more and limited to 255, and 65279 / 255 gives 255), through the 16-bit
// quotient form of div255_of_product (exact to 65279; the high half of each
// 32-bit lane is 0 and stays 0).
FILTERWERK_VBMI inline __m512i dusk_block(__m512i v, __m512i kept, __m512i darkening)
{
    const __m128i low_byte_up = _mm_setr_epi8(-128, 0, 0, 0, -128, 4, 4, 4, -128, 8, 8, 8, -128, 12, 12, 12);
    const __m512i fall = _mm512_shuffle_epi8(_mm512_abs_epi32(darkening), _mm512_broadcast_i32x4(low_byte_up));
    const __m512i c = _mm512_subs_epu8(v, fall);
    const __m512i c_odd = vbmi::odd_bytes(c), c_even = vbmi::even_bytes(c);
    __m512i sums[3];
    for (int k = 1; k <= 3; ++k) {
        sums[k - 1] = _mm512_add_epi32(_mm512_madd_epi16(c_odd, odd_weights(k)), _mm512_madd_epi16(c_even, even_weights(k)));
    }
    sums[2] = _mm512_min_epu32(sums[2], _mm512_set1_epi32(65279));
    const __m512i red = vbmi::div255_of_product(sums[0]), green = vbmi::div255_of_product(sums[1]),
                  blue = vbmi::div255_of_product(sums[2]);
    return _mm512_or_si512(_mm512_or_si512(_mm512_and_si512(kept, _mm512_set1_epi32(0xFF)), _mm512_slli_epi32(red, 8)),
                           _mm512_or_si512(_mm512_slli_epi32(green, 16), _mm512_slli_epi32(blue, 24)));
}

// The rows in blocks of sixteen pixels, each then through the tables when
// there are any (red, green, blue); only the last, partial block is read and
// written under a mask.
FILTERWERK_VBMI void dusk_blocks(const uint8_t* in, uint8_t* out, const int32_t* darkening, int32_t n,
                                 const uint8_t* const* tables)
{
    static_assert(kAlpha == 0 && kRed == 1 && kGreen == 2 && kBlue == 3, "a pixel word is alpha, red, green, blue");
    const uint8_t* const identity[3] = {identity_table(), identity_table(), identity_table()};
    const uint8_t* const* t = tables != nullptr ? tables : identity;
    const vbmi::Table red = vbmi::load_table(t[0]), green = vbmi::load_table(t[1]), blue = vbmi::load_table(t[2]);
    const auto block = [&](__m512i v, __m512i kept, __m512i d) FILTERWERK_VBMI {
        const __m512i toned = dusk_block(v, kept, d);
        if (tables == nullptr) {
            return toned;
        }
        const __m512i r = _mm512_mask_mov_epi8(toned, 0x2222222222222222ull, vbmi::lookup(red, toned));
        const __m512i rg = _mm512_mask_mov_epi8(r, 0x4444444444444444ull, vbmi::lookup(green, toned));
        return _mm512_mask_mov_epi8(rg, 0x8888888888888888ull, vbmi::lookup(blue, toned));
    };
    int32_t x = 0;
    for (; x + 16 <= n; x += 16) {
        _mm512_storeu_si512(out + 4 * x, block(_mm512_loadu_si512(in + 4 * x), _mm512_loadu_si512(out + 4 * x),
                                               _mm512_loadu_si512(darkening + x)));
    }
    if (x < n) {
        const __mmask64 valid = vbmi::first_bytes(4 * (n - x));
        const __m512i d = _mm512_maskz_loadu_epi32(static_cast<__mmask16>((1u << (n - x)) - 1), darkening + x);
        _mm512_mask_storeu_epi8(
            out + 4 * x, valid,
            block(_mm512_maskz_loadu_epi8(valid, in + 4 * x), _mm512_maskz_loadu_epi8(valid, out + 4 * x), d));
    }
}

#pragma GCC diagnostic pop

}  // namespace

void dusk_tone_row_vbmi(const uint8_t* in, uint8_t* out, const int32_t* darkening, int32_t n)
{
    dusk_blocks(in, out, darkening, n, nullptr);
}

bool dusk_tone_row_has_vbmi() { return byte_lookup_detail::fast_path_available(); }

void dusk_look_row(const uint8_t* in, uint8_t* out, const int32_t* darkening, const uint8_t* const* tables,
                   int32_t n)
{
    if (dusk_tone_row_has_vbmi()) {
        dusk_blocks(in, out, darkening, n, tables);
    } else {
        dusk_tone_row_plain(in, out, darkening, n);
        lookup_row4(out, out, n, nullptr, tables[0], tables[1], tables[2]);
    }
}

// A pixel is read and written as one word (the destination's alpha read
// back), so the loop vectorises on 32-bit lanes. The integer sums are those
// of the matrix pass: quotient_by_255 is exact below 2^16, which red's and
// green's sums are. Blue's reach 66300; its multiplier is at least 2^23 /
// 255, so past 65279 the form gives 256 or more (the quotient itself is),
// which is limited to 255 as the quotient is.
__attribute__((target_clones("arch=x86-64-v4", "avx2", "default"))) void dusk_tone_row_plain(
    const uint8_t* __restrict in, uint8_t* __restrict out, const int32_t* __restrict darkening, int32_t n)
{
    static_assert(kAlpha == 0 && kRed == 1 && kGreen == 2 && kBlue == 3, "a pixel word is alpha, red, green, blue");
    for (int32_t x = 0; x < n; ++x) {
        uint32_t word, kept;
        std::memcpy(&word, in + 4 * x, 4);
        std::memcpy(&kept, out + 4 * x, 4);
        const int32_t d = darkening[x];
        const auto r = static_cast<uint32_t>(std::clamp(static_cast<int32_t>(word >> 8 & 0xFFu) + d, 0, 255));
        const auto g = static_cast<uint32_t>(std::clamp(static_cast<int32_t>(word >> 16 & 0xFFu) + d, 0, 255));
        const auto b = static_cast<uint32_t>(std::clamp(static_cast<int32_t>(word >> 24) + d, 0, 255));
        const uint32_t red = quotient_by_255(weight(1, 1) * r + weight(2, 1) * g + weight(3, 1) * b);
        const uint32_t green = quotient_by_255(weight(1, 2) * r + weight(2, 2) * g + weight(3, 2) * b);
        const uint32_t blue =
            std::min(quotient_by_255(weight(1, 3) * r + weight(2, 3) * g + weight(3, 3) * b), 255u);
        const uint32_t result = (kept & 0xFFu) | red << 8 | green << 16 | blue << 24;
        std::memcpy(out + 4 * x, &result, 4);
    }
}

}  // namespace Filterwerk
