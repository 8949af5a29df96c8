/*
 * Works on planes row by row: bytes are scaled to floats, floats are limited in place, and a
 * region is convolved with a float kernel. Each entry point checks its records first and returns
 * that code before touching a pixel. For the convolution, convolve_float settles the vertical
 * edges by choosing row pointers, convolve_row picks the compiled form, and convolve_row_body
 * settles the horizontal edges and sums into a row buffer that is then copied out.
 */
#include "effects-engine/primitives/FloatPlanes.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/primitives/ImageChecks.h"
#include "effects-engine/primitives/RowDriver.h"

namespace Filterwerk {

int32_t plane_to_float(const ImageView* source, const ImageView* destination, float hi, float lo)
{
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    const float factor = (hi - lo) / 255.0f;
    for_each_row(destination->height, [&](int32_t y) {
        const uint8_t* in = source->row(y);
        float* out = destination->float_row(y);
        for (int32_t x = 0, x_end = destination->width; x < x_end; ++x) {
            // Byte 0 gives exactly lo and byte 255 gives hi up to rounding; with hi 1 and lo -1
            // the step is 2/255.
            out[x] = static_cast<float>(in[x]) * factor + lo;
        }
    });
    return OK;
}

int32_t clamp_plane_float(const ImageView* reference, const ImageView* plane, float hi, float lo)
{
    if (const int32_t code = check_same_size(reference, plane); code != OK) {
        return code;
    }
    for_each_row(plane->height, [&](int32_t y) {
        float* p = plane->float_row(y);
        for (int32_t x = 0, x_end = plane->width; x < x_end; ++x) {
            // A NaN fails both comparisons and stays in the plane.
            if (p[x] < lo) {
                p[x] = lo;
            } else if (p[x] > hi) {
                p[x] = hi;
            }
        }
    });
    return OK;
}

namespace {

using Floats8 = float __attribute__((vector_size(32)));

// One output row: sum = sum + tap x weight from 0, over kernel rows (outer)
// and columns (inner), for every element in exactly that order. Inside the
// row, 32 elements at a time keep their sums in registers; the edges repeat
// the first and last element. Without contraction (-ffp-contract=off) the
// vector lanes round exactly as the scalar sum, so the AVX2 clone gives the
// same bytes as the default.
FILTERWERK_FORM_BODY void convolve_row_body(const float* const* rows, const float* kernel, int32_t kernel_height,
                                            int32_t kernel_width, int32_t w, float* out)
{
    const int32_t half_w = kernel_width / 2;
    const int32_t lo = std::min(half_w, w);
    // Elements lo .. hi - 1 have all their taps inside the row. With w 100 and kernel width 3, lo
    // is 1 and hi 99, so blocks start at 1, 33 and 65 and the scalar loop finishes 97 .. 99. A
    // kernel too wide for the row gives hi = lo, hence no blocks.
    const int32_t hi = std::max(lo, w - (kernel_width - 1 - half_w));
    const auto clamped = [&](int32_t x) {
        float sum = 0.0f;
        for (int32_t r = 0; r < kernel_height; ++r) {
            for (int32_t c = 0; c < kernel_width; ++c) {
                // The kernel is not flipped: its first weight goes to the top left tap.
                sum = sum + rows[r][std::clamp(x + c - half_w, 0, w - 1)] * kernel[r * kernel_width + c];
            }
        }
        out[x] = sum;
    };
    int32_t x = 0;
    for (; x < lo; ++x) {
        clamped(x);
    }
    constexpr int32_t lanes = 8, vectors = 4;
    for (; x + lanes * vectors <= hi; x += lanes * vectors) {
        Floats8 sum[vectors] = {};
        for (int32_t r = 0; r < kernel_height; ++r) {
            const float* in = rows[r] + x - half_w;
            for (int32_t c = 0; c < kernel_width; ++c) {
                const float k = kernel[r * kernel_width + c];
                // The vectors are the innermost loop so that each element still adds its taps in
                // the order of the scalar path; swapping loops could change the rounding.
                for (int32_t v = 0; v < vectors; ++v) {
                    Floats8 taps;
                    // memcpy because the tap address need not be aligned for a 32-byte vector.
                    std::memcpy(&taps, in + c + v * lanes, sizeof taps);
                    sum[v] = sum[v] + taps * k;
                }
            }
        }
        std::memcpy(out + x, sum, sizeof sum);
    }
    for (; x < w; ++x) {
        clamped(x);
    }
}

FILTERWERK_FORMS_ENTRY
void convolve_row(const float* const* rows, const float* kernel, int32_t kernel_height, int32_t kernel_width, int32_t w,
                  float* out)
{
    FILTERWERK_IN_AVX2_FORMS(convolve_row_body(rows, kernel, kernel_height, kernel_width, w, out));
}

}  // namespace

int32_t convolve_float(const ImageView* source, const ImageView* destination, int32_t region_x, int32_t region_y,
                       const float* kernel, int32_t kernel_height, int32_t kernel_width)
{
    if (const int32_t code = check_roi(source, destination, region_x, region_y); code != OK) {
        return code;
    }
    if (kernel == nullptr || kernel_height <= 0 || kernel_width <= 0) {
        return ERR_BAD_IMAGE;
    }
    const int32_t w = destination->width;
    const int32_t h = destination->height;
    // An empty region succeeds; after this h - 1 and w - 1 are valid upper bounds for the clamps.
    if (w == 0 || h == 0) {
        return OK;
    }
    const int32_t half_h = kernel_height / 2;
    // A row buffer, copied out once the row is done: the destination may be
    // the source.
    std::vector<float> sums(w);
    std::vector<const float*> rows(kernel_height);
    for_each_row(h, [&](int32_t y) {
        for (int32_t r = 0, r_end = kernel_height; r < r_end; ++r) {
            // Rows are clamped to the region, not to the whole source: for y 0 and kernel height 3
            // the pointers are region rows 0, 0, 1. Adding region_x makes element 0 the region's
            // left edge, which the column clamp relies on.
            rows[r] = reinterpret_cast<const float*>(source->row(region_y + std::clamp(y - half_h + r, 0, h - 1))) +
                      region_x;
        }
        convolve_row(rows.data(), kernel, kernel_height, kernel_width, w, sums.data());
        std::copy(sums.begin(), sums.end(), destination->float_row(y));
    });
    return OK;
}

}  // namespace Filterwerk
