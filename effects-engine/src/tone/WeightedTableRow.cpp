#include "effects-engine/src/tone/WeightedTableRow.h"

#include <immintrin.h>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/InstructionSet.h"

namespace Filterwerk {

static_assert(kAlpha == 0 && kRed == 1 && kGreen == 2 && kBlue == 3, "a pixel word is alpha, red, green, blue");

namespace {

// The byte of channel c (0 red, 1 green, 2 blue) in a pixel of the order.
constexpr int byte_of(int c, PixelOrder order) { return order == PixelOrder::engine ? kRed + c : 2 - c; }

}  // namespace

void weighted_table_row_plain(uint8_t* row, const int32_t* weight, const uint8_t* tables, int32_t n,
                              PixelOrder order)
{
    for (int32_t x = 0; x < n; ++x) {
        const int32_t k = 256 * weight[x];
        uint8_t* p = row + 4 * x;
        for (int c = 0; c < 3; ++c) {
            const int at = byte_of(c, order);
            p[at] = tables[256 * 256 * c + k + p[at]];
        }
    }
}

// Channel C (0 red, 1 green, 2 blue) of eight pixel words of the order
// through its table at each weight k (already times 256), back in its byte.
// Each table byte is gathered as the low byte of the 32-bit word at its
// address (hence the padding): the same entries as the plain loop.
template <int C, PixelOrder Order>
__attribute__((target("avx2"))) inline __m256i gathered_channel(__m256i word, __m256i k, const uint8_t* tables)
{
    constexpr int at = byte_of(C, Order);
    const __m256i byte = _mm256_set1_epi32(0xFF);
    const __m256i v = _mm256_and_si256(_mm256_srli_epi32(word, 8 * at), byte);
    const __m256i index = _mm256_add_epi32(_mm256_add_epi32(k, v), _mm256_set1_epi32(256 * 256 * C));
    const __m256i entry = _mm256_i32gather_epi32(reinterpret_cast<const int*>(tables), index, 1);
    return _mm256_slli_epi32(_mm256_and_si256(entry, byte), 8 * at);
}

template <PixelOrder Order>
__attribute__((target("avx2"))) void gathered_rows(uint8_t* row, const int32_t* weight, const uint8_t* tables,
                                                   int32_t n)
{
    const __m256i alpha = _mm256_set1_epi32(static_cast<int32_t>(0xFFu << (Order == PixelOrder::engine ? 0 : 24)));
    int32_t x = 0;
    for (; x + 8 <= n; x += 8) {
        const __m256i word = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + 4 * x));
        const __m256i k = _mm256_slli_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(weight + x)), 8);
        const __m256i result = _mm256_or_si256(
            _mm256_or_si256(_mm256_and_si256(word, alpha), gathered_channel<0, Order>(word, k, tables)),
            _mm256_or_si256(gathered_channel<1, Order>(word, k, tables), gathered_channel<2, Order>(word, k, tables)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + 4 * x), result);
    }
    weighted_table_row_plain(row + 4 * x, weight + x, tables, n - x, Order);
}

__attribute__((target("avx2"))) void weighted_table_row_avx2(uint8_t* row, const int32_t* weight,
                                                             const uint8_t* tables, int32_t n, PixelOrder order)
{
    if (order == PixelOrder::engine) {
        gathered_rows<PixelOrder::engine>(row, weight, tables, n);
    } else {
        gathered_rows<PixelOrder::caller>(row, weight, tables, n);
    }
}

bool weighted_table_row_has_avx2() { return isa_available(InstructionSet::avx2); }

void weighted_table_row(uint8_t* row, const int32_t* weight, const uint8_t* tables, int32_t n, PixelOrder order)
{
    static const bool avx2 = weighted_table_row_has_avx2();
    if (avx2) {
        weighted_table_row_avx2(row, weight, tables, n, order);
    } else {
        weighted_table_row_plain(row, weight, tables, n, order);
    }
}

}  // namespace Filterwerk
