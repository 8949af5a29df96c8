// The exact median of a square window per channel.
//
// Small windows (3 x 3, 5 x 5): the median is built bit by bit, from the top
// bit down, as the largest value with at most 2r(r + 1) window elements below
// it; every step compares all window elements of a whole row at once, which
// the compiler vectorises. Larger windows slide a 256-bin histogram along
// each row (the entering column added, the leaving one removed) and track the
// median from one position to the next. Both give the same exact median.
#include <algorithm>
#include <new>
#include <cstring>
#include <vector>

#include "effects-engine/primitives/RowDriver.h"
#include "effects-engine/src/SharedFilters.h"

namespace Filterwerk {

namespace {

// Integer code only, so the AVX2 clone gives the same bytes as the default.
__attribute__((target_clones("avx2", "default"))) void median_by_bits(const ImageView& padded,
                                                                       const ImageView& destination, int32_t c,
                                                                       int32_t r)
{
    const int32_t w = destination.width, h = destination.height;
    const int32_t n = w * c;
    const int32_t side = 2 * r + 1;
    const auto half = static_cast<uint8_t>(2 * r * (r + 1));
    std::vector<const uint8_t*> taps(static_cast<size_t>(side) * side);
    std::vector<uint8_t> median(n), below(n);
    for_each_row(h, [&](int32_t y) {
        for (int32_t dy = 0; dy < side; ++dy) {
            const uint8_t* row = padded.row(std::clamp(y + dy - r, 0, h - 1));
            for (int32_t dx = 0; dx < side; ++dx) {
                taps[static_cast<size_t>(dy) * side + dx] = row + dx * c;
            }
        }
        uint8_t* __restrict m = median.data();
        uint8_t* __restrict count = below.data();
        const uint8_t limit = half;
        const int32_t elements = n;
        std::fill(median.begin(), median.end(), uint8_t{0});
        for (int bit = 128; bit >= 1; bit >>= 1) {
            const auto b = static_cast<uint8_t>(bit);
            std::fill(below.begin(), below.end(), uint8_t{0});
            for (const uint8_t* tap : taps) {
                const uint8_t* __restrict t = tap;
                for (int32_t e = 0; e < elements; ++e) {
                    count[e] = static_cast<uint8_t>(count[e] + (t[e] < static_cast<uint8_t>(m[e] | b) ? 1 : 0));
                }
            }
            for (int32_t e = 0; e < elements; ++e) {
                m[e] = static_cast<uint8_t>(count[e] <= limit ? (m[e] | b) : m[e]);
            }
        }
        std::copy(median.begin(), median.end(), destination.row(y));
    });
}

}  // namespace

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
    if (r <= 2) {
        median_by_bits(in, *destination, c, r);
        return;
    }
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
