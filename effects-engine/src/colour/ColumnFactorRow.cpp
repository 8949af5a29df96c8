#include "effects-engine/src/colour/ColumnFactorRow.h"

#include <cstring>

#include "effects-engine/primitives/ByteLookup.h"
#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/src/lanes/LaneLookups.h"
#include "effects-engine/src/lanes/OrderedPixelLanes.h"
#include "effects-engine/src/lanes/ScaleCodes.h"
#include "effects-engine/src/lanes/WideRows.h"

namespace Filterwerk {

namespace {

// Each colour byte c of pixel x becomes scale(c, x), a pixel a word, so the
// loop vectorises (32-bit lanes for the codes' integer products, double
// lanes, one byte of eight pixels at a time, for the double products, which
// give the bytes of the plain products); Alpha is the byte kept, 0 or 3.
template <int Alpha, class Scale>
[[gnu::always_inline]] inline void scale_colour_bytes(const uint8_t* __restrict in, uint8_t* __restrict out,
                                                      int32_t n, const Scale& scale)
{
    for (int32_t x = 0; x < n; ++x) {
        uint32_t word;
        std::memcpy(&word, in + 4 * x, 4);
        uint32_t result = word & 0xFFu << (8 * Alpha);
        for (int b = 0; b < 4; ++b) {
            if (b != Alpha) {
                result |= scale(word >> (8 * b) & 0xFFu, x) << (8 * b);
            }
        }
        std::memcpy(out + 4 * x, &result, 4);
    }
}

template <class Scale>
[[gnu::always_inline]] inline void scale_colour_bytes(const uint8_t* __restrict in, uint8_t* __restrict out,
                                                      int32_t n, PixelOrder order, const Scale& scale)
{
    if (order == PixelOrder::engine) {
        scale_colour_bytes<kAlpha>(in, out, n, scale);
    } else {
        scale_colour_bytes<3 - kAlpha>(in, out, n, scale);
    }
}

FILTERWERK_FORM_BODY void plain_scale_by_codes_body(const uint8_t* __restrict in, uint8_t* __restrict out,
                                                    const uint16_t* __restrict code, int32_t n, PixelOrder order)
{
    scale_colour_bytes(in, out, n, order, [code](uint32_t c, int32_t x) { return scaled_byte(c, code[x]); });
}

FILTERWERK_FORMS_ENTRY
void plain_scale_by_codes(const uint8_t* __restrict in, uint8_t* __restrict out, const uint16_t* __restrict code,
                          int32_t n, PixelOrder order)
{
    FILTERWERK_IN_AVX2_FORMS(plain_scale_by_codes_body(in, out, code, n, order));
}

// 32 pixels a step in 16-bit lanes: a byte times a code below 2^16 is the
// high half of their 16-bit product, kKeepBytes lanes left as they are. The
// codes are moved into the lanes' order of half_words::channel: 128-bit lane
// L holds pixels 4L .. 4L + 3 of the first block, then of the second.
template <int Alpha>
FILTERWERK_HALF_WORDS inline void store_scaled(uint8_t* out, __m512i a, __m512i b, const uint16_t* code,
                                               __m512i order, __m512i c0, __m512i c1, __m512i c2)
{
    using namespace half_words;
    const __m512i k = _mm512_permutexvar_epi16(order, _mm512_loadu_si512(code));
    const __mmask32 scale = _mm512_cmpneq_epu16_mask(k, set(static_cast<int16_t>(kKeepBytes)));
    store_ordered_pixels<Alpha>(out, a, b, _mm512_mask_mulhi_epu16(c0, scale, c0, k),
                                _mm512_mask_mulhi_epu16(c1, scale, c1, k), _mm512_mask_mulhi_epu16(c2, scale, c2, k));
}

template <int Alpha>
FILTERWERK_HALF_WORDS void wide_scale_by_codes(const uint8_t* __restrict in, uint8_t* __restrict out,
                                               const uint16_t* __restrict code, int32_t n)
{
    using namespace half_words;
    constexpr int C0 = kFirstColour<Alpha>;
    const __m512i order = channel_order();
    int32_t x = 0;
    for (; x + 32 <= n; x += 32) {
        const __m512i a = _mm512_loadu_si512(in + 4 * x), b = _mm512_loadu_si512(in + 4 * x + 64);
        store_scaled<Alpha>(out + 4 * x, a, b, code + x, order, channel<C0>(a, b), channel<C0 + 1>(a, b),
                            channel<C0 + 2>(a, b));
    }
    plain_scale_by_codes(in + 4 * x, out + 4 * x, code + x, n - x,
                         Alpha == 0 ? PixelOrder::engine : PixelOrder::caller);
}

// The look-up, then the codes, over 256-pixel pieces through a buffer on
// the stack. In the caller's order the colour bytes are blue, green, red.
void pieces_scale_looked_up_by_codes(const uint8_t* in, uint8_t* out, const ColourTables& t, const uint16_t* code,
                                     int32_t n, RowBuild build, PixelOrder order)
{
    by_pieces(n, [&](int32_t start, int32_t width) {
        uint8_t looked_up[4 * kPieceWidth];
        if (order == PixelOrder::engine) {
            lookup_row4(in + 4 * start, looked_up, width, nullptr, t.red, t.green, t.blue);
        } else {
            lookup_row4(in + 4 * start, looked_up, width, t.blue, t.green, t.red, nullptr);
        }
        scale_by_codes(looked_up, out + 4 * start, code + start, width, build, order);
    });
}

// wide_scale_by_codes with each colour lane looked up in its table first
// (LaneLookups.h: a lane's high byte stays 0), so the looked-up pixels are
// never stored: three look-ups of 32 lanes each 32 pixels, where the byte
// look-up of whole pixels takes one a channel for each 16 pixels. The tables
// are in the colour bytes' order; the last n % 32 pixels take the pieces.
template <int Alpha>
FILTERWERK_LANE_LOOKUPS void lanes_scale_looked_up_by_codes(const uint8_t* __restrict in, uint8_t* __restrict out,
                                                            const uint8_t* first, const uint8_t* second,
                                                            const uint8_t* third, const uint16_t* __restrict code,
                                                            int32_t n, NextRow next)
{
    using namespace half_words;
    constexpr int C0 = kFirstColour<Alpha>;
    const vbmi::Table t0 = vbmi::load_table(first), t1 = vbmi::load_table(second), t2 = vbmi::load_table(third);
    const __m512i order = channel_order();
    const bool fetch = next.any();
    int32_t x = 0;
    for (; x + 32 <= n; x += 32) {
        if (fetch) {
            fetch_next_row(in + 4 * x, out + 4 * x, next);
        }
        const __m512i a = _mm512_loadu_si512(in + 4 * x), b = _mm512_loadu_si512(in + 4 * x + 64);
        store_scaled<Alpha>(out + 4 * x, a, b, code + x, order, looked_up(t0, channel<C0>(a, b)),
                            looked_up(t1, channel<C0 + 1>(a, b)), looked_up(t2, channel<C0 + 2>(a, b)));
    }
}

}  // namespace

FILTERWERK_FORM_BODY void scale_by_column_body(const uint8_t* __restrict in, uint8_t* __restrict out,
                                               const double* __restrict factor, int32_t n, PixelOrder order)
{
    scale_colour_bytes(in, out, n, order, [factor](uint32_t c, int32_t x) {
        return static_cast<uint32_t>(static_cast<int32_t>(static_cast<double>(c) * factor[x]));
    });
}

FILTERWERK_FORMS_ENTRY
void scale_by_column(const uint8_t* __restrict in, uint8_t* __restrict out, const double* __restrict factor, int32_t n,
                     PixelOrder order)
{
    FILTERWERK_IN_FORMS(scale_by_column_body(in, out, factor, n, order));
}

void scale_by_codes(const uint8_t* in, uint8_t* out, const uint16_t* code, int32_t n, RowBuild build,
                    PixelOrder order)
{
    if (build == RowBuild::wide) {
        if (order == PixelOrder::engine) {
            wide_scale_by_codes<kAlpha>(in, out, code, n);
        } else {
            wide_scale_by_codes<3 - kAlpha>(in, out, code, n);
        }
    } else {
        plain_scale_by_codes(in, out, code, n, order);
    }
}

void scale_looked_up_by_codes(const uint8_t* in, uint8_t* out, const ColourTables& tables, const uint16_t* code,
                              int32_t n, RowBuild build, PixelOrder order, NextRow next)
{
    int32_t x = 0;
    if (build == RowBuild::wide && half_words::lane_lookups_available()) {
        if (order == PixelOrder::engine) {
            lanes_scale_looked_up_by_codes<kAlpha>(in, out, tables.red, tables.green, tables.blue, code, n, next);
        } else {
            lanes_scale_looked_up_by_codes<3 - kAlpha>(in, out, tables.blue, tables.green, tables.red, code, n,
                                                       next);
        }
        x = n - n % 32;
    }
    pieces_scale_looked_up_by_codes(in + 4 * x, out + 4 * x, tables, code + x, n - x, build, order);
}

}  // namespace Filterwerk
