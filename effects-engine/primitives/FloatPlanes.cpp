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
        for (int32_t x = 0; x < destination->width; ++x) {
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
        for (int32_t x = 0; x < plane->width; ++x) {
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
    // Column indices of every tap, clamped once per call.
    std::vector<int32_t> columns(static_cast<size_t>(w) * kernel_width);
    for (int32_t x = 0; x < w; ++x) {
        for (int32_t c = 0; c < kernel_width; ++c) {
            columns[static_cast<size_t>(x) * kernel_width + c] = std::clamp(x - half_w + c, 0, w - 1);
        }
    }
    std::vector<const float*> rows(kernel_height);
    for_each_row(h, [&](int32_t y) {
        for (int32_t r = 0; r < kernel_height; ++r) {
            rows[r] = region_row(y - half_h + r);
        }
        float* out = destination->float_row(y);
        for (int32_t x = 0; x < w; ++x) {
            const int32_t* cols = &columns[static_cast<size_t>(x) * kernel_width];
            float sum = 0.0f;
            for (int32_t r = 0; r < kernel_height; ++r) {
                const float* k = kernel + static_cast<size_t>(r) * kernel_width;
                const float* in = rows[r];
                for (int32_t c = 0; c < kernel_width; ++c) {
                    sum = sum + in[cols[c]] * k[c];
                }
            }
            out[x] = sum;
        }
    });
    return OK;
}

}  // namespace Filterwerk
