#include "effects-engine/primitives/Compositing.h"

#include <cstring>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/ByteDivision.h"
#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/primitives/ImageChecks.h"
#include "effects-engine/primitives/RowDriver.h"

namespace Filterwerk {

namespace {

// Each output byte depends on the two input bytes at its own index only, so
// the output may be either input and the loop still vectorises. The sum is at
// most 255 x 255, so it is taken in 16 bits and divided with the exact
// div255_of_product16, which keeps the loop on 16-bit lanes (integer
// arithmetic: every clone gives the same bytes).
FILTERWERK_FORM_BODY void fade_mix_row_body(const uint8_t* pa, uint8_t weight, const uint8_t* pb, uint8_t* out,
                                            int32_t n)
{
    const uint16_t w = weight;
    const auto v = static_cast<uint16_t>(255u - weight);
#pragma GCC ivdep
    for (int32_t i = 0; i < n; ++i) {
        const auto sum = static_cast<uint16_t>(pa[i] * w + pb[i] * v);
        out[i] = static_cast<uint8_t>(div255_of_product16(sum));
    }
}

FILTERWERK_FORMS_ENTRY
void fade_mix_row(const uint8_t* pa, uint8_t weight, const uint8_t* pb, uint8_t* out, int32_t n)
{
    FILTERWERK_IN_FORMS(fade_mix_row_body(pa, weight, pb, out, n));
}

// Whether every pixel of the row has alpha 255.
FILTERWERK_FORM_BODY bool row_is_opaque_body(const uint8_t* pixels, int32_t n)
{
    uint32_t all = 0xFF;
    for (int32_t x = 0; x < n; ++x) {
        all &= pixels[4 * x + kAlpha];
    }
    return all == 0xFF;
}

FILTERWERK_FORMS_ENTRY
bool row_is_opaque(const uint8_t* pixels, int32_t n)
{
    FILTERWERK_IN_AVX2_FORMS(row_is_opaque_body(pixels, n));
}

// Top over an opaque bottom, the general form's bytes: the alpha comes out
// 255 and the colour (t a + b (255 - a) + 127) / 255 (at most 65152, so the
// 16-bit quotient holds), a pixel to a 32-bit lane. out may be either input.
FILTERWERK_FORM_BODY void over_opaque_row_body(const uint8_t* t, const uint8_t* b, uint8_t* out, int32_t n)
{
    static_assert(kAlpha == 0 && kRed == 1 && kGreen == 2 && kBlue == 3, "alpha is the low byte of a pixel");
#pragma GCC ivdep
    for (int32_t x = 0; x < n; ++x) {
        uint32_t top, bottom;
        std::memcpy(&top, t + 4 * x, 4);
        std::memcpy(&bottom, b + 4 * x, 4);
        const uint32_t a = top & 0xFF, rest = 255 - a;
        uint32_t pixel = 0xFF;
        for (int shift = 8; shift <= 24; shift += 8) {
            const uint32_t sum = ((top >> shift) & 0xFF) * a + ((bottom >> shift) & 0xFF) * rest + 127;
            pixel |= uint32_t{div255_of_product16(static_cast<uint16_t>(sum))} << shift;
        }
        std::memcpy(out + 4 * x, &pixel, 4);
    }
}

FILTERWERK_FORMS_ENTRY
void over_opaque_row(const uint8_t* t, const uint8_t* b, uint8_t* out, int32_t n)
{
    FILTERWERK_IN_AVX2_FORMS(over_opaque_row_body(t, b, out, n));
}

}  // namespace

int32_t alpha_over(const ImageView* top, const ImageView* bottom, const ImageView* output)
{
    if (const int32_t code = check_same_size(top, bottom); code != OK) {
        return code;
    }
    if (const int32_t code = check_same_size(top, output); code != OK) {
        return code;
    }
    for_each_row(top->height, [&](int32_t y) {
        const uint8_t* t = top->row(y);
        const uint8_t* b = bottom->row(y);
        uint8_t* out = output->row(y);
        if (row_is_opaque(b, top->width)) {
            over_opaque_row(t, b, out, top->width);
            return;
        }
        for (int32_t x = 0, x_end = top->width; x < x_end; ++x) {
            const int32_t a = t[4 * x + kAlpha];
            const int32_t f = (255 - a) * b[4 * x + kAlpha];
            const int32_t out_alpha = (a * 255 + f + 127) / 255;
            if (out_alpha == 0) {
                out[4 * x] = out[4 * x + 1] = out[4 * x + 2] = out[4 * x + 3] = 0;
                continue;
            }
            const int32_t h = (f + 127) / 255;
            for (int c = kRed; c <= kBlue; ++c) {
                const int32_t v = (t[4 * x + c] * a + b[4 * x + c] * h + 127) / out_alpha;
                out[4 * x + c] = static_cast<uint8_t>(v > 255 ? 255 : v);
            }
            out[4 * x + kAlpha] = static_cast<uint8_t>(out_alpha);
        }
    });
    return OK;
}

int32_t fade_mix(const ImageView* a, uint8_t weight, const ImageView* b, const ImageView* output)
{
    if (const int32_t code = check_same_size(a, b); code != OK) {
        return code;
    }
    if (const int32_t code = check_same_size(a, output); code != OK) {
        return code;
    }
    const int32_t n = a->width * 4;
    for_each_row(a->height, [&](int32_t y) { fade_mix_row(a->row(y), weight, b->row(y), output->row(y), n); });
    return OK;
}

uint8_t fade_weight(int32_t fade)
{
    const float weight = (1.0f - static_cast<float>(fade) / 100.0f) * 255.0f;
    return static_cast<uint8_t>(static_cast<int32_t>(weight) & 0xFF);
}

}  // namespace Filterwerk
