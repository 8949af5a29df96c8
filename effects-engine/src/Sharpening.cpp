// Unsharp masking and the zoom blur of the shared filters.
#include <algorithm>
#include <cmath>
#include <vector>

#include "effects-engine/primitives/RowDriver.h"
#include "effects-engine/src/ColourBlurRows.h"
#include "effects-engine/src/SharedFilters.h"

namespace Filterwerk {

namespace {

// Each output byte from the input and blurred bytes of its own index, so the
// output may be the input (ivdep) and the loop still vectorises; integer
// arithmetic, so every clone gives the same bytes. Alpha is left as it is.
__attribute__((target_clones("avx2", "default"))) void unsharp_row(const uint8_t* in, const uint8_t* blurred,
                                                                   uint8_t* out, int32_t n, int32_t d)
{
#pragma GCC ivdep
    for (int32_t x = 0; x < n; ++x) {
        for (int c = kRed; c <= kBlue; ++c) {
            const int32_t v = in[4 * x + c];
            out[4 * x + c] = clamp_byte(v + (v - blurred[4 * x + c]) * d / 255);
        }
    }
}

// The same for |d| <= 128 in 16-bit lanes, twice as many per vector: the
// product is at most 255 x 128 in size and the sum within -128..383, so
// every step is the 32-bit one's exactly (the division truncating alike).
// Alpha is written back as it was. Integer steps only, so the 32-lane clone
// gives the same bytes.
__attribute__((target_clones("arch=x86-64-v4", "avx2", "default"))) void unsharp_row_short(
    const uint8_t* in, const uint8_t* blurred, uint8_t* out, int32_t n, int16_t d)
{
#pragma GCC ivdep
    for (int32_t x = 0; x < 4 * n; ++x) {
        const int16_t v = in[x];
        const auto q = static_cast<int16_t>(static_cast<int16_t>((v - blurred[x]) * d) / 255);
        const auto r = static_cast<int16_t>(v + q);
        out[x] = x % 4 == kAlpha ? out[x] : static_cast<uint8_t>(r <= 0 ? 0 : (r >= 255 ? 255 : r));
    }
}

}  // namespace

void unsharp_mask(const ImageView* source, const ImageView* destination, int32_t size, float amount,
                  InterruptFlag interrupt)
{
    // Each row is sharpened as its blur comes out, so the blur never fills a
    // picture of its own; in place too, as every source row is read for the
    // last time before its sharpened row is written. No alpha of the blur is
    // read, so the colour alone is blurred.
    const int32_t window = size | 1;
    const int32_t d = static_cast<int32_t>(2.0f * amount * 255.0f);
    const bool short_lanes = d >= -128 && d <= 128;
    box_blur_colour_rows(source, window, window, 3, interrupt, [&](int32_t y, const uint8_t* blurred) {
        if (short_lanes) {
            unsharp_row_short(source->row(y), blurred, destination->row(y), source->width, static_cast<int16_t>(d));
        } else {
            unsharp_row(source->row(y), blurred, destination->row(y), source->width, d);
        }
    });
}

void zoom_blur(const ImageView* source, const ImageView* destination, int32_t centre_x, int32_t centre_y,
               int32_t strength, InterruptFlag interrupt)
{
    const int32_t w = source->width, h = source->height;
    if (w <= 0 || h <= 0) {
        return;
    }
    const float a = static_cast<float>(strength * w) / 200.0f;
    const int32_t n = std::clamp(strength + 5, 1, 30);
    std::vector<int32_t> scale_x(n), off_x(n), scale_y(n), off_y(n), weight(n + 1);
    for (int32_t k = 0, k_end = n; k < k_end; ++k) {
        const float m = static_cast<float>(k + 1) * a / static_cast<float>(n);
        scale_x[k] = static_cast<int32_t>(std::round(static_cast<float>(w) * 100.0f / (static_cast<float>(w) + m)));
        off_x[k] = static_cast<int32_t>(std::round(static_cast<float>(centre_x) * m / (static_cast<float>(w) + m)));
        scale_y[k] = static_cast<int32_t>(std::round(static_cast<float>(h) * 100.0f / (static_cast<float>(h) + m)));
        off_y[k] = static_cast<int32_t>(std::round(static_cast<float>(centre_y) * m / (static_cast<float>(h) + m)));
        weight[k] = static_cast<int32_t>(std::pow(0.85f, static_cast<float>(k)) * 0.15f * 255.0f);
    }
    weight[n] = static_cast<int32_t>(std::pow(0.85f, static_cast<float>(n)) * 255.0f);
    for_each_row(h, [&](int32_t y) {
        if (is_interrupted(interrupt)) {
            return;
        }
        uint8_t* out = destination->row(y);
        for (int32_t x = 0, x_end = w; x < x_end; ++x) {
            const uint8_t* self = source->row(y) + 4 * x;
            int32_t acc[3] = {weight[n] * self[kRed], weight[n] * self[kGreen], weight[n] * self[kBlue]};
            for (int32_t k = n - 1; k >= 0; --k) {
                const int32_t xk = std::clamp(x * scale_x[k] / 100 + off_x[k], 0, w - 1);
                const int32_t yk = std::clamp(y * scale_y[k] / 100 + off_y[k], 0, h - 1);
                const uint8_t* p = source->row(yk) + 4 * xk;
                acc[0] += weight[k] * p[kRed];
                acc[1] += weight[k] * p[kGreen];
                acc[2] += weight[k] * p[kBlue];
            }
            out[4 * x + kRed] = clamp_byte(acc[0] / 255);
            out[4 * x + kGreen] = clamp_byte(acc[1] / 255);
            out[4 * x + kBlue] = clamp_byte(acc[2] / 255);
        }
    });
}

}  // namespace Filterwerk
