#include "effects-engine/primitives/FloatPlanes.h"

#include <algorithm>
#include <vector>

#include "Filterwerk/ResultCodes.h"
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
            if (p[x] < lo) {
                p[x] = lo;
            } else if (p[x] > hi) {
                p[x] = hi;
            }
        }
    });
    return OK;
}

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
    if (w == 0 || h == 0) {
        return OK;
    }
    const int32_t half_h = kernel_height / 2;
    const int32_t half_w = kernel_width / 2;
    auto region_row = [&](int32_t y) {
        return reinterpret_cast<const float*>(source->row(region_y + std::clamp(y, 0, h - 1))) + region_x;
    };
    // Every tap is added for a whole row at once, taps in the kernel's order,
    // so each element's sum runs in exactly the order of the formula while
    // the loop over the row vectorises.
    std::vector<float> sums(w);
    for_each_row(h, [&](int32_t y) {
        std::fill(sums.begin(), sums.end(), 0.0f);
        float* acc = sums.data();
        for (int32_t r = 0, r_end = kernel_height; r < r_end; ++r) {
            const float* in = region_row(y - half_h + r);
            for (int32_t c = 0, c_end = kernel_width; c < c_end; ++c) {
                const float k = kernel[static_cast<size_t>(r) * kernel_width + c];
                const int32_t offset = c - half_w;
                const int32_t lo = std::clamp(-offset, 0, w);
                const int32_t hi = std::clamp(w - offset, lo, w);
                for (int32_t x = 0, x_end = lo; x < x_end; ++x) {
                    acc[x] = acc[x] + in[std::clamp(x + offset, 0, w - 1)] * k;
                }
                const float* shifted = in + offset;
                for (int32_t x = lo, x_end = hi; x < x_end; ++x) {
                    acc[x] = acc[x] + shifted[x] * k;
                }
                for (int32_t x = hi, x_end = w; x < x_end; ++x) {
                    acc[x] = acc[x] + in[std::clamp(x + offset, 0, w - 1)] * k;
                }
            }
        }
        std::copy(sums.begin(), sums.end(), destination->float_row(y));
    });
    return OK;
}

}  // namespace Filterwerk
