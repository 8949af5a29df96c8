// Unsharp masking and the zoom blur of the shared filters.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <vector>

#include "effects-engine/primitives/RowDriver.h"
#include "effects-engine/src/ColourBlurRows.h"
#include "effects-engine/src/SharedFilters.h"
#include "effects-engine/src/UnsharpRow.h"
#include "effects-engine/src/ZoomBlurRows.h"

namespace Filterwerk {

void unsharp_mask(const ImageView* source, const ImageView* destination, int32_t size, float amount,
                  InterruptFlag interrupt)
{
    // Each row is sharpened as its blur comes out, so the blur never fills a
    // picture of its own; in place too, as every source row is read for the
    // last time before its sharpened row is written. No alpha of the blur is
    // read, so the colour alone is blurred.
    const UnsharpForm form = unsharp_form(size, amount);
    box_blur_colour_rows(source, form.window, form.window, form.passes, interrupt,
                         [&](int32_t y, const uint8_t* blurred) {
                             unsharp_row(source->row(y), blurred, destination->row(y), source->width, form.factor);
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
    // Each level's source column of every column, as a byte offset, so a
    // row's samples are read without a division per pixel.
    std::vector<int32_t> column(static_cast<size_t>(n) * static_cast<size_t>(w));
    for (int32_t k = 0; k < n; ++k) {
        for (int32_t x = 0; x < w; ++x) {
            column[static_cast<size_t>(k) * w + x] = 4 * std::clamp(x * scale_x[k] / 100 + off_x[k], 0, w - 1);
        }
    }
    // The rows in eights want every level to magnify (a column at most one
    // pixel past the one before), sums that fit 16 bits and a destination
    // apart from the source, as rows are written while later ones still read.
    const int64_t weights = std::accumulate(weight.begin(), weight.end(), int64_t{0});
    const bool magnified = std::all_of(scale_x.begin(), scale_x.end(), [](int32_t s) { return s >= 0 && s <= 100; });
    const uint8_t* const source_end = source->row(h - 1) + 4 * ptrdiff_t{w};
    const uint8_t* const destination_end = destination->row(h - 1) + 4 * ptrdiff_t{w};
    const bool apart = source_end <= destination->data || destination_end <= source->data;
    const bool eights = magnified && weights <= 257 && apart && source->stride_bytes > 0
                        && destination->stride_bytes > 0;
    std::vector<const uint8_t*> level_rows(n);
    std::vector<int32_t> acc(3 * static_cast<size_t>(w));
    static_assert(kGreen == kRed + 1 && kBlue == kRed + 2, "red, green and blue follow each other in a pixel");
    for_each_row(h, [&](int32_t y) {
        if (is_interrupted(interrupt)) {
            return;
        }
        for (int32_t k = 0; k < n; ++k) {
            level_rows[k] = source->row(std::clamp(y * scale_y[k] / 100 + off_y[k], 0, h - 1));
        }
        const uint8_t* self = source->row(y);
        uint8_t* out = destination->row(y);
        const int32_t done =
            eights ? zoom_row_eights(self, level_rows.data(), column.data(), weight.data(), n, w, out) : 0;
        for (int32_t x = done; x < w; ++x) {
            for (int c = 0; c < 3; ++c) {
                acc[3 * x + c] = weight[n] * self[4 * x + kRed + c];
            }
        }
        for (int32_t k = n - 1; k >= 0; --k) {
            const uint8_t* row = level_rows[k];
            const int32_t* from = &column[static_cast<size_t>(k) * w];
            const int32_t wk = weight[k];
            for (int32_t x = done; x < w; ++x) {
                const uint8_t* p = row + from[x];
                acc[3 * x] += wk * p[kRed];
                acc[3 * x + 1] += wk * p[kGreen];
                acc[3 * x + 2] += wk * p[kBlue];
            }
        }
        for (int32_t x = done; x < w; ++x) {
            out[4 * x + kRed] = clamp_byte(acc[3 * x] / 255);
            out[4 * x + kGreen] = clamp_byte(acc[3 * x + 1] / 255);
            out[4 * x + kBlue] = clamp_byte(acc[3 * x + 2] / 255);
        }
    });
}

}  // namespace Filterwerk
