// Clamped pixel access, bilinear sampling, discs and the summed-area table.
#include <algorithm>
#include <cmath>

#include "effects-engine/src/shared/SharedFilters.h"

namespace Filterwerk {

// Reads and writes pictures by position: a clamped pixel address, a blend of four neighbouring
// pixels, a filled disc and a table of running sums. The functions are independent of each other
// and keep no state.
uint8_t* pixel_at_clamped(uint8_t* data, int32_t x, int32_t y, int32_t width, int32_t height, int32_t stride)
{
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    // Widening before the multiplication keeps large row offsets from overflowing 32 bits.
    return data + static_cast<ptrdiff_t>(y) * stride + static_cast<ptrdiff_t>(x) * 4;
}

void sample_bilinear(float fx, float fy, const uint8_t* tl, const uint8_t* tr, const uint8_t* bl, const uint8_t* br,
                     uint8_t* out)
{
    for (int k = 0; k < 4; ++k) {
        const float top = static_cast<float>(tl[k]) * (1 - fx) + static_cast<float>(tr[k]) * fx;
        const float bottom = static_cast<float>(bl[k]) * (1 - fx) + static_cast<float>(br[k]) * fx;
        // The fraction is dropped, not rounded: a blend of 12.5 gives 12.
        out[k] = clamp_byte(static_cast<int32_t>(top * (1 - fy) + bottom * fy));
    }
}

void draw_disc(const ImageView* plane, int32_t cx, int32_t cy, int32_t r, uint8_t value)
{
    if (r < 0) {
        return;
    }
    const int32_t first = std::max(0, cy - r);
    const int32_t last = std::min(plane->height - 1, cy + r);
    for (int32_t i = first; i <= last; ++i) {
        const float d = static_cast<float>(cy - i);
        // Half the chord at this row: r = 5 and d = 3 give 4, so nine pixels. Rows lie within r of
        // cy, so the root's argument is not negative.
        const auto half = static_cast<int32_t>(std::sqrt(static_cast<float>(r) * static_cast<float>(r) - d * d));
        const int32_t x0 = std::max(0, cx - half);
        const int32_t x1 = std::min(cx + half, plane->width - 1);
        // A disc wholly left or right of the plane leaves x0 > x1, a reversed range for std::fill.
        if (x0 <= x1) {
            std::fill(plane->row(i) + x0, plane->row(i) + x1 + 1, value);
        }
    }
}

std::vector<int64_t> summed_area_table(const ImageView* image)
{
    const int32_t w = image->width, h = image->height;
    std::vector<int64_t> table(static_cast<size_t>(w) * h * 4, 0);
    for (int32_t y = 0, y_end = h; y < y_end; ++y) {
        const uint8_t* in = image->row(y);
        int64_t* row = &table[static_cast<size_t>(y) * w * 4];
        const int64_t* above = y > 0 ? row - static_cast<size_t>(w) * 4 : nullptr;
        int64_t running[4] = {0, 0, 0, 0};
        for (int32_t x = 0, x_end = w; x < x_end; ++x) {
            for (int c = kRed; c <= kBlue; ++c) {
                running[c] += in[4 * x + c];
                // The row's sum so far plus the entry above covers the rectangle from the top left
                // corner: for rows 1 2 and 3 4, the last entry is 7 + 3 = 10. Entry 0 of each
                // pixel stays zero.
                row[4 * x + c] = running[c] + (above != nullptr ? above[4 * x + c] : 0);
            }
        }
    }
    return table;
}

}  // namespace Filterwerk
