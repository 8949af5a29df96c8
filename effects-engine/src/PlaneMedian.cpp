// For each output byte the median m is the largest value with at most
// 2r(r + 1) window bytes below it; it is built from the top bit down, a bit
// kept where no more than that many bytes lie below the candidate. A block
// of 32 outputs keeps its candidates and counts in registers while every
// tap of the window is compared once per bit, so no count goes through
// memory. The input rows wait in a ring padded by r repeated bytes at each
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
                                                       uint8_t* out)
{
    U m{};
    for (int bit = 128; bit >= 1; bit >>= 1) {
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

template <int Side>
inline __attribute__((always_inline)) void median_row_of(const uint8_t* const* rows, uint8_t half, int32_t w,
                                                        uint8_t* out)
{
    constexpr int32_t block = sizeof(Bytes32);
    if (w < block) {
        for (int32_t e = 0; e < w; ++e) {
            block_median<Side, uint8_t, int8_t>(rows, half, e, out);
        }
        return;
    }
    // Whole blocks, the last moved back to end at the row's end: its overlap
    // reads the ring only, so it gives the same bytes again.
    for (int32_t e = 0; e < w; e += block) {
        block_median<Side, Bytes32, Signed32>(rows, half, std::min(e, w - block), out);
    }
}

// Integer code only, so the AVX2 clone gives the same bytes as the default.
__attribute__((target_clones("avx2", "default"))) void median_row(const uint8_t* const* rows, int32_t side,
                                                                   uint8_t half, int32_t w, uint8_t* out)
{
    switch (side) {
    case 1: median_row_of<1>(rows, half, w, out); break;
    case 3: median_row_of<3>(rows, half, w, out); break;
    case 5: median_row_of<5>(rows, half, w, out); break;
    case 7: median_row_of<7>(rows, half, w, out); break;
    case 9: median_row_of<9>(rows, half, w, out); break;
    case 11: median_row_of<11>(rows, half, w, out); break;
    case 13: median_row_of<13>(rows, half, w, out); break;
    default: median_row_of<15>(rows, half, w, out); break;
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
    for (int32_t y = 0; y < std::min(r, h); ++y) {
        take(y);
    }
    std::vector<const uint8_t*> rows(static_cast<size_t>(side));
    const auto half = static_cast<uint8_t>(2 * r * (r + 1));
    for (int32_t y = 0; y < h; ++y) {
        if (y + r < h) {
            take(y + r);
        }
        for (int32_t k = 0; k < side; ++k) {
            rows[static_cast<size_t>(k)] = slot(std::clamp(y + k - r, 0, h - 1));
        }
        median_row(rows.data(), side, half, w, plane.row(y));
    }
    return true;
}

}  // namespace Filterwerk
