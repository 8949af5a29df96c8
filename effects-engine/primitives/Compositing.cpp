#include "effects-engine/primitives/Compositing.h"

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/ByteDivision.h"
#include "effects-engine/primitives/ImageChecks.h"
#include "effects-engine/primitives/RowDriver.h"

namespace Filterwerk {

namespace {

// Each output byte depends on the two input bytes at its own index only, so
// the output may be either input and the loop still vectorises. The sum is at
// most 255 x 255, so it is taken in 16 bits and divided with the exact
// div255_of_product16, which keeps the loop on 16-bit lanes (integer
// arithmetic: every clone gives the same bytes).
__attribute__((target_clones("arch=x86-64-v4", "avx2", "default"))) void fade_mix_row(const uint8_t* pa,
                                                                                      uint8_t weight,
                                                                                      const uint8_t* pb,
                                                                                      uint8_t* out, int32_t n)
{
    const uint16_t w = weight;
    const auto v = static_cast<uint16_t>(255u - weight);
#pragma GCC ivdep
    for (int32_t i = 0; i < n; ++i) {
        const auto sum = static_cast<uint16_t>(pa[i] * w + pb[i] * v);
        out[i] = static_cast<uint8_t>(div255_of_product16(sum));
    }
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
