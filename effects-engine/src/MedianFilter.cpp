// The exact median of a square window per channel. The window slides along
// each row with a 256-bin histogram (the entering column added, the leaving
// one removed) and the median is tracked from one position to the next, so a
// step costs a few operations per window row whatever the picture.
#include <algorithm>
#include <new>
#include <cstring>
#include <vector>

#include "effects-engine/primitives/RowDriver.h"
#include "effects-engine/src/SharedFilters.h"

namespace Filterwerk {

void median_filter(const ImageView* source, const ImageView* destination, int32_t bytes_per_pixel, int32_t window)
{
    const int32_t w = source->width, h = source->height;
    const int32_t c = bytes_per_pixel;
    if (w <= 0 || h <= 0 || c <= 0) {
        return;
    }
    const int32_t r = std::max(0, (window - 1) / 2);
    const int32_t half = 2 * r * (r + 1);
    // A copy with r repeated columns on each side: source and destination may
    // be the same image.
    PixelBuffer padded = pad_image(source, c, 0, 0, r, r);
    if (padded.empty()) {
        throw std::bad_alloc();
    }
    const ImageView in = padded.view();
    std::vector<const uint8_t*> rows(2 * r + 1);
    for_each_row(h, [&](int32_t y) {
        for (int32_t k = -r; k <= r; ++k) {
            rows[k + r] = in.row(std::clamp(y + k, 0, h - 1));
        }
        uint8_t* out = destination->row(y);
        for (int32_t ch = 0, ch_end = c; ch < ch_end; ++ch) {
            int32_t hist[256] = {};
            // Window around x = 0: padded columns 0 .. 2r.
            for (const uint8_t* row : rows) {
                for (int32_t px = 0; px <= 2 * r; ++px) {
                    ++hist[row[px * c + ch]];
                }
            }
            int32_t median = 0, below = 0;
            while (below + hist[median] <= half) {
                below += hist[median];
                ++median;
            }
            out[ch] = static_cast<uint8_t>(median);
            for (int32_t x = 1, x_end = w; x < x_end; ++x) {
                const int32_t leaving = (x - 1) * c + ch;
                const int32_t entering = (x + 2 * r) * c + ch;
                for (const uint8_t* row : rows) {
                    const uint8_t old_value = row[leaving];
                    const uint8_t new_value = row[entering];
                    --hist[old_value];
                    below -= old_value < median;
                    ++hist[new_value];
                    below += new_value < median;
                }
                while (below > half) {
                    --median;
                    below -= hist[median];
                }
                while (below + hist[median] <= half) {
                    below += hist[median];
                    ++median;
                }
                out[x * c + ch] = static_cast<uint8_t>(median);
            }
        }
    });
}

}  // namespace Filterwerk
