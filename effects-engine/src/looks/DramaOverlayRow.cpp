#include "effects-engine/src/looks/DramaOverlayRow.h"

#include <immintrin.h>

#include "effects-engine/primitives/ByteLookup.h"
#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/RowDriver.h"
#include "effects-engine/primitives/VbmiLookup.h"
#include "effects-engine/src/lanes/PixelWords.h"

namespace Filterwerk {

namespace {

// Each pixel's grey in its four bytes, for the byte loop of the overlay.
FILTERWERK_FORM_BODY void grey_word_row_body(const uint8_t* __restrict grey, uint8_t* __restrict out, int32_t n)
{
    for (int32_t x = 0; x < n; ++x) {
        store_pixel(out + 4 * x, grey[x] * 0x01010101u);
    }
}

FILTERWERK_FORMS_ENTRY
void grey_word_row(const uint8_t* __restrict grey, uint8_t* __restrict out, int32_t n)
{
    FILTERWERK_IN_FORMS(grey_word_row_body(grey, out, n));
}

// Each channel of the pixel in overlay with its grey (in the grey's word
// row), alpha 255. The overlay's products are at most 2 x 127 x 255 = 64770
// (the byte below 128, or its complement below 128): they and their
// quotients by 255 (div255_of_product) fit 16-bit lanes, so the loop runs
// over the row's bytes in them; the product of the side not taken may wrap,
// and is discarded.
FILTERWERK_FORM_BODY void overlay_row_body(const uint8_t* __restrict in, const uint8_t* __restrict grey,
                                           uint8_t* __restrict out, int32_t n)
{
    for (int32_t i = 0; i < 4 * n; ++i) {
        const uint16_t v = in[i], h = grey[i];
        const auto low = static_cast<uint16_t>(2 * v * h), high = static_cast<uint16_t>(2 * (255 - v) * (255 - h));
        const auto dark = static_cast<uint16_t>(static_cast<uint16_t>(low * 32897u >> 16) >> 7);
        const auto light = static_cast<uint16_t>(255 - (static_cast<uint16_t>(high * 32897u >> 16) >> 7));
        const uint16_t o = v < 128 ? dark : light;
        out[i] = static_cast<uint8_t>((i & 3) == kAlpha ? 255 : o);
    }
}

FILTERWERK_FORMS_ENTRY
void overlay_row(const uint8_t* __restrict in, const uint8_t* __restrict grey, uint8_t* __restrict out, int32_t n)
{
    FILTERWERK_IN_FORMS(overlay_row_body(in, grey, out, n));
}

// GCC 12's headers leave the pass-through operand of the 512-bit intrinsics'
// masked forms undefined on purpose, which -Wmaybe-uninitialized reports.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

// The overlay of overlay_row on 16-bit lanes holding bytes v and h.
FILTERWERK_VBMI inline __m512i overlay_words(__m512i v, __m512i h)
{
    const __m512i full = _mm512_set1_epi16(255);
    const __m512i low = _mm512_slli_epi16(_mm512_mullo_epi16(v, h), 1);
    const __m512i high = _mm512_slli_epi16(_mm512_mullo_epi16(_mm512_sub_epi16(full, v), _mm512_sub_epi16(full, h)), 1);
    const __m512i dark = vbmi::div255_of_product(low), light = _mm512_sub_epi16(full, vbmi::div255_of_product(high));
    return _mm512_mask_blend_epi16(_mm512_cmpge_epu16_mask(v, _mm512_set1_epi16(128)), dark, light);
}

// 16 pixels a step: the grey of each pixel in both 16-bit halves of its
// word serves the even bytes (alpha, green) and the odd ones (red, blue)
// alike; the overlay, the tone as a table in registers, then alpha 255. The
// last pixels are read and written under byte masks.
FILTERWERK_VBMI void vbmi_overlay_tone(const uint8_t* in, const uint8_t* grey, const uint8_t* tone, uint8_t* out,
                                       int32_t n)
{
    const vbmi::Table table = vbmi::load_table(tone);
    // The look writes each row once and does not read it again: where out
    // is at a cache line's start, its whole blocks go past the cache, which
    // saves reading their lines in first.
    const bool streamed = reinterpret_cast<uintptr_t>(out) % 64 == 0;
    constexpr __mmask64 kAlphaLanes = 0x1111111111111111u;
    for (int32_t x = 0; x < n; x += 16) {
        const int32_t count = n - x < 16 ? n - x : 16;
        const __m512i v = _mm512_maskz_loadu_epi8(vbmi::first_bytes(4 * count), in + 4 * x);
        const __m512i g = _mm512_cvtepu8_epi32(
            _mm512_castsi512_si128(_mm512_maskz_loadu_epi8(vbmi::first_bytes(count), grey + x)));
        const __m512i h = _mm512_or_si512(g, _mm512_slli_epi32(g, 16));
        const __m512i o = vbmi::join_bytes(overlay_words(vbmi::even_bytes(v), h), overlay_words(vbmi::odd_bytes(v), h));
        const __m512i result = _mm512_mask_mov_epi8(vbmi::lookup(table, o), kAlphaLanes, _mm512_set1_epi8(-1));
        if (count < 16) {
            _mm512_mask_storeu_epi8(out + 4 * x, vbmi::first_bytes(4 * count), result);
        } else if (streamed) {
            _mm512_stream_si512(reinterpret_cast<__m512i*>(out + 4 * x), result);
        } else {
            _mm512_storeu_si512(out + 4 * x, result);
        }
    }
    if (streamed) {
        _mm_sfence();
    }
}

#pragma GCC diagnostic pop

}  // namespace

namespace {

// The overlay and the tone as two passes, the tone through look_up(row, n).
template <class LookUp>
void overlay_tone_passes(const uint8_t* in, const uint8_t* grey, uint8_t* out, int32_t n, const LookUp& look_up)
{
    // In chunks whose grey words fit a buffer on the stack.
    constexpr int32_t kChunk = 256;
    uint8_t grey_words[4 * kChunk];
    for (int32_t start = 0; start < n; start += kChunk) {
        const int32_t m = n - start < kChunk ? n - start : kChunk;
        uint8_t* const to = out + 4 * start;
        grey_word_row(grey + start, grey_words, m);
        by_chunks(in + 4 * start, to, m, [&](const uint8_t* from, uint8_t* chunk_out, int32_t k) {
            overlay_row(from, grey_words + (chunk_out - to), chunk_out, k);
        });
        look_up(to, m);
    }
}

}  // namespace

void overlay_tone_row_plain(const uint8_t* in, const uint8_t* grey, const uint8_t* tone, uint8_t* out, int32_t n)
{
    overlay_tone_passes(in, grey, out, n, [tone](uint8_t* row, int32_t m) {
        byte_lookup_detail::plain_row4(row, row, m, nullptr, tone, tone, tone);
    });
}

void overlay_tone_row(const uint8_t* in, const uint8_t* grey, const uint8_t* tone, uint8_t* out, int32_t n)
{
    if (byte_lookup_detail::fast_path_available()) {
        vbmi_overlay_tone(in, grey, tone, out, n);
    } else {
        // The same passes with the look-up's own fast form (AVX2 where the
        // processor has it).
        overlay_tone_passes(in, grey, out, n,
                            [tone](uint8_t* row, int32_t m) { lookup_row4(row, row, m, nullptr, tone, tone, tone); });
    }
}

}  // namespace Filterwerk
