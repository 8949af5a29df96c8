#include "effects-engine/src/blur/ZoomBlurRows.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <numeric>
#include <vector>

#include "effects-engine/primitives/InstructionSet.h"
#include "effects-engine/primitives/RowDriver.h"
#include "effects-engine/src/shared/SharedFilters.h"

namespace Filterwerk {

namespace {

// Pixels summed at a time: their 16-bit sums stay in the first cache level
// while each level's row and offsets stream past them in order.
constexpr int32_t kChunk = 256;

struct Levels {
    int32_t n = 0;
    std::vector<int32_t> scale_y, off_y, weight;  // weight[n] for the pixel itself
    std::vector<int32_t> column;                  // level k's byte offset of column x at k w + x
    // For the eights: level k's block b (columns 8 b .. 8 b + 7) loads from
    // the byte offset start[k blocks + b] of its row, kept inside the row,
    // and takes the pixels pattern[k w + x] of the load.
    int32_t blocks = 0;
    std::vector<int32_t> start, pattern;
    std::vector<int32_t> weighed;  // the levels of a weight above 0, in order (both forms)
};

// The starts and patterns of the eights from the columns.
void prepare_eights(Levels& levels, int32_t w)
{
    levels.blocks = w / 8;
    levels.start.resize(static_cast<size_t>(levels.n) * static_cast<size_t>(levels.blocks));
    levels.pattern.resize(levels.column.size());
    for (const int32_t k : levels.weighed) {
        const int32_t* column = levels.column.data() + static_cast<ptrdiff_t>(k) * w;
        for (int32_t b = 0; b < levels.blocks; ++b) {
            const int32_t start = std::min(column[8 * b], 4 * (w - 8));
            levels.start[static_cast<size_t>(k) * levels.blocks + b] = start;
            for (int32_t i = 0; i < 8; ++i) {
                levels.pattern[static_cast<size_t>(k) * w + 8 * b + i] = (column[8 * b + i] - start) / 4;
            }
        }
    }
}

// The eight source pixels of one level for x .. x + 7: they lie within
// eight pixels from the first, so one load from the block's start and a
// shuffle of whole pixels by its pattern replace a gather.
__attribute__((target("avx2"))) __m256i level_eight(const uint8_t* row, int32_t start, const int32_t* pattern)
{
    const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + start));
    return _mm256_permutevar8x32_epi32(pixels, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pattern)));
}

// The whole eights of one row; rows[k] is level k's source row. Needs a row at least eight wide,
// every level magnifying (a column at most one pixel past the one before),
// weights at most 64 and their sum at most 257. Returns the pixels done.
__attribute__((target("avx2"))) int32_t row_eights(const Levels& levels, const uint8_t* self,
                                                    const uint8_t* const* rows, int32_t w, uint8_t* out)
{
    const int32_t n = levels.n, whole = w / 8 * 8;
    const __m256i zero = _mm256_setzero_si256();
    const __m256i own = _mm256_set1_epi16(static_cast<int16_t>(levels.weight[n]));
    // s / 255 exactly for every 16-bit s: (s 32897) >> 23.
    const __m256i reciprocal = _mm256_set1_epi16(static_cast<int16_t>(32897));
    const __m256i alpha = _mm256_set1_epi32(0xFF << (8 * kAlpha));
    alignas(32) __m256i sums[2 * kChunk / 8];
    for (int32_t start = 0; start < whole; start += kChunk) {
        const int32_t blocks = std::min(kChunk, whole - start) / 8;
        // Bytes widened to 16 bits in each 128-bit half: pixels 0, 1, 4, 5
        // low, 2, 3, 6, 7 high; the pack at the end puts them back in order.
        for (int32_t b = 0; b < blocks; ++b) {
            const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(self + 4 * ptrdiff_t{start + 8 * b}));
            sums[2 * b] = _mm256_mullo_epi16(_mm256_unpacklo_epi8(p, zero), own);
            sums[2 * b + 1] = _mm256_mullo_epi16(_mm256_unpackhi_epi8(p, zero), own);
        }
        // Two levels at a time: their bytes interleaved, each pair multiplied
        // by its two weights and added in one step (at most 255 x 128, no
        // saturation); an odd count's last level pairs with itself at weight
        // 0. Levels of weight 0 add nothing and are left out.
        const auto& weighed = levels.weighed;
        for (size_t i = 0; i < weighed.size(); i += 2) {
            const int32_t k = weighed[i], other = i + 1 < weighed.size() ? weighed[i + 1] : k;
            const int32_t second_weight = other != k ? levels.weight[other] : 0;
            const __m256i weights = _mm256_set1_epi16(static_cast<int16_t>(levels.weight[k] | (second_weight << 8)));
            const int32_t* pattern_first = levels.pattern.data() + static_cast<ptrdiff_t>(k) * w + start;
            const int32_t* pattern_second = levels.pattern.data() + static_cast<ptrdiff_t>(other) * w + start;
            const int32_t* start_first = levels.start.data() + static_cast<ptrdiff_t>(k) * levels.blocks + start / 8;
            const int32_t* start_second =
                levels.start.data() + static_cast<ptrdiff_t>(other) * levels.blocks + start / 8;
            for (int32_t b = 0; b < blocks; ++b) {
                const __m256i p = level_eight(rows[k], start_first[b], pattern_first + 8 * b);
                const __m256i q = level_eight(rows[other], start_second[b], pattern_second + 8 * b);
                sums[2 * b] = _mm256_add_epi16(sums[2 * b], _mm256_maddubs_epi16(_mm256_unpacklo_epi8(p, q), weights));
                sums[2 * b + 1] =
                    _mm256_add_epi16(sums[2 * b + 1], _mm256_maddubs_epi16(_mm256_unpackhi_epi8(p, q), weights));
            }
        }
        for (int32_t b = 0; b < blocks; ++b) {
            const __m256i low = _mm256_srli_epi16(_mm256_mulhi_epu16(sums[2 * b], reciprocal), 7);
            const __m256i high = _mm256_srli_epi16(_mm256_mulhi_epu16(sums[2 * b + 1], reciprocal), 7);
            auto* target = reinterpret_cast<__m256i*>(out + 4 * ptrdiff_t{start + 8 * b});
            const __m256i kept = _mm256_loadu_si256(target);
            _mm256_storeu_si256(target, _mm256_blendv_epi8(_mm256_packus_epi16(low, high), kept, alpha));
        }
    }
    return whole;
}

// The whole fours of one row in the x86-64 baseline's SSE2: each level's
// four pixels read one at a time through the columns, the sums in 16 bits
// as in the eights (the weights adding up to 257 at most). Returns the
// pixels done.
int32_t row_fours(const Levels& levels, const uint8_t* self, const uint8_t* const* rows, int32_t w, uint8_t* out)
{
    const int32_t n = levels.n, whole = w / 4 * 4;
    const __m128i zero = _mm_setzero_si128();
    const __m128i own = _mm_set1_epi16(static_cast<int16_t>(levels.weight[n]));
    const __m128i reciprocal = _mm_set1_epi16(static_cast<int16_t>(32897));
    const __m128i alpha = _mm_set1_epi32(0xFF << (8 * kAlpha));
    alignas(16) __m128i sums[2 * kChunk / 4];
    for (int32_t start = 0; start < whole; start += kChunk) {
        const int32_t blocks = std::min(kChunk, whole - start) / 4;
        for (int32_t b = 0; b < blocks; ++b) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(self + 4 * ptrdiff_t{start + 4 * b}));
            sums[2 * b] = _mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), own);
            sums[2 * b + 1] = _mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), own);
        }
        for (const int32_t k : levels.weighed) {
            const __m128i wk = _mm_set1_epi16(static_cast<int16_t>(levels.weight[k]));
            const uint8_t* row = rows[k];
            const int32_t* from = levels.column.data() + static_cast<ptrdiff_t>(k) * w + start;
            for (int32_t b = 0; b < blocks; ++b) {
                const int32_t* f = from + 4 * b;
                int32_t q[4];
                for (int i = 0; i < 4; ++i) {
                    std::memcpy(&q[i], row + f[i], 4);
                }
                const __m128i p = _mm_setr_epi32(q[0], q[1], q[2], q[3]);
                sums[2 * b] = _mm_add_epi16(sums[2 * b], _mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), wk));
                sums[2 * b + 1] = _mm_add_epi16(sums[2 * b + 1], _mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), wk));
            }
        }
        for (int32_t b = 0; b < blocks; ++b) {
            const __m128i low = _mm_srli_epi16(_mm_mulhi_epu16(sums[2 * b], reciprocal), 7);
            const __m128i high = _mm_srli_epi16(_mm_mulhi_epu16(sums[2 * b + 1], reciprocal), 7);
            auto* target = reinterpret_cast<__m128i*>(out + 4 * ptrdiff_t{start + 4 * b});
            const __m128i kept = _mm_and_si128(_mm_loadu_si128(target), alpha);
            _mm_storeu_si128(target, _mm_or_si128(_mm_andnot_si128(alpha, _mm_packus_epi16(low, high)), kept));
        }
    }
    return whole;
}

}  // namespace

void zoom_blur_rows(const ImageView* source, const ImageView* destination, int32_t centre_x, int32_t centre_y,
                    int32_t strength, InterruptFlag interrupt, const std::function<void(int32_t)>& row_done)
{
    const int32_t w = source->width, h = source->height;
    if (w <= 0 || h <= 0) {
        return;
    }
    const float a = static_cast<float>(strength * w) / 200.0f;
    Levels levels;
    const int32_t n = levels.n = std::clamp(strength + 5, 1, 30);
    std::vector<int32_t> scale_x(n), off_x(n);
    levels.scale_y.resize(n);
    levels.off_y.resize(n);
    levels.weight.resize(static_cast<size_t>(n) + 1);
    std::vector<int32_t>& weight = levels.weight;
    for (int32_t k = 0, k_end = n; k < k_end; ++k) {
        const float m = static_cast<float>(k + 1) * a / static_cast<float>(n);
        scale_x[k] = static_cast<int32_t>(std::round(static_cast<float>(w) * 100.0f / (static_cast<float>(w) + m)));
        off_x[k] = static_cast<int32_t>(std::round(static_cast<float>(centre_x) * m / (static_cast<float>(w) + m)));
        levels.scale_y[k] = static_cast<int32_t>(std::round(static_cast<float>(h) * 100.0f / (static_cast<float>(h) + m)));
        levels.off_y[k] = static_cast<int32_t>(std::round(static_cast<float>(centre_y) * m / (static_cast<float>(h) + m)));
        weight[k] = static_cast<int32_t>(std::pow(0.85f, static_cast<float>(k)) * 0.15f * 255.0f);
    }
    weight[n] = static_cast<int32_t>(std::pow(0.85f, static_cast<float>(n)) * 255.0f);
    // Each level's source column of every column, as a byte offset, so a
    // row's samples are read without a division per pixel.
    levels.column.resize(static_cast<size_t>(n) * static_cast<size_t>(w));
    for (int32_t k = 0; k < n; ++k) {
        for (int32_t x = 0; x < w; ++x) {
            levels.column[static_cast<size_t>(k) * w + x] = 4 * std::clamp(x * scale_x[k] / 100 + off_x[k], 0, w - 1);
        }
    }
    // The eights want every level to magnify, weights that fit a signed byte
    // with sums that fit 16 bits, and a destination apart from the source,
    // as each row is written while later ones still read the source.
    const int64_t total = std::accumulate(weight.begin(), weight.end(), int64_t{0});
    const bool magnified = std::all_of(scale_x.begin(), scale_x.end(), [](int32_t s) { return s >= 0 && s <= 100; });
    const bool small = std::all_of(weight.begin(), weight.end() - 1, [](int32_t v) { return v >= 0 && v <= 64; });
    const uint8_t* const source_end = source->row(h - 1) + 4 * ptrdiff_t{w};
    const uint8_t* const destination_end = destination->row(h - 1) + 4 * ptrdiff_t{w};
    const bool apart = source_end <= destination->data || destination_end <= source->data;
    const bool fours = weight[n] >= 0 && total <= 257 && apart && source->stride_bytes > 0
                       && destination->stride_bytes > 0;
    const bool eights = fours && w >= 8 && magnified && small && isa_available(InstructionSet::avx2);
    for (int32_t k = 0; k < n; ++k) {
        if (weight[k] > 0) {
            levels.weighed.push_back(k);
        }
    }
    if (eights) {
        prepare_eights(levels, w);
    }
    std::vector<const uint8_t*> rows(n);
    std::vector<int32_t> acc(3 * static_cast<size_t>(w));
    static_assert(kGreen == kRed + 1 && kBlue == kRed + 2, "red, green and blue follow each other in a pixel");
    bool stopped = false;
    for_each_row(h, [&](int32_t y) {
        if (stopped || (stopped = is_interrupted(interrupt))) {
            return;
        }
        for (int32_t k = 0; k < n; ++k) {
            rows[k] = source->row(std::clamp(y * levels.scale_y[k] / 100 + levels.off_y[k], 0, h - 1));
        }
        const uint8_t* self = source->row(y);
        uint8_t* out = destination->row(y);
        const int32_t done = eights  ? row_eights(levels, self, rows.data(), w, out)
                             : fours ? row_fours(levels, self, rows.data(), w, out)
                                     : 0;
        for (int32_t x = done; x < w; ++x) {
            for (int c = 0; c < 3; ++c) {
                acc[3 * x + c] = weight[n] * self[4 * x + kRed + c];
            }
        }
        for (int32_t k = n - 1; k >= 0; --k) {
            const int32_t* from = &levels.column[static_cast<size_t>(k) * w];
            const int32_t wk = weight[k];
            for (int32_t x = done; x < w; ++x) {
                const uint8_t* p = rows[k] + from[x];
                acc[3 * x] += wk * p[kRed];
                acc[3 * x + 1] += wk * p[kGreen];
                acc[3 * x + 2] += wk * p[kBlue];
            }
        }
        for (int32_t x = done; x < w; ++x) {
            out[4 * x + kRed] = clamp_byte(acc[3 * x] / 255);
            out[4 * x + kGreen] = clamp_byte(acc[3 * x + 1] / 255);
            out[4 * x + kBlue] = clamp_byte(acc[3 * x + 2] / 255);
        }
        if (row_done) {
            row_done(y);
        }
    });
}

}  // namespace Filterwerk
