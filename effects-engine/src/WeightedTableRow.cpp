#include "effects-engine/src/WeightedTableRow.h"

#include <immintrin.h>

#include "effects-engine/primitives/ImageView.h"

namespace Filterwerk {

static_assert(kAlpha == 0 && kRed == 1 && kGreen == 2 && kBlue == 3, "a pixel word is alpha, red, green, blue");

void weighted_table_row_plain(uint8_t* row, const int32_t* weight, const uint8_t* tables, int32_t n)
{
    for (int32_t x = 0; x < n; ++x) {
        const int32_t k = 256 * weight[x];
        uint8_t* p = row + 4 * x;
        for (int c = 0; c < 3; ++c) {
            p[kRed + c] = tables[256 * 256 * c + k + p[kRed + c]];
        }
    }
}

// Channel C (red 1, green 2, blue 3) of eight pixel words through its table
// at each weight k (already times 256), back in its byte. Each table byte is
// gathered as the low byte of the 32-bit word at its address (hence the
// padding): the same entries as the plain loop.
template <int C>
__attribute__((target("avx2"))) inline __m256i gathered_channel(__m256i word, __m256i k, const uint8_t* tables)
{
    const __m256i byte = _mm256_set1_epi32(0xFF);
    const __m256i v = _mm256_and_si256(_mm256_srli_epi32(word, 8 * C), byte);
    const __m256i index = _mm256_add_epi32(_mm256_add_epi32(k, v), _mm256_set1_epi32(256 * 256 * (C - 1)));
    const __m256i entry = _mm256_i32gather_epi32(reinterpret_cast<const int*>(tables), index, 1);
    return _mm256_slli_epi32(_mm256_and_si256(entry, byte), 8 * C);
}

__attribute__((target("avx2"))) void weighted_table_row_avx2(uint8_t* row, const int32_t* weight,
                                                             const uint8_t* tables, int32_t n)
{
    const __m256i alpha = _mm256_set1_epi32(0xFF);
    int32_t x = 0;
    for (; x + 8 <= n; x += 8) {
        const __m256i word = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + 4 * x));
        const __m256i k = _mm256_slli_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(weight + x)), 8);
        const __m256i result = _mm256_or_si256(
            _mm256_or_si256(_mm256_and_si256(word, alpha), gathered_channel<1>(word, k, tables)),
            _mm256_or_si256(gathered_channel<2>(word, k, tables), gathered_channel<3>(word, k, tables)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + 4 * x), result);
    }
    weighted_table_row_plain(row + 4 * x, weight + x, tables, n - x);
}

bool weighted_table_row_has_avx2() { return __builtin_cpu_supports("avx2"); }

void weighted_table_row(uint8_t* row, const int32_t* weight, const uint8_t* tables, int32_t n)
{
    static const bool avx2 = weighted_table_row_has_avx2();
    if (avx2) {
        weighted_table_row_avx2(row, weight, tables, n);
    } else {
        weighted_table_row_plain(row, weight, tables, n);
    }
}

}  // namespace Filterwerk
