#include "effects-engine/src/ZoomBlurRows.h"

#include <immintrin.h>

#include <algorithm>
#include <cstddef>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/InstructionSet.h"

namespace Filterwerk {

namespace {

// Pixels summed at a time: their 16-bit sums stay in the first cache level
// while each level's row and offsets stream past them in order.
constexpr int32_t kChunk = 256;

// The eight source pixels of one level for x .. x + 7: they lie within
// eight pixels from the first, so one load and a shuffle of whole pixels
// replace a gather. The load starts early enough to stay inside the row.
__attribute__((target("avx2"))) __m256i level_eight(const uint8_t* row, const int32_t* column, int32_t last_load)
{
    const __m256i offsets = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(column));
    const int32_t base = std::min(column[0], last_load);
    const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + base));
    return _mm256_permutevar8x32_epi32(pixels,
                                       _mm256_srli_epi32(_mm256_sub_epi32(offsets, _mm256_set1_epi32(base)), 2));
}

__attribute__((target("avx2"))) int32_t zoom_eights_avx2(const uint8_t* self, const uint8_t* const* rows,
                                                          const int32_t* column, const int32_t* weight, int32_t n,
                                                          int32_t w, uint8_t* out)
{
    const int32_t whole = w / 8 * 8, last_load = 4 * (w - 8);
    const __m256i zero = _mm256_setzero_si256();
    alignas(32) __m256i sums[2 * kChunk / 8];
    for (int32_t start = 0; start < whole; start += kChunk) {
        const int32_t blocks = std::min(kChunk, whole - start) / 8;
        // Bytes widened to 16 bits in each 128-bit half: pixels 0, 1, 4, 5
        // low, 2, 3, 6, 7 high; the pack at the end puts them back in order.
        const __m256i own = _mm256_set1_epi16(static_cast<int16_t>(weight[n]));
        for (int32_t b = 0; b < blocks; ++b) {
            const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(self + 4 * ptrdiff_t{start + 8 * b}));
            sums[2 * b] = _mm256_mullo_epi16(_mm256_unpacklo_epi8(p, zero), own);
            sums[2 * b + 1] = _mm256_mullo_epi16(_mm256_unpackhi_epi8(p, zero), own);
        }
        for (int32_t k = 0; k < n; ++k) {
            const __m256i wk = _mm256_set1_epi16(static_cast<int16_t>(weight[k]));
            const uint8_t* row = rows[k];
            const int32_t* from = column + static_cast<ptrdiff_t>(k) * w + start;
            for (int32_t b = 0; b < blocks; ++b) {
                const __m256i p = level_eight(row, from + 8 * b, last_load);
                sums[2 * b] = _mm256_add_epi16(sums[2 * b], _mm256_mullo_epi16(_mm256_unpacklo_epi8(p, zero), wk));
                sums[2 * b + 1] =
                    _mm256_add_epi16(sums[2 * b + 1], _mm256_mullo_epi16(_mm256_unpackhi_epi8(p, zero), wk));
            }
        }
        // s / 255 exactly for every 16-bit s: (s 32897) >> 23.
        const __m256i reciprocal = _mm256_set1_epi16(static_cast<int16_t>(32897));
        const __m256i alpha = _mm256_set1_epi32(0xFF << (8 * kAlpha));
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

}  // namespace

int32_t zoom_row_eights(const uint8_t* self, const uint8_t* const* rows, const int32_t* column,
                        const int32_t* weight, int32_t n, int32_t w, uint8_t* out)
{
    if (w < 8 || !isa_available(InstructionSet::avx2)) {
        return 0;
    }
    return zoom_eights_avx2(self, rows, column, weight, n, w, out);
}

}  // namespace Filterwerk
