// Running-sum box blurs over 4-byte images and 1-byte planes.
#include <algorithm>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/ImageChecks.h"
#include "effects-engine/primitives/RowDriver.h"
#include "effects-engine/src/SharedFilters.h"

namespace Filterwerk {

namespace {

// Filters n elements of one channel (spaced `step` apart) with window k into
// out (spaced `out_step` apart). The sum starts as (k/2 + 1) x element 0 plus
// elements 1..k/2, then slides, repeating the edge elements.
void filter_line(const uint8_t* in, int32_t step, int32_t n, int32_t k, uint8_t* out, int32_t out_step)
{
    const int32_t half = k / 2;
    const float factor = 1.0f / static_cast<float>(k);
    auto at = [&](int32_t i) -> int32_t { return in[static_cast<ptrdiff_t>(std::clamp(i, 0, n - 1)) * step]; };
    int32_t sum = (half + 1) * at(0);
    for (int32_t i = 1; i <= half; ++i) {
        sum += at(i);
    }
    for (int32_t i = 0; i < n; ++i) {
        out[static_cast<ptrdiff_t>(i) * out_step] = static_cast<uint8_t>(static_cast<int32_t>(sum * factor));
        sum += at(i + half + 1) - at(i - half);
    }
}

// One pass: rows of the region into the transposed scratch, then the
// scratch's rows (the region's columns) transposed back.
template <int Channels>
void one_pass(const ImageView& source, const ImageView& destination, int32_t x0, int32_t y0, int32_t window_height,
              int32_t window_width, const ImageView& scratch)
{
    const int32_t w = destination.width, h = destination.height;
    for_each_row(h, [&](int32_t y) {
        const uint8_t* in = source.row(y0 + y) + static_cast<ptrdiff_t>(x0) * Channels;
        for (int c = 0; c < Channels; ++c) {
            // element x of row y goes to row x, element y of the scratch
            filter_line(in + c, Channels, w, window_width, scratch.data + static_cast<ptrdiff_t>(y) * Channels + c,
                        scratch.stride_bytes);
        }
    });
    for_each_row(w, [&](int32_t x) {
        const uint8_t* in = scratch.row(x);
        for (int c = 0; c < Channels; ++c) {
            filter_line(in + c, Channels, h, window_height,
                        destination.data + static_cast<ptrdiff_t>(x) * Channels + c, destination.stride_bytes);
        }
    });
}

template <int Channels>
int32_t box_blur_any(const ImageView* source, const ImageView* destination, int32_t x, int32_t y,
                     int32_t window_height, int32_t window_width, const ImageView* scratch, uint32_t flags,
                     int32_t passes, InterruptFlag interrupt)
{
    if (passes <= 0) {
        return ERR_BAD_IMAGE;
    }
    auto check = [&]() -> int32_t {
        if (const int32_t code = check_roi(source, destination, x, y); code != OK) {
            return code;
        }
        if (x < 0 || y < 0 || window_width <= 0 || window_height <= 0) {
            return ERR_BAD_IMAGE;
        }
        if (destination->width < window_width || destination->height < window_height) {
            return ERR_DST_TOO_SMALL;
        }
        return OK;
    };
    if (const int32_t code = check(); code != OK) {
        return code;
    }
    const int64_t scratch_bytes = int64_t{destination->width} * destination->height * Channels;
    if (flags & kBoxBlurQueryScratch) {
        return static_cast<int32_t>(std::min<int64_t>(scratch_bytes, INT32_MAX));
    }
    if (passes >= 2 && is_interrupted(interrupt)) {
        return OK;
    }
    const int32_t w = destination->width, h = destination->height;
    PixelBuffer own;
    ImageView space;
    if (scratch != nullptr && scratch->data != nullptr && scratch->width >= h && scratch->height >= w &&
        scratch->stride_bytes >= h * Channels) {
        space = *scratch;
    } else {
        own = PixelBuffer(h, w, Channels);
        if (own.empty()) {
            return ERR_NO_MEMORY;
        }
        space = own.view();
    }
    one_pass<Channels>(*source, *destination, x, y, window_height, window_width, space);
    for (int32_t pass = 1; pass < passes; ++pass) {
        if (is_interrupted(interrupt)) {
            return OK;
        }
        one_pass<Channels>(*destination, *destination, 0, 0, window_height, window_width, space);
    }
    return OK;
}

}  // namespace

int32_t box_blur(const ImageView* source, const ImageView* destination, int32_t x, int32_t y, int32_t window_height,
                 int32_t window_width, const ImageView* scratch, uint32_t flags, int32_t passes,
                 InterruptFlag interrupt)
{
    return box_blur_any<4>(source, destination, x, y, window_height, window_width, scratch, flags, passes,
                           interrupt);
}

int32_t box_blur_plane(const ImageView* source, const ImageView* destination, int32_t x, int32_t y,
                       int32_t window_height, int32_t window_width, const ImageView* scratch, uint32_t flags,
                       int32_t passes, InterruptFlag interrupt)
{
    return box_blur_any<1>(source, destination, x, y, window_height, window_width, scratch, flags, passes,
                           interrupt);
}

}  // namespace Filterwerk
