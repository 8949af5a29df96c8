// Running-sum box blurs over 4-byte images and 1-byte planes.
#include <algorithm>
#include <cstring>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/ImageChecks.h"
#include "effects-engine/primitives/PixelBuffer.h"
#include "effects-engine/src/SharedFilters.h"

namespace Filterwerk {

namespace {

// One pass filters every row of the region horizontally, then every column
// vertically, edges repeated. A window of k covers the 2 (k / 2) + 1 elements
// around its centre and an output is trunc(sum x (1 / k)) with 1 / k a float.
// The sums are integers, so any order of adding gives the same bytes. The
// rows are filtered one at a time into a small ring of the rows the vertical
// window needs, while a running sum per column slides down the destination;
// the picture is read and written once per pass, and a source row is only
// read before any destination row at or below it is written, so a pass may
// run in place.

inline uint8_t scaled_byte(int32_t sum, float factor)
{
    return static_cast<uint8_t>(static_cast<int32_t>(static_cast<float>(sum) * factor));
}

// Windows up to this many taps are summed directly; wider ones slide a
// running sum along the row.
constexpr int32_t kDirectTaps = 31;

// out[e] for e < n from the row padded with its repeated edges (taps - 1
// elements of stride c more than n). Integer sums and one float multiply per
// element, without contraction, so the AVX2 clone gives the default's bytes.
// Narrow windows are summed directly over chunks of the row in 16-bit sums
// (at most 31 x 255), loops the compiler vectorises. prefix has room for the
// padded row and c more elements.
__attribute__((target_clones("avx2", "default"))) void horizontal_row(const uint8_t* __restrict padded, int32_t n,
                                                                       int32_t c, int32_t taps, float factor,
                                                                       int32_t* __restrict prefix,
                                                                       uint8_t* __restrict out)
{
    if (taps <= kDirectTaps) {
        constexpr int32_t chunk = 512;
        uint16_t sum[chunk];
        for (int32_t e = 0; e < n; e += chunk) {
            const int32_t count = std::min(chunk, n - e);
            for (int32_t i = 0; i < count; ++i) {
                sum[i] = padded[e + i];
            }
            for (int32_t j = 1; j < taps; ++j) {
                const uint8_t* in = padded + e + j * c;
                for (int32_t i = 0; i < count; ++i) {
                    sum[i] = static_cast<uint16_t>(sum[i] + in[i]);
                }
            }
            for (int32_t i = 0; i < count; ++i) {
                out[e + i] = scaled_byte(sum[i], factor);
            }
        }
        return;
    }
    // Wider windows: the sum of a window is the difference of two running
    // sums along the row (each channel apart, so with a stride of c), at
    // most 255 times the padded width. The running sums are the only serial
    // part (four channels side by side in one vector for images), the
    // differences and the scaling one vector loop.
    const int32_t length = n + (taps - 1) * c;
    std::fill(prefix, prefix + c, 0);
    if (c == 4) {
        // The four sums stay in registers (length is a multiple of 4).
        int32_t sum[4] = {0, 0, 0, 0};
        for (int32_t k = 0; k < length; k += 4) {
            for (int j = 0; j < 4; ++j) {
                sum[j] += padded[k + j];
                prefix[k + 4 + j] = sum[j];
            }
        }
    } else {
        for (int32_t k = c; k < length + c; ++k) {
            prefix[k] = prefix[k - c] + padded[k - c];
        }
    }
    const int32_t reach = taps * c;
    for (int32_t e = 0; e < n; ++e) {
        out[e] = scaled_byte(prefix[e + reach] - prefix[e], factor);
    }
}

// One destination row from the column sums, which then slide by one row.
__attribute__((target_clones("avx2", "default"))) void vertical_row(int32_t* __restrict sum,
                                                                     const uint8_t* __restrict entering,
                                                                     const uint8_t* __restrict leaving, int32_t n,
                                                                     float factor, uint8_t* __restrict out)
{
    for (int32_t e = 0; e < n; ++e) {
        out[e] = scaled_byte(sum[e], factor);
        sum[e] += entering[e] - leaving[e];
    }
}

template <int Channels>
void one_pass(const ImageView& source, const ImageView& destination, int32_t x0, int32_t y0, int32_t window_height,
              int32_t window_width, const ImageView& ring, std::vector<uint8_t>& padded, std::vector<int32_t>& prefix,
              std::vector<int32_t>& sums)
{
    const int32_t w = destination.width, h = destination.height, n = w * Channels;
    const int32_t half_w = window_width / 2, half_h = window_height / 2;
    const float factor_w = 1.0f / static_cast<float>(window_width);
    const float factor_h = 1.0f / static_cast<float>(window_height);
    padded.resize(static_cast<size_t>(w + 2 * half_w) * Channels);
    prefix.resize(padded.size() + Channels);
    int32_t filtered = -1;
    // The filtered row r (0 <= r < h), filtering the rows up to it on first use.
    auto filtered_row = [&](int32_t r) {
        while (filtered < r) {
            ++filtered;
            const uint8_t* in = source.row(y0 + filtered) + static_cast<ptrdiff_t>(x0) * Channels;
            uint8_t* p = padded.data();
            for (int32_t i = 0; i < half_w; ++i, p += Channels) {
                std::memcpy(p, in, Channels);
            }
            std::memcpy(p, in, static_cast<size_t>(n));
            p += n;
            for (int32_t i = 0; i < half_w; ++i, p += Channels) {
                std::memcpy(p, in + n - Channels, Channels);
            }
            horizontal_row(padded.data(), n, Channels, 2 * half_w + 1, factor_w, prefix.data(),
                           ring.row(filtered % ring.height));
        }
        return ring.row(r % ring.height);
    };
    auto clamped = [&](int32_t r) { return filtered_row(std::clamp(r, 0, h - 1)); };
    sums.assign(n, 0);
    int32_t* sum = sums.data();
    for (int32_t i = -half_h; i <= half_h; ++i) {
        const uint8_t* r = clamped(i);
        for (int32_t e = 0; e < n; ++e) {
            sum[e] += r[e];
        }
    }
    for (int32_t y = 0; y < h; ++y) {
        // The last row's slide is not needed: one row entering and leaving
        // adds nothing.
        const uint8_t* entering = y + 1 < h ? clamped(y + half_h + 1) : ring.row(0);
        const uint8_t* leaving = y + 1 < h ? clamped(y - half_h) : ring.row(0);
        vertical_row(sum, entering, leaving, n, factor_h, destination.row(y));
    }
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
    // A destination that shares memory with the source other than exactly in
    // place would be written before the source rows below it are read: the
    // first pass then reads a copy of the region.
    const uint8_t* region = source->row(y) + static_cast<ptrdiff_t>(x) * Channels;
    const uint8_t* region_end = source->row(y + h - 1) + static_cast<ptrdiff_t>(x + w) * Channels;
    const uint8_t* target_end = destination->row(h - 1) + static_cast<ptrdiff_t>(w) * Channels;
    const bool overlaps = region < target_end && destination->data < region_end;
    const bool in_place = region == destination->data && source->stride_bytes == destination->stride_bytes;
    PixelBuffer copy;
    ImageView first{const_cast<uint8_t*>(region), h, w, source->stride_bytes};
    if (overlaps && !in_place) {
        copy = PixelBuffer(w, h, Channels);
        if (copy.empty()) {
            return ERR_NO_MEMORY;
        }
        for (int32_t row = 0; row < h; ++row) {
            std::memcpy(copy->row(row), first.row(row), static_cast<size_t>(w) * Channels);
        }
        first = copy.view();
    }
    // The ring holds the filtered rows the vertical window spans, plus the one
    // entering it. A caller's scratch is not needed.
    static_cast<void>(scratch);
    const PixelBuffer ring(w, 2 * (window_height / 2) + 2, Channels);
    if (ring.empty()) {
        return ERR_NO_MEMORY;
    }
    std::vector<uint8_t> padded;
    std::vector<int32_t> prefix, sums;
    one_pass<Channels>(first, *destination, 0, 0, window_height, window_width, ring.view(), padded, prefix, sums);
    for (int32_t pass = 1, pass_end = passes; pass < pass_end; ++pass) {
        if (is_interrupted(interrupt)) {
            return OK;
        }
        one_pass<Channels>(*destination, *destination, 0, 0, window_height, window_width, ring.view(), padded, prefix,
                           sums);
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
