// The two-times Gaussian pyramid over three-channel int16 images. Each
// source row is filtered across once, into a ring of the rows the vertical
// taps of the next output rows need; the columns whose taps all lie inside
// the row go without clamping, so the compiler can vectorise them.
#include <algorithm>
#include <vector>

#include "effects-engine/src/shared/SharedFilters.h"

namespace Filterwerk {

namespace {

const int16_t* row16(const ImageView& image, int32_t y) { return reinterpret_cast<const int16_t*>(image.row(y)); }
int16_t* out16(const ImageView& image, int32_t y) { return reinterpret_cast<int16_t*>(image.row(y)); }

// The 1 4 6 4 1 taps across one source row at every other column, edges
// repeated.
void down_row(const int16_t* __restrict in, int32_t sw, int32_t dw, int32_t* __restrict h)
{
    static constexpr int32_t w[5] = {1, 4, 6, 4, 1};
    auto clamped = [&](int32_t x) {
        for (int c = 0; c < 3; ++c) {
            int32_t sum = 0;
            for (int32_t j = 0; j < 5; ++j) {
                sum += w[j] * in[std::clamp(2 * x + j - 2, 0, sw - 1) * 3 + c];
            }
            h[x * 3 + c] = sum;
        }
    };
    // Inside: 2x - 2 >= 0 and 2x + 2 <= sw - 1.
    const int32_t first = std::min(1, dw), last = std::max(first, std::min(dw, (sw - 3) / 2 + 1));
    for (int32_t x = 0; x < first; ++x) {
        clamped(x);
    }
    for (int32_t x = first; x < last; ++x) {
        const int16_t* p = in + (2 * x - 2) * 3;
        for (int c = 0; c < 3; ++c) {
            h[x * 3 + c] = p[c] + 4 * p[3 + c] + 6 * p[6 + c] + 4 * p[9 + c] + p[12 + c];
        }
    }
    for (int32_t x = last; x < dw; ++x) {
        clamped(x);
    }
}

// The even and odd taps of the doubling across one source row.
void up_row(const int16_t* __restrict s, int32_t sw, int32_t* __restrict h)
{
    for (int c = 0; c < 3; ++c) {
        auto at = [&](int32_t x) -> int32_t { return s[x * 3 + c]; };
        if (sw == 1) {
            h[c] = h[3 + c] = 8 * at(0);
            continue;
        }
        h[c] = 6 * at(0) + 2 * at(1);
        h[3 + c] = 4 * (at(0) + at(1));
        h[static_cast<size_t>(2 * (sw - 1)) * 3 + c] = at(sw - 2) + 7 * at(sw - 1);
        h[static_cast<size_t>(2 * sw - 1) * 3 + c] = 8 * at(sw - 1);
    }
    for (int32_t x = 1; x < sw - 1; ++x) {
        for (int c = 0; c < 3; ++c) {
            const int32_t left = s[(x - 1) * 3 + c], mid = s[x * 3 + c], right = s[(x + 1) * 3 + c];
            h[6 * x + c] = left + 6 * mid + right;
            h[6 * x + 3 + c] = 4 * (mid + right);
        }
    }
}

}  // namespace

void pyramid_down(const ImageView* source, const ImageView* destination)
{
    const int32_t sw = source->width, sh = source->height;
    const int32_t dw = destination->width;
    const size_t n = static_cast<size_t>(dw) * 3;
    // Source row r waits in slot r % 5: the five rows an output row reads
    // are consecutive (or repeated at the edges), so none shares a slot.
    std::vector<int32_t> ring(n * 5);
    int32_t held[5] = {-1, -1, -1, -1, -1};
    auto across = [&](int32_t r) -> const int32_t* {
        int32_t* h = &ring[static_cast<size_t>(r % 5) * n];
        if (held[r % 5] != r) {
            down_row(row16(*source, r), sw, dw, h);
            held[r % 5] = r;
        }
        return h;
    };
    for (int32_t y = 0; y < destination->height; ++y) {
        const int32_t* t[5];
        for (int32_t i = 0; i < 5; ++i) {
            t[i] = across(std::clamp(2 * y + i - 2, 0, sh - 1));
        }
        int16_t* out = out16(*destination, y);
        const int32_t *__restrict a = t[0], *__restrict b = t[1], *__restrict c = t[2], *__restrict d = t[3],
                                  *__restrict e = t[4];
        for (size_t i = 0; i < n; ++i) {
            out[i] = static_cast<int16_t>((a[i] + 4 * b[i] + 6 * c[i] + 4 * d[i] + e[i] + 128) >> 8);
        }
    }
}

void pyramid_up(const ImageView* source, const ImageView* destination)
{
    const int32_t sw = source->width, sh = source->height;
    const int32_t dw = destination->width, dh = destination->height;
    const size_t hn = static_cast<size_t>(2 * sw) * 3;
    // Rows sy - 1, sy and sy + 1 (each standing for the source row the
    // doubled picture's edge repeats) wait in slots (sy + 1) % 3.
    std::vector<int32_t> ring(hn * 3);
    int32_t held[3] = {-2, -2, -2};
    auto across = [&](int32_t sy) -> const int32_t* {
        const int32_t slot = (sy + 1) % 3;
        int32_t* h = &ring[static_cast<size_t>(slot) * hn];
        if (held[slot] != sy) {
            up_row(row16(*source, std::clamp(2 * sy, 0, dh - 1) / 2), sw, h);
            held[slot] = sy;
        }
        return h;
    };
    const int32_t columns = std::min(dw, 2 * sw) * 3;
    for (int32_t y = 0; y < sh && 2 * y < dh; ++y) {
        const int32_t* __restrict above = across(y - 1);
        const int32_t* __restrict here = across(y);
        const int32_t* __restrict below = across(y + 1);
        int16_t* even_row = out16(*destination, 2 * y);
        for (int32_t e = 0; e < columns; ++e) {
            even_row[e] = static_cast<int16_t>((above[e] + 6 * here[e] + below[e] + 32) / 64);
        }
        if (2 * y + 1 < dh) {
            int16_t* odd_row = out16(*destination, 2 * y + 1);
            for (int32_t e = 0; e < columns; ++e) {
                odd_row[e] = static_cast<int16_t>((4 * (here[e] + below[e]) + 32) / 64);
            }
        }
    }
}

}  // namespace Filterwerk
