// Running-sum box blurs over 4-byte images and 1-byte planes.
#include <algorithm>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/ImageChecks.h"
#include "effects-engine/primitives/RowDriver.h"
#include "effects-engine/src/SharedFilters.h"

namespace Filterwerk {

namespace {

// One pass is a horizontal running sum along every row of the region into the
// scratch, then a vertical running sum down every column of the scratch into
// the destination. Each running sum starts as (k/2 + 1) x element 0 plus
// elements 1..k/2 and slides one element at a time, the edge elements
// repeated; an output is trunc(sum x (1 / k)) with 1 / k a float. Both stages
// give exactly the results of filtering each row and then each column on its
// own; the vertical stage runs over whole rows at once, which keeps it
// cache-friendly and lets the compiler vectorise it.
template <int Channels>
void horizontal_stage(const uint8_t* in, int32_t n, int32_t k, uint8_t* out)
{
    const int32_t half = k / 2;
    const float factor = 1.0f / static_cast<float>(k);
    auto at = [&](int32_t i, int c) -> int32_t { return in[std::clamp(i, 0, n - 1) * Channels + c]; };
    int32_t sum[Channels];
    for (int c = 0; c < Channels; ++c) {
        sum[c] = (half + 1) * at(0, c);
        for (int32_t i = 1; i <= half; ++i) {
            sum[c] += at(i, c);
        }
    }
    auto emit = [&](int32_t i) {
        for (int c = 0; c < Channels; ++c) {
            out[i * Channels + c] = static_cast<uint8_t>(static_cast<int32_t>(static_cast<float>(sum[c]) * factor));
        }
    };
    // Near the ends the window reaches past the row and repeats its edge
    // elements; in between it reads them directly.
    const int32_t inner_begin = std::min(half, n);
    const int32_t inner_end = std::max(inner_begin, n - half - 1);
    for (int32_t i = 0; i < inner_begin; ++i) {
        emit(i);
        for (int c = 0; c < Channels; ++c) {
            sum[c] += at(i + half + 1, c) - at(i - half, c);
        }
    }
    const uint8_t* entering = in + (half + 1) * Channels;
    const uint8_t* leaving = in - half * Channels;
    for (int32_t i = inner_begin, i_end = inner_end; i < i_end; ++i) {
        emit(i);
        for (int c = 0; c < Channels; ++c) {
            sum[c] += entering[i * Channels + c] - leaving[i * Channels + c];
        }
    }
    for (int32_t i = inner_end; i < n; ++i) {
        emit(i);
        for (int c = 0; c < Channels; ++c) {
            sum[c] += at(i + half + 1, c) - at(i - half, c);
        }
    }
}

void vertical_stage(const ImageView& scratch, int32_t elements, int32_t rows, int32_t k, const ImageView& out,
                    std::vector<int32_t>& sums)
{
    const int32_t half = k / 2;
    const float factor = 1.0f / static_cast<float>(k);
    auto row = [&](int32_t y) { return scratch.row(std::clamp(y, 0, rows - 1)); };
    sums.assign(elements, 0);
    int32_t* sum = sums.data();
    const uint8_t* first = row(0);
    for (int32_t e = 0, e_end = elements; e < e_end; ++e) {
        sum[e] = (half + 1) * first[e];
    }
    for (int32_t i = 1; i <= half; ++i) {
        const uint8_t* r = row(i);
        for (int32_t e = 0, e_end = elements; e < e_end; ++e) {
            sum[e] += r[e];
        }
    }
    for (int32_t y = 0, y_end = rows; y < y_end; ++y) {
        uint8_t* o = out.row(y);
        const uint8_t* entering = row(y + half + 1);
        const uint8_t* leaving = row(y - half);
        for (int32_t e = 0, e_end = elements; e < e_end; ++e) {
            o[e] = static_cast<uint8_t>(static_cast<int32_t>(static_cast<float>(sum[e]) * factor));
            sum[e] += entering[e] - leaving[e];
        }
    }
}

template <int Channels>
void one_pass(const ImageView& source, const ImageView& destination, int32_t x0, int32_t y0, int32_t window_height,
              int32_t window_width, const ImageView& scratch, std::vector<int32_t>& sums)
{
    const int32_t w = destination.width, h = destination.height;
    for_each_row(h, [&](int32_t y) {
        horizontal_stage<Channels>(source.row(y0 + y) + static_cast<ptrdiff_t>(x0) * Channels, w, window_width,
                                   scratch.row(y));
    });
    vertical_stage(scratch, w * Channels, h, window_height, destination, sums);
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
    // The scratch holds the horizontally filtered rows: w x h elements, which
    // a caller's transposed scratch (h wide, w high) holds as well.
    PixelBuffer own;
    ImageView space;
    if (scratch != nullptr && scratch->data != nullptr && scratch->width >= h && scratch->height >= w &&
        scratch->stride_bytes >= h * Channels) {
        space = ImageView{scratch->data, h, w, w * Channels};
    } else {
        own = PixelBuffer(w, h, Channels);
        if (own.empty()) {
            return ERR_NO_MEMORY;
        }
        space = own.view();
    }
    std::vector<int32_t> sums;
    one_pass<Channels>(*source, *destination, x, y, window_height, window_width, space, sums);
    for (int32_t pass = 1, pass_end = passes; pass < pass_end; ++pass) {
        if (is_interrupted(interrupt)) {
            return OK;
        }
        one_pass<Channels>(*destination, *destination, 0, 0, window_height, window_width, space, sums);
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
