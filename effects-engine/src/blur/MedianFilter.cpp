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
//
// Windows from 7 x 7 to 255 x 255 keep a histogram per padded column
// (covering the 2r + 1 rows around the output row, moved down one row per
// row) in two levels, 16 coarse bins of the top four bits and 256 fine bins,
// and add the entering column's histogram to the window's and take away the
// leaving one's. The window's coarse bins move at every pixel; a coarse bin's
// fine bins are brought up to date only when the median falls in it, so each
// pixel costs the same whatever the window. Every bin counts the values at
// or below it, so the median's coarse bin, and its place in that bin, is the
// first of 16 counts past half, found in all 16 at once. The image goes in
// vertical strips, so that the column histograms stay in cache.
#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <new>
#include <cstring>
#include <utility>
#include <vector>

#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/primitives/RowDriver.h"
#include "effects-engine/src/shared/SharedFilters.h"

namespace Filterwerk {

namespace {

// Integer code only, so the AVX2 clone gives the same bytes as the default.
FILTERWERK_FORM_BODY void median_by_bits_body(const ImageView& padded, const ImageView& destination, int32_t c,
                                              int32_t r, int32_t first)
{
    const int32_t w = destination.width, h = destination.height, source_h = padded.height;
    const int32_t n = w * c;
    const int32_t side = 2 * r + 1;
    const auto half = static_cast<uint8_t>(2 * r * (r + 1));
    std::vector<const uint8_t*> taps(static_cast<size_t>(side) * side);
    std::vector<uint8_t> median(n), below(n);
    for_each_row(h, [&](int32_t y) {
        for (int32_t dy = 0; dy < side; ++dy) {
            const uint8_t* row = padded.row(std::clamp(first + y + dy - r, 0, source_h - 1));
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

FILTERWERK_FORMS_ENTRY
void median_by_bits(const ImageView& padded, const ImageView& destination, int32_t c, int32_t r, int32_t first)
{
    FILTERWERK_IN_AVX2_FORMS(median_by_bits_body(padded, destination, c, r, first));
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
FILTERWERK_FORM_BODY void median5_row_body(const std::array<const uint8_t*, 5>& rows,
                                           const std::array<uint8_t*, 5>& sorted, int32_t padded_n, int32_t c,
                                           int32_t n, uint8_t* out)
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

FILTERWERK_FORMS_ENTRY
void median5_row(const std::array<const uint8_t*, 5>& rows, const std::array<uint8_t*, 5>& sorted, int32_t padded_n,
                 int32_t c, int32_t n, uint8_t* out)
{
    FILTERWERK_IN_AVX2_FORMS(median5_row_body(rows, sorted, padded_n, c, n, out));
}

void median5(const ImageView& padded, const ImageView& destination, int32_t c, int32_t first)
{
    const int32_t w = destination.width, h = destination.height, source_h = padded.height;
    const int32_t padded_n = (w + 4) * c;
    std::vector<uint8_t> columns(static_cast<size_t>(padded_n) * 5);
    std::array<uint8_t*, 5> sorted{};
    for (int32_t i = 0; i < 5; ++i) {
        sorted[i] = columns.data() + static_cast<size_t>(i) * padded_n;
    }
    for_each_row(h, [&](int32_t y) {
        std::array<const uint8_t*, 5> rows{};
        for (int32_t k = 0; k < 5; ++k) {
            rows[k] = padded.row(std::clamp(first + y + k - 2, 0, source_h - 1));
        }
        median5_row(rows, sorted, padded_n, c, w * c, destination.row(y));
    });
}

// --- Column histograms ------------------------------------------------------

// 16 counts of 16 bits: the coarse bins of a histogram, or the 16 fine bins
// of one coarse bin. (Vectors go by reference: a 32-byte argument would
// change the ABI where AVX is not enabled.)
using Counts = uint16_t __attribute__((vector_size(32)));

// The largest radius whose window count fits 16 bits.
constexpr int32_t kLargestHistogramRadius = 127;

MEDIAN_INLINE void add_counts(Counts& v, const uint16_t* p)
{
    Counts a;
    std::memcpy(&a, p, sizeof a);
    v += a;
}

MEDIAN_INLINE void take_counts(Counts& v, const uint16_t* p)
{
    Counts a;
    std::memcpy(&a, p, sizeof a);
    v -= a;
}

// steps[i][j] = 1 where j >= i: what one value in bin i adds to counts that
// are cumulative over the bins.
constexpr auto kSteps = [] {
    std::array<std::array<uint16_t, 16>, 16> steps{};
    for (size_t i = 0; i < 16; ++i) {
        for (size_t j = i; j < 16; ++j) {
            steps[i][j] = 1;
        }
    }
    return steps;
}();

MEDIAN_INLINE void add_step(uint16_t* p, uint8_t bin)
{
    Counts v;
    std::memcpy(&v, p, sizeof v);
    add_counts(v, kSteps[bin].data());
    std::memcpy(p, &v, sizeof v);
}

MEDIAN_INLINE void take_step(uint16_t* p, uint8_t bin)
{
    Counts v;
    std::memcpy(&v, p, sizeof v);
    take_counts(v, kSteps[bin].data());
    std::memcpy(p, &v, sizeof v);
}

// The histograms of the padded columns of one strip of one channel, each
// bin counting the values at or below it: column p's coarse bins at
// coarse[16 p], and at fine[16 (k columns + p)] its fine bins of coarse bin
// k (counting only the values of that coarse bin), so that one coarse bin's
// fine bins of neighbouring columns lie side by side. Sums of cumulative
// counts are cumulative counts, so a window's come out without running sums.
struct ColumnHistograms {
    int32_t columns = 0;
    std::vector<uint16_t> coarse, fine;

    void clear(int32_t strip_columns)
    {
        columns = strip_columns;
        coarse.assign(static_cast<size_t>(columns) * 16, 0);
        fine.assign(static_cast<size_t>(columns) * 256, 0);
    }

    MEDIAN_INLINE void add(int32_t p, uint8_t v)
    {
        add_step(coarse.data() + 16 * static_cast<size_t>(p), static_cast<uint8_t>(v >> 4));
        add_step(fine.data() + 16 * (static_cast<size_t>(v >> 4) * columns + p), static_cast<uint8_t>(v & 15));
    }

    MEDIAN_INLINE void take(int32_t p, uint8_t v)
    {
        take_step(coarse.data() + 16 * static_cast<size_t>(p), static_cast<uint8_t>(v >> 4));
        take_step(fine.data() + 16 * (static_cast<size_t>(v >> 4) * columns + p), static_cast<uint8_t>(v & 15));
    }

    void add(const uint8_t* row, int32_t c)
    {
        for (int32_t p = 0; p < columns; ++p) {
            add(p, row[p * c]);
        }
    }

    // Row `out` leaves every column, row `in` enters it.
    void move(const uint8_t* out, const uint8_t* in, int32_t c)
    {
        for (int32_t p = 0; p < columns; ++p) {
            const uint8_t a = out[p * c], b = in[p * c];
            if (a != b) {
                take(p, a);
                add(p, b);
            }
        }
    }
};

// The window's counts as two halves of eight: the search for the median
// keeps to 128-bit operations, whose shuffles and masks cost the same on
// every x86-64 processor, where whole 256-bit registers would need slow
// moves across their halves on some.
struct Bins {
    __m128i low, high;
};

MEDIAN_INLINE void add_bins(Bins& b, const uint16_t* p)
{
    b.low = _mm_add_epi16(b.low, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
    b.high = _mm_add_epi16(b.high, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8)));
}

MEDIAN_INLINE void take_bins(Bins& b, const uint16_t* p)
{
    b.low = _mm_sub_epi16(b.low, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
    b.high = _mm_sub_epi16(b.high, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8)));
}

// The first of 16 cumulative counts above limit (there is one).
MEDIAN_INLINE int32_t first_above(const Bins& b, __m128i limit)
{
    const __m128i zero = _mm_setzero_si128();
    // Unsigned a <= limit where a - limit saturates to 0.
    const __m128i low = _mm_cmpeq_epi16(_mm_subs_epu16(b.low, limit), zero);
    const __m128i high = _mm_cmpeq_epi16(_mm_subs_epu16(b.high, limit), zero);
    const auto at_or_below = static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
    return __builtin_ctz(~at_or_below);
}

// One run of output pixels along a row: the window's coarse counts, and the
// fine counts of each coarse bin for the window that started at since[k] (a
// bin not yet needed on the run is rebuilt when it first is).
struct MedianRun {
    Bins window;
    Bins fine[16];
    int32_t since[16];
};

// The median of each window along one row of one channel, from the column
// histograms of its window rows. One form for every instruction level: it
// keeps to SSE2, which every x86-64 processor has.
void histogram_median_row(const ColumnHistograms& columns, int32_t w, int32_t c, int32_t r, uint8_t* out)
{
    const int32_t side = 2 * r + 1;
    const auto half = static_cast<uint16_t>(2 * r * (r + 1));
    const __m128i half_counts = _mm_set1_epi16(static_cast<int16_t>(half));
    const uint16_t* coarse = columns.coarse.data();
    const uint16_t* fine = columns.fine.data();
    const int32_t stride = 16 * columns.columns;
    MedianRun run;
    run.window = {_mm_setzero_si128(), _mm_setzero_si128()};
    for (int32_t p = 0; p < side; ++p) {
        add_bins(run.window, coarse + 16 * p);
    }
    std::fill(std::begin(run.since), std::end(run.since), -side);
    for (int32_t x = 0; x < w; ++x) {
        // The median's coarse bin is the first whose count passes half;
        // `below` counts the values in the bins before it.
        const int32_t k = first_above(run.window, half_counts);
        alignas(16) uint16_t counts[16];
        _mm_store_si128(reinterpret_cast<__m128i*>(counts), run.window.low);
        _mm_store_si128(reinterpret_cast<__m128i*>(counts + 8), run.window.high);
        const uint16_t below = k > 0 ? counts[k - 1] : uint16_t{0};
        Bins& bins = run.fine[k];
        const uint16_t* fi = fine + static_cast<size_t>(k) * stride;
        if (x - run.since[k] >= side) {
            Bins fresh{_mm_setzero_si128(), _mm_setzero_si128()};
            for (int32_t p = x; p < x + side; ++p) {
                add_bins(fresh, fi + 16 * p);
            }
            bins = fresh;
        } else {
            for (int32_t p = run.since[k]; p < x; ++p) {
                add_bins(bins, fi + 16 * (p + side));
                take_bins(bins, fi + 16 * p);
            }
        }
        run.since[k] = x;
        const int32_t j = first_above(bins, _mm_set1_epi16(static_cast<int16_t>(half - below)));
        out[x * c] = static_cast<uint8_t>(16 * k + j);
        if (x + 1 < w) {
            add_bins(run.window, coarse + 16 * (x + side));
            take_bins(run.window, coarse + 16 * x);
        }
    }
}

// Vertical strips whose column histograms (544 bytes a column) stay in the
// level-2 cache while every row of the strip passes through them.
constexpr int32_t kStripColumns = 720;

void histogram_median(const ImageView& padded, const ImageView& destination, int32_t c, int32_t r,
                      int32_t first_row)
{
    const int32_t w = destination.width, h = destination.height, source_h = padded.height;
    const int32_t strip = std::max(kStripColumns - 2 * r, 2 * r + 1);
    ColumnHistograms histograms;
    for (int32_t x0 = 0; x0 < w; x0 += strip) {
        const int32_t strip_width = std::min(strip, w - x0);
        for (int32_t ch = 0; ch < c; ++ch) {
            const int32_t first = x0 * c + ch;
            histograms.clear(strip_width + 2 * r);
            for (int32_t k = -r; k <= r; ++k) {
                histograms.add(padded.row(std::clamp(first_row + k, 0, source_h - 1)) + first, c);
            }
            for (int32_t y = 0; y < h; ++y) {
                if (y > 0) {
                    const int32_t leaving = std::clamp(first_row + y - 1 - r, 0, source_h - 1),
                                  entering = std::clamp(first_row + y + r, 0, source_h - 1);
                    if (leaving != entering) {
                        histograms.move(padded.row(leaving) + first, padded.row(entering) + first, c);
                    }
                }
                histogram_median_row(histograms, strip_width, c, r, destination.row(y) + first);
            }
        }
    }
}

#undef MEDIAN_INLINE

}  // namespace

void median_filter(const ImageView* source, const ImageView* destination, int32_t bytes_per_pixel, int32_t window)
{
    median_filter_rows(source, destination, bytes_per_pixel, window, 0);
}

void median_filter_rows(const ImageView* source, const ImageView* destination, int32_t bytes_per_pixel,
                        int32_t window, int32_t first_row)
{
    const int32_t w = source->width, h = destination->height, source_h = source->height;
    const int32_t c = bytes_per_pixel;
    if (w <= 0 || h <= 0 || source_h <= 0 || c <= 0) {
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
        median5(in, *destination, c, first_row);
        return;
    }
    if (r < 2) {
        median_by_bits(in, *destination, c, r, first_row);
        return;
    }
    if (r <= kLargestHistogramRadius) {
        histogram_median(in, *destination, c, r, first_row);
        return;
    }
    std::vector<const uint8_t*> rows(2 * r + 1);
    for_each_row(h, [&](int32_t y) {
        for (int32_t k = -r; k <= r; ++k) {
            rows[k + r] = in.row(std::clamp(first_row + y + k, 0, source_h - 1));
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
