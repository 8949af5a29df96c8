#include "effects-engine/src/looks/DuskToneRow.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "effects-engine/primitives/ByteLookup.h"
#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/LookupTables.h"
#include "effects-engine/primitives/VbmiLookup.h"
#include "effects-engine/src/lanes/ByteQuotients.h"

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

// Where a pixel's bytes sit in the block's order: colour channel j (1 red,
// 2 green, 3 blue) at byte j in the engine's order, at byte 3 - j in the
// caller's, alpha at byte 0 or 3.
template <PixelOrder Order>
constexpr int kByteOf[4] = {Order == PixelOrder::engine ? 0 : 3, Order == PixelOrder::engine ? 1 : 2,
                            Order == PixelOrder::engine ? 2 : 1, Order == PixelOrder::engine ? 3 : 0};

// The weight of the input held in byte b (alpha weighs nothing) in output
// channel k.
template <PixelOrder Order>
constexpr uint32_t byte_weight(int b, int k)
{
    for (int j = 1; j <= 3; ++j) {
        if (kByteOf<Order>[j] == b) {
            return weight(j, k);
        }
    }
    return 0;
}

// The weights of the bytes in output channel k over the 16-bit lanes of a
// pixel word's odd bytes (1, 3) and of its even bytes (0, 2), as vpmaddwd
// takes them.
template <PixelOrder Order>
FILTERWERK_VBMI inline __m512i odd_weights(int k)
{
    return _mm512_set1_epi32(static_cast<int32_t>(byte_weight<Order>(1, k) | byte_weight<Order>(3, k) << 16));
}
template <PixelOrder Order>
FILTERWERK_VBMI inline __m512i even_weights(int k)
{
    return _mm512_set1_epi32(static_cast<int32_t>(byte_weight<Order>(0, k) | byte_weight<Order>(2, k) << 16));
}

// A byte mask of byte b of every pixel of a block.
constexpr __mmask64 every_pixel_byte(int b) { return 0x1111111111111111ull << b; }

// Sixteen pixels: the darkening as a saturating byte subtraction of its
// magnitude from the colour bytes (the clamp at 0; it never raises a
// channel), the channels' products summed in 32-bit lanes by vpmaddwd; each
// sum, below 2^16 for red and green and limited to 65279 for blue (past it
// the plain quotient is 256 or more and limited to 255, and 65279 / 255
// gives 255), through the 16-bit quotient form of div255_of_product (exact
// to 65279; the high half of each 32-bit lane is 0 and stays 0); then the
// tables, and the source's alpha.
template <PixelOrder Order>
struct DuskBlocks {
    vbmi::Table red, green, blue;

    FILTERWERK_VBMI __m512i operator()(__m512i v, __m512i darkening) const
    {
        constexpr int a = kByteOf<Order>[0];
        // The darkening's low byte into each colour byte, 0 into alpha's.
        alignas(16) static constexpr std::array<int8_t, 16> kFall = [] {
            std::array<int8_t, 16> order{};
            for (int i = 0; i < 16; ++i) {
                order[i] = static_cast<int8_t>(i % 4 == a ? -128 : i - i % 4);
            }
            return order;
        }();
        const __m512i fall = _mm512_shuffle_epi8(
            _mm512_abs_epi32(darkening),
            _mm512_broadcast_i32x4(_mm_load_si128(reinterpret_cast<const __m128i*>(kFall.data()))));
        const __m512i c = _mm512_subs_epu8(v, fall);
        const __m512i c_odd = vbmi::odd_bytes(c), c_even = vbmi::even_bytes(c);
        __m512i sums[3];
        for (int k = 1; k <= 3; ++k) {
            sums[k - 1] = _mm512_add_epi32(_mm512_madd_epi16(c_odd, odd_weights<Order>(k)),
                                           _mm512_madd_epi16(c_even, even_weights<Order>(k)));
        }
        sums[2] = _mm512_min_epu32(sums[2], _mm512_set1_epi32(65279));
        const __m512i toned = _mm512_or_si512(
            _mm512_or_si512(_mm512_slli_epi32(vbmi::div255_of_product(sums[0]), 8 * kByteOf<Order>[1]),
                            _mm512_slli_epi32(vbmi::div255_of_product(sums[1]), 8 * kByteOf<Order>[2])),
            _mm512_slli_epi32(vbmi::div255_of_product(sums[2]), 8 * kByteOf<Order>[3]));
        const __m512i r = _mm512_mask_mov_epi8(v, every_pixel_byte(kByteOf<Order>[1]), vbmi::lookup(red, toned));
        const __m512i rg = _mm512_mask_mov_epi8(r, every_pixel_byte(kByteOf<Order>[2]), vbmi::lookup(green, toned));
        return _mm512_mask_mov_epi8(rg, every_pixel_byte(kByteOf<Order>[3]), vbmi::lookup(blue, toned));
    }
};

// The rows in blocks of sixteen pixels; only the last, partial block is read
// and written under a mask.
template <PixelOrder Order>
FILTERWERK_VBMI void dusk_blocks(const uint8_t* in, uint8_t* out, const int32_t* darkening, int32_t n,
                                 const uint8_t* const* tables)
{
    static_assert(kAlpha == 0 && kRed == 1 && kGreen == 2 && kBlue == 3, "a pixel word is alpha, red, green, blue");
    const DuskBlocks<Order> block{vbmi::load_table(tables[0]), vbmi::load_table(tables[1]),
                                  vbmi::load_table(tables[2])};
    int32_t x = 0;
    for (; x + 16 <= n; x += 16) {
        _mm512_storeu_si512(out + 4 * x, block(_mm512_loadu_si512(in + 4 * x), _mm512_loadu_si512(darkening + x)));
    }
    if (x < n) {
        const __mmask64 valid = vbmi::first_bytes(4 * (n - x));
        const __m512i d = _mm512_maskz_loadu_epi32(static_cast<__mmask16>((1u << (n - x)) - 1), darkening + x);
        _mm512_mask_storeu_epi8(out + 4 * x, valid, block(_mm512_maskz_loadu_epi8(valid, in + 4 * x), d));
    }
}

#pragma GCC diagnostic pop

}  // namespace

void dusk_look_row(const uint8_t* in, uint8_t* out, const int32_t* darkening, const uint8_t* const* tables,
                   int32_t n, PixelOrder order)
{
    if (byte_lookup_detail::fast_path_available()) {
        if (order == PixelOrder::engine) {
            dusk_blocks<PixelOrder::engine>(in, out, darkening, n, tables);
        } else {
            dusk_blocks<PixelOrder::caller>(in, out, darkening, n, tables);
        }
    } else if (order == PixelOrder::engine) {
        dusk_tone_row_plain(in, out, darkening, n, order);
        lookup_row4(out, out, n, nullptr, tables[0], tables[1], tables[2]);
    } else {
        dusk_tone_row_plain(in, out, darkening, n, order);
        lookup_row4(out, out, n, tables[2], tables[1], tables[0], nullptr);
    }
}

namespace {

// A pixel is read and written as one word, so the loop vectorises on 32-bit
// lanes. The integer sums are those of the matrix pass: quotient_by_255 is
// exact below 2^16, which red's and green's sums are. Blue's reach 66300;
// its multiplier is at least 2^23 / 255, so past 65279 the form gives 256 or
// more (the quotient itself is), which is limited to 255 as the quotient is.
template <PixelOrder Order>
[[gnu::always_inline]] inline void dusk_tone_words(const uint8_t* __restrict in, uint8_t* __restrict out,
                                                   const int32_t* __restrict darkening, int32_t n)
{
    constexpr int a = kByteOf<Order>[0], r_at = kByteOf<Order>[1], g_at = kByteOf<Order>[2],
                  b_at = kByteOf<Order>[3];
    for (int32_t x = 0; x < n; ++x) {
        uint32_t word;
        std::memcpy(&word, in + 4 * x, 4);
        const int32_t d = darkening[x];
        const auto channel = [&](int at) {
            return static_cast<uint32_t>(std::clamp(static_cast<int32_t>(word >> (8 * at) & 0xFFu) + d, 0, 255));
        };
        const uint32_t r = channel(r_at), g = channel(g_at), b = channel(b_at);
        const uint32_t red = quotient_by_255(weight(1, 1) * r + weight(2, 1) * g + weight(3, 1) * b);
        const uint32_t green = quotient_by_255(weight(1, 2) * r + weight(2, 2) * g + weight(3, 2) * b);
        const uint32_t blue =
            std::min(quotient_by_255(weight(1, 3) * r + weight(2, 3) * g + weight(3, 3) * b), 255u);
        const uint32_t result = (word & 0xFFu << (8 * a)) | red << (8 * r_at) | green << (8 * g_at) | blue << (8 * b_at);
        std::memcpy(out + 4 * x, &result, 4);
    }
}

}  // namespace

FILTERWERK_FORM_BODY void dusk_tone_row_plain_body(const uint8_t* __restrict in, uint8_t* __restrict out,
                                                   const int32_t* __restrict darkening, int32_t n, PixelOrder order)
{
    if (order == PixelOrder::engine) {
        dusk_tone_words<PixelOrder::engine>(in, out, darkening, n);
    } else {
        dusk_tone_words<PixelOrder::caller>(in, out, darkening, n);
    }
}

FILTERWERK_FORMS_ENTRY
void dusk_tone_row_plain(const uint8_t* __restrict in, uint8_t* __restrict out, const int32_t* __restrict darkening,
                         int32_t n, PixelOrder order)
{
    FILTERWERK_IN_FORMS(dusk_tone_row_plain_body(in, out, darkening, n, order));
}

}  // namespace Filterwerk
