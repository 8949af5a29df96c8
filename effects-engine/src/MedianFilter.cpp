// The exact median of a square window per channel.
//
// 5 x 5 windows: every padded column of five rows is sorted once per output
// row (shared by the five windows that contain it); each window then sorts
// the rows of its 5 x 5 matrix of sorted columns, after which 6 elements are
// known to lie below the median and 6 above, and the median is the middle of
// the remaining 13, taken from a merge-sort network of which the compiler
// keeps only what reaches the middle output. The min/max steps run on 32
// bytes at a time. 3 x 3 windows: the median is built bit by bit, from the
// top bit down, as the largest value with at most 2r(r + 1) window elements
// below it, over whole rows. Larger windows slide a 256-bin histogram along
// each row (the entering column added, the leaving one removed) and track the
// median from one position to the next. All give the same exact median.
#include <algorithm>
#include <array>
#include <new>
#include <cstring>
#include <utility>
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

using Bytes32 = uint8_t __attribute__((vector_size(32)));

// The helpers below are forced inline so that they take the instruction set
// of the clone of median5 that calls them.
#define MEDIAN_INLINE inline __attribute__((always_inline))

// Puts the smaller of a and b in a, the larger in b.
template <class T>
MEDIAN_INLINE void order(T& a, T& b)
{
    const T low = a < b ? a : b;
    b = a < b ? b : a;
    a = low;
}

template <class T>
MEDIAN_INLINE void sort5(T& a, T& b, T& c, T& d, T& e)
{
    order(a, b), order(d, e), order(c, e), order(c, d), order(a, d);
    order(a, c), order(b, e), order(b, d), order(b, c);
}

// The comparators of Batcher's odd-even merge sort of 16 elements.
constexpr auto kMergeSort16 = [] {
    std::array<std::pair<int, int>, 63> network{};
    size_t next = 0;
    constexpr int n = 16;
    for (int p = 1; p < n; p <<= 1) {
        for (int k = p; k >= 1; k >>= 1) {
            for (int j = k % p; j + k < n; j += 2 * k) {
                for (int i = 0; i < k && i + j + k < n; ++i) {
                    if ((i + j) / (2 * p) == (i + j + k) / (2 * p)) {
                        network[next++] = {i + j, i + j + k};
                    }
                }
            }
        }
    }
    return network;
}();

template <class T>
MEDIAN_INLINE void load(T& v, const uint8_t* p)
{
    std::memcpy(&v, p, sizeof v);
}

template <class T>
MEDIAN_INLINE void store(uint8_t* p, const T& v)
{
    std::memcpy(p, &v, sizeof v);
}

// Sorts the columns of five rows at element e (sizeof(T) of them): sorted[i]
// receives the i-th smallest.
template <class T>
MEDIAN_INLINE void sort_columns(const std::array<const uint8_t*, 5>& rows, const std::array<uint8_t*, 5>& sorted,
                                int32_t e)
{
    T v[5];
#pragma GCC unroll 5
    for (int32_t i = 0; i < 5; ++i) {
        load(v[i], rows[i] + e);
    }
    sort5(v[0], v[1], v[2], v[3], v[4]);
#pragma GCC unroll 5
    for (int32_t i = 0; i < 5; ++i) {
        store(sorted[i] + e, v[i]);
    }
}

// The median of the window whose first column starts at element e of the
// sorted columns (c elements per pixel). Once the rows of the 5 x 5 matrix
// m[i][j] (the i-th smallest of column j) are sorted as well, element (i, j)
// has at least (i + 1)(j + 1) - 1 elements at or below it and
// (5 - i)(5 - j) - 1 at or above it, so 6 elements lie below the 13th
// smallest and 6 above it; it is the 7th of the 13 others.
template <class T>
MEDIAN_INLINE void window_median(const std::array<uint8_t*, 5>& sorted, int32_t c, int32_t e, uint8_t* out)
{
    T m[5][5];
    // Unrolled whole, so that the matrix lives in registers.
#pragma GCC unroll 5
    for (int32_t i = 0; i < 5; ++i) {
#pragma GCC unroll 5
        for (int32_t j = 0; j < 5; ++j) {
            load(m[i][j], sorted[i] + e + j * c);
        }
        sort5(m[i][0], m[i][1], m[i][2], m[i][3], m[i][4]);
    }
    T lowest, highest;
    std::memset(&lowest, 0, sizeof lowest);
    std::memset(&highest, 255, sizeof highest);
    T v[16] = {lowest,  m[0][3], m[0][4], m[1][2], m[1][3], m[1][4], m[2][1], m[2][2],
               m[2][3], m[3][0], m[3][1], m[3][2], m[4][0], m[4][1], highest, highest};
#pragma GCC unroll 64
    for (const auto& [a, b] : kMergeSort16) {
        order(v[a], v[b]);
    }
    store(out + e, v[7]);
}


// One output row from the five padded rows around it. Integer code only, so
// the AVX2 clone gives the same bytes as the default. Whole blocks, the last
// one moved back to end at the row's end (its overlap recomputes the same
// bytes); rows shorter than a block go one element at a time.
__attribute__((target_clones("avx2", "default"))) void median5_row(const std::array<const uint8_t*, 5>& rows,
                                                                    const std::array<uint8_t*, 5>& sorted,
                                                                    int32_t padded_n, int32_t c, int32_t n,
                                                                    uint8_t* out)
{
    constexpr int32_t block = sizeof(Bytes32);
    if (padded_n < block) {
        for (int32_t e = 0; e < padded_n; ++e) {
            sort_columns<uint8_t>(rows, sorted, e);
        }
    } else {
        for (int32_t e = 0; e < padded_n; e += block) {
            sort_columns<Bytes32>(rows, sorted, std::min(e, padded_n - block));
        }
    }
    if (n < block) {
        for (int32_t e = 0; e < n; ++e) {
            window_median<uint8_t>(sorted, c, e, out);
        }
    } else {
        for (int32_t e = 0; e < n; e += block) {
            window_median<Bytes32>(sorted, c, std::min(e, n - block), out);
        }
    }
}

void median5(const ImageView& padded, const ImageView& destination, int32_t c)
{
    const int32_t w = destination.width, h = destination.height;
    const int32_t padded_n = (w + 4) * c;
    std::vector<uint8_t> columns(static_cast<size_t>(padded_n) * 5);
    std::array<uint8_t*, 5> sorted{};
    for (int32_t i = 0; i < 5; ++i) {
        sorted[i] = columns.data() + static_cast<size_t>(i) * padded_n;
    }
    for_each_row(h, [&](int32_t y) {
        std::array<const uint8_t*, 5> rows{};
        for (int32_t k = 0; k < 5; ++k) {
            rows[k] = padded.row(std::clamp(y + k - 2, 0, h - 1));
        }
        median5_row(rows, sorted, padded_n, c, w * c, destination.row(y));
    });
}

#undef MEDIAN_INLINE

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
    if (r == 2) {
        median5(in, *destination, c);
        return;
    }
    if (r < 2) {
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
