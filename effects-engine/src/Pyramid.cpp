// The two-times Gaussian pyramid over three-channel int16 images.
#include <algorithm>
#include <vector>

#include "effects-engine/primitives/RowDriver.h"
#include "effects-engine/src/SharedFilters.h"

namespace Filterwerk {

namespace {

// Shrinks an image to half size and enlarges one to double size. Both directions filter along the
// rows into int32 buffers first, then combine those buffers vertically, and divide once at the
// end, so each sample is rounded a single time. The views passed in set the sizes: nothing is
// allocated for the result, and the destination's dimensions decide how many samples are written.
const int16_t* row16(const ImageView& image, int32_t y) { return reinterpret_cast<const int16_t*>(image.row(y)); }
int16_t* out16(const ImageView& image, int32_t y) { return reinterpret_cast<int16_t*>(image.row(y)); }

}  // namespace

void pyramid_down(const ImageView* source, const ImageView* destination)
{
    const int32_t sw = source->width, sh = source->height;
    const int32_t dw = destination->width;
    static constexpr int32_t w[5] = {1, 4, 6, 4, 1};
    // Five filtered source rows, one after another, each dw * 3 values; every output row refills
    // all of them.
    std::vector<int32_t> horizontal(static_cast<size_t>(dw) * 3 * 5);
    for_each_row(destination->height, [&](int32_t y) {
        for (int32_t i = 0, i_end = 5; i < i_end; ++i) {
            // Centred on source row 2y, with rows beyond the edge replaced by the edge row: y = 0
            // reads rows 0, 0, 0, 1, 2 when sh is at least 3.
            const int16_t* in = row16(*source, std::clamp(2 * y + i - 2, 0, sh - 1));
            int32_t* h = &horizontal[static_cast<size_t>(i) * dw * 3];
            for (int32_t x = 0, x_end = dw; x < x_end; ++x) {
                for (int c = 0; c < 3; ++c) {
                    int32_t sum = 0;
                    for (int32_t j = 0, j_end = 5; j < j_end; ++j) {
                        sum += w[j] * in[std::clamp(2 * x + j - 2, 0, sw - 1) * 3 + c];
                    }
                    h[x * 3 + c] = sum;
                }
            }
        }
        int16_t* out = out16(*destination, y);
        for (int32_t e = 0; e < dw * 3; ++e) {
            int32_t sum = 0;
            for (int32_t i = 0, i_end = 5; i < i_end; ++i) {
                sum += w[i] * horizontal[static_cast<size_t>(i) * dw * 3 + e];
            }
            // The weights add up to 16 in each direction, hence 256 for both; 128 is half of that
            // and rounds to nearest.
            out[e] = static_cast<int16_t>((sum + 128) >> 8);
        }
    });
}

void pyramid_up(const ImageView* source, const ImageView* destination)
{
    const int32_t sw = source->width, sh = source->height;
    const int32_t dw = destination->width, dh = destination->height;
    const int32_t hw = 2 * sw;
    auto horizontal_row = [&](int32_t sy, std::vector<int32_t>& h) {
        // Maps row -1 to 0 and row sh to the last one, provided dh is at most 2 * sh: with sh = 3
        // and dh = 5, row 3 gives 6, clamped to 4, halved to 2.
        const int16_t* s = row16(*source, std::clamp(2 * sy, 0, dh - 1) / 2);
        for (int c = 0; c < 3; ++c) {
            auto at = [&](int32_t x) -> int32_t { return s[x * 3 + c]; };
            for (int32_t x = 0, x_end = sw; x < x_end; ++x) {
                int32_t even, odd;
                // A single column has no neighbour at(1) to read. The factor 8 matches the weight
                // total of the other cases.
                if (sw == 1) {
                    even = odd = 8 * at(0);
                } else if (x == 0) {
                    // The left edge mirrors, so at(1) also stands in for column -1, whereas the
                    // right edge below repeats its last column.
                    even = 6 * at(0) + 2 * at(1);
                    odd = 4 * (at(0) + at(1));
                } else if (x == sw - 1) {
                    even = at(sw - 2) + 7 * at(sw - 1);
                    odd = 8 * at(sw - 1);
                } else {
                    even = at(x - 1) + 6 * at(x) + at(x + 1);
                    odd = 4 * (at(x) + at(x + 1));
                }
                h[static_cast<size_t>(2 * x) * 3 + c] = even;
                h[static_cast<size_t>(2 * x + 1) * 3 + c] = odd;
            }
        }
    };
    std::vector<int32_t> above(static_cast<size_t>(hw) * 3), here(above.size()), below(above.size());
    // An odd dw drops the last doubled column: sw = 3 gives 6 columns, of which dw = 5 takes 5.
    const int32_t columns = std::min(dw, hw) * 3;
    for (int32_t y = 0; y < sh && 2 * y < dh; ++y) {
        horizontal_row(y - 1, above);
        horizontal_row(y, here);
        horizontal_row(y + 1, below);
        int16_t* even_row = out16(*destination, 2 * y);
        for (int32_t e = 0, e_end = columns; e < e_end; ++e) {
            // Weights total 8 across and 8 down, hence 64: a flat 100 becomes 800 in each buffer,
            // then 6432 / 64 = 100.
            even_row[e] = static_cast<int16_t>((above[e] + 6 * here[e] + below[e] + 32) / 64);
        }
        // With an odd dh the last even row has no odd row after it.
        if (2 * y + 1 < dh) {
            int16_t* odd_row = out16(*destination, 2 * y + 1);
            for (int32_t e = 0, e_end = columns; e < e_end; ++e) {
                odd_row[e] = static_cast<int16_t>((4 * (here[e] + below[e]) + 32) / 64);
            }
        }
    }
}

}  // namespace Filterwerk
