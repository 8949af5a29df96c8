// For each output byte the median m is the largest value with at most
// 2r(r + 1) window bytes below it; it is built from the top bit down, a bit
// kept where no more than that many bytes lie below the candidate. A block
// of 32 outputs keeps its candidates and counts in registers while every
// tap of the window is compared once per bit, so no count goes through
// memory. From windows of 7 on, the top three bits come from counts of each
// column's window rows below every multiple of 32, slid down a row at a time
// and summed across the window, so only the five lower bits compare taps.
// The input rows wait in a ring padded by r repeated bytes at each
// end, so that each output row may overwrite its own input row.
#include "effects-engine/src/PlaneMedian.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Filterwerk {

namespace {

using Bytes32 = uint8_t __attribute__((vector_size(32)));

// Forced inline, so that the helpers take the instruction set of the clone
// that calls them.
template <class T>
inline __attribute__((always_inline)) void load(T& v, const uint8_t* p)
{
    std::memcpy(&v, p, sizeof v);
}

// The medians of the elements out[e .. e + sizeof(U)) from the padded rows
// of the window (each tap a run of Side bytes from rows[k] + e). The rows
// hold their bytes with the top bit flipped, so that a signed comparison
// orders them as the bytes themselves; U holds the bytes, S the same lanes
// signed.
template <int Side, class U, class S>
inline __attribute__((always_inline)) void block_median(const uint8_t* const* rows, uint8_t half, int32_t e,
                                                       const uint8_t* start, int first_bit, uint8_t* out)
{
    U m;
    load(m, start + e);
    for (int bit = first_bit; bit >= 1; bit >>= 1) {
        const U t = static_cast<U>(m | static_cast<uint8_t>(bit));
        const S flipped = (S)(t ^ static_cast<uint8_t>(0x80));
        // Two sums, so that the taps do not wait on one another.
        U below[2] = {};
#pragma GCC unroll 15
        for (int32_t k = 0; k < Side; ++k) {
            const uint8_t* row = rows[k] + e;
#pragma GCC unroll 15
            for (int32_t dx = 0; dx < Side; ++dx) {
                S v;
                load(v, row + dx);
                if constexpr (sizeof(U) == 1) {
                    below[dx & 1] = static_cast<U>(below[dx & 1] + (v < flipped ? 1 : 0));
                } else {
                    below[dx & 1] -= (U)(v < flipped);  // a true lane is all ones
                }
            }
        }
        const U count = static_cast<U>(below[0] + below[1]);
        m = count <= half ? t : m;
    }
    std::memcpy(out + e, &m, sizeof m);
}

using Signed32 = int8_t __attribute__((vector_size(32)));

// The thresholds whose window counts come from sliding column counts: the
// multiples of 32, which settle the top three bits of every median at once.
constexpr int kCountedThresholds = 7;

template <int Side>
inline __attribute__((always_inline)) void median_row_of(const uint8_t* const* rows, uint8_t half, int32_t w,
                                                        const uint8_t* counts, size_t padded, uint8_t* start,
                                                        uint8_t* out)
{
    int first_bit = 128;
    if (counts != nullptr) {
        // The median reaches 32 k exactly where at most half the window lies
        // below 32 k; the window's count is the sum of Side column counts.
        std::fill(start, start + w, uint8_t{0});
        for (int k = 0; k < kCountedThresholds; ++k) {
            const uint8_t* __restrict c = counts + static_cast<size_t>(k) * padded;
            uint8_t* __restrict top = start;
            for (int32_t x = 0; x < w; ++x) {
                uint8_t sum = 0;
#pragma GCC unroll 15
                for (int32_t dx = 0; dx < Side; ++dx) {
                    sum = static_cast<uint8_t>(sum + c[x + dx]);
                }
                top[x] = static_cast<uint8_t>(top[x] + (sum <= half ? 32 : 0));
            }
        }
        first_bit = 16;
    } else {
        std::fill(start, start + w, uint8_t{0});
    }
    constexpr int32_t block = sizeof(Bytes32);
    if (w < block) {
        for (int32_t e = 0; e < w; ++e) {
            block_median<Side, uint8_t, int8_t>(rows, half, e, start, first_bit, out);
        }
        return;
    }
    // Whole blocks, the last moved back to end at the row's end: its overlap
    // reads the ring and the start row only, so it gives the same bytes again.
    for (int32_t e = 0; e < w; e += block) {
        block_median<Side, Bytes32, Signed32>(rows, half, std::min(e, w - block), start, first_bit, out);
    }
}

// Integer code only, so the AVX2 clone gives the same bytes as the default.
__attribute__((target_clones("avx2", "default"))) void median_row(const uint8_t* const* rows, int32_t side,
                                                                   uint8_t half, int32_t w, const uint8_t* counts,
                                                                   size_t padded, uint8_t* start, uint8_t* out)
{
    switch (side) {
    case 1: median_row_of<1>(rows, half, w, counts, padded, start, out); break;
    case 3: median_row_of<3>(rows, half, w, counts, padded, start, out); break;
    case 5: median_row_of<5>(rows, half, w, counts, padded, start, out); break;
    case 7: median_row_of<7>(rows, half, w, counts, padded, start, out); break;
    case 9: median_row_of<9>(rows, half, w, counts, padded, start, out); break;
    case 11: median_row_of<11>(rows, half, w, counts, padded, start, out); break;
    case 13: median_row_of<13>(rows, half, w, counts, padded, start, out); break;
    default: median_row_of<15>(rows, half, w, counts, padded, start, out); break;
    }
}

// counts[k][c] gains sign (1, or 255 to take one away) in every column c
// whose flipped byte lies below 32 (k + 1).
__attribute__((target_clones("avx2", "default"))) void count_row(uint8_t* __restrict counts,
                                                                  const uint8_t* __restrict row, size_t padded,
                                                                  uint8_t sign)
{
    for (int k = 0; k < kCountedThresholds; ++k) {
        const auto threshold = static_cast<int8_t>((32 * (k + 1)) ^ 0x80);
        uint8_t* __restrict c = counts + static_cast<size_t>(k) * padded;
        for (size_t i = 0; i < padded; ++i) {
            c[i] = static_cast<uint8_t>(c[i] + (static_cast<int8_t>(row[i]) < threshold ? sign : 0));
        }
    }
}

}  // namespace

bool plane_median(const ImageView& plane, int32_t window)
{
    const int32_t w = plane.width, h = plane.height;
    const int32_t r = std::max(0, (window - 1) / 2);
    const int32_t side = 2 * r + 1;
    if (side > kPlaneMedianMaxWindow) {
        return false;
    }
    if (w <= 0 || h <= 0) {
        return true;
    }
    const size_t padded = static_cast<size_t>(w) + 2 * static_cast<size_t>(r);
    // Input row y sits in slot y % side: the window of row y holds rows
    // y - r .. y + r, so a row is overwritten only once it has left every
    // window still to come.
    std::vector<uint8_t> ring(padded * static_cast<size_t>(side));
    auto slot = [&](int32_t y) { return ring.data() + static_cast<size_t>(y % side) * padded; };
    auto take = [&](int32_t y) {
        const uint8_t* in = plane.row(y);
        uint8_t* s = slot(y);
        for (int32_t x = -r; x < w + r; ++x) {
            s[x + r] = static_cast<uint8_t>(in[std::clamp(x, 0, w - 1)] ^ 0x80);
        }
    };
    for (int32_t y = 0; y <= std::min(r, h - 1); ++y) {
        take(y);
    }
    // From windows of 7 on, the top bits come cheaper from sliding column
    // counts than from comparing every tap.
    const bool counted = side >= 7;
    std::vector<uint8_t> counts(counted ? padded * kCountedThresholds : 0), start(static_cast<size_t>(w));
    if (counted) {
        for (int32_t k = 0; k < side; ++k) {
            count_row(counts.data(), slot(std::clamp(k - r, 0, h - 1)), padded, 1);
        }
    }
    std::vector<const uint8_t*> rows(static_cast<size_t>(side));
    const auto half = static_cast<uint8_t>(2 * r * (r + 1));
    for (int32_t y = 0; y < h; ++y) {
        if (y > 0) {
            // The row leaving the window is counted out before the entering
            // row takes its slot.
            if (counted) {
                count_row(counts.data(), slot(std::clamp(y - 1 - r, 0, h - 1)), padded, 255);
            }
            if (y + r < h) {
                take(y + r);
            }
            if (counted) {
                count_row(counts.data(), slot(std::clamp(y + r, 0, h - 1)), padded, 1);
            }
        }
        for (int32_t k = 0; k < side; ++k) {
            rows[static_cast<size_t>(k)] = slot(std::clamp(y + k - r, 0, h - 1));
        }
        median_row(rows.data(), side, half, w, counted ? counts.data() : nullptr, padded, start.data(),
                   plane.row(y));
    }
    return true;
}

}  // namespace Filterwerk
