#include "effects-engine/src/looks/GreyRow.h"

#include <immintrin.h>

#include <cstring>

#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/InstructionSet.h"

namespace Filterwerk {

namespace {

static_assert(kAlpha == 0 && kRed == 1 && kGreen == 2 && kBlue == 3, "a pixel word is alpha, red, green, blue");

// Where each channel sits in a pixel word: in the engine's order the word is
// alpha, red, green, blue from its low byte up; in the caller's the other
// way round.
template <PixelOrder Order>
struct WordLayout {
    static constexpr bool engine = Order == PixelOrder::engine;
    static constexpr uint32_t r_at = engine ? 8 : 16, g_at = engine ? 16 : 8, b_at = engine ? 24 : 0;
    static constexpr uint32_t opaque = 0xFFu << (engine ? 0 : 24), grey_at0 = engine ? 8 : 0;
};

// The pixel is read and written as one word and the mode does not change
// within the row, so the loop vectorises; the divisions are of integers,
// exact in every version.
template <PixelOrder Order>
inline __attribute__((always_inline)) void grey_pixels(const uint8_t* __restrict in, uint8_t* __restrict out,
                                                       int32_t n, int32_t mode)
{
    using L = WordLayout<Order>;
    for (int32_t x = 0; x < n; ++x) {
        uint32_t word;
        std::memcpy(&word, in + 4 * x, 4);
        const uint32_t r = word >> L::r_at & 0xFFu, g = word >> L::g_at & 0xFFu, b = word >> L::b_at & 0xFFu;
        const uint32_t grey = mode == 1 ? r : mode == 2 ? g : mode == 3 ? b : b / 10 + r / 3 + g / 2;
        const uint32_t result = L::opaque | grey << L::grey_at0 | grey << (L::grey_at0 + 8) |
                                grey << (L::grey_at0 + 16);
        std::memcpy(out + 4 * x, &result, 4);
    }
}

FILTERWERK_FORM_BODY void grey_row_engine_order_body(const uint8_t* __restrict in, uint8_t* __restrict out, int32_t n,
                                                     int32_t mode)
{
    grey_pixels<PixelOrder::engine>(in, out, n, mode);
}

FILTERWERK_FORMS_ENTRY
void grey_row_engine_order(const uint8_t* __restrict in, uint8_t* __restrict out, int32_t n, int32_t mode)
{
    FILTERWERK_IN_AVX2_FORMS(grey_row_engine_order_body(in, out, n, mode));
}

FILTERWERK_FORM_BODY void grey_row_caller_order_body(const uint8_t* __restrict in, uint8_t* __restrict out, int32_t n,
                                                     int32_t mode)
{
    grey_pixels<PixelOrder::caller>(in, out, n, mode);
}

FILTERWERK_FORMS_ENTRY
void grey_row_caller_order(const uint8_t* __restrict in, uint8_t* __restrict out, int32_t n, int32_t mode)
{
    FILTERWERK_IN_AVX2_FORMS(grey_row_caller_order_body(in, out, n, mode));
}

// The lanes' grey of the plain steps. For a byte v, v / 10 = (v 6554) >> 16
// and v / 3 = (v 21846) >> 16 (the test runs every colour): red and blue are
// brought into the two 16-bit halves of their lane, each half takes the high
// half of its product, and the two quotients and green's half are summed in
// the lane's low byte (at most 85 + 25 + 127).
template <PixelOrder Order>
struct GreyHalves {
    using L = WordLayout<Order>;
    // The multiplier of each half: in the engine's order red is in the low
    // half after the shift, blue in the high; in the caller's the reverse.
    static constexpr int32_t multipliers = L::engine ? (21846 | 6554 << 16) : (6554 | 21846 << 16);
};

template <PixelOrder Order>
__attribute__((target("avx2"))) inline __m256i weighted_grey(__m256i word)
{
    using L = WordLayout<Order>;
    const __m256i halves = L::engine ? _mm256_srli_epi16(word, 8) : _mm256_and_si256(word, _mm256_set1_epi32(0x00FF00FF));
    const __m256i q = _mm256_mulhi_epu16(halves, _mm256_set1_epi32(GreyHalves<Order>::multipliers));
    const __m256i half_g = _mm256_and_si256(_mm256_srli_epi32(word, L::g_at + 1), _mm256_set1_epi32(0x7F));
    // Byte 0 of the lane is the grey; the bytes above it are not read.
    return _mm256_add_epi32(_mm256_add_epi32(q, _mm256_srli_epi32(q, 16)), half_g);
}

template <PixelOrder Order>
inline __m128i weighted_grey_sse2(__m128i word)
{
    using L = WordLayout<Order>;
    const __m128i halves = L::engine ? _mm_srli_epi16(word, 8) : _mm_and_si128(word, _mm_set1_epi32(0x00FF00FF));
    const __m128i q = _mm_mulhi_epu16(halves, _mm_set1_epi32(GreyHalves<Order>::multipliers));
    const __m128i half_g = _mm_and_si128(_mm_srli_epi32(word, L::g_at + 1), _mm_set1_epi32(0x7F));
    return _mm_and_si128(_mm_add_epi32(_mm_add_epi32(q, _mm_srli_epi32(q, 16)), half_g), _mm_set1_epi32(0xFF));
}

template <PixelOrder Order>
__attribute__((target("avx2"))) inline __m256i grey_lanes(__m256i word, int32_t mode)
{
    using L = WordLayout<Order>;
    const __m256i byte = _mm256_set1_epi32(0xFF);
    const __m256i r = _mm256_and_si256(_mm256_srli_epi32(word, L::r_at), byte);
    const __m256i g = _mm256_and_si256(_mm256_srli_epi32(word, L::g_at), byte);
    const __m256i b = _mm256_and_si256(_mm256_srli_epi32(word, L::b_at), byte);
    __m256i grey;
    switch (mode) {
    case 1: grey = r; break;
    case 2: grey = g; break;
    case 3: grey = b; break;
    default: grey = weighted_grey<Order>(word); break;
    }
    // The grey byte (byte 0 of its lane) copied into the three colour bytes.
    constexpr char z = -1;
    const __m256i spread = L::engine ? _mm256_setr_epi8(z, 0, 0, 0, z, 4, 4, 4, z, 8, 8, 8, z, 12, 12, 12, z, 0, 0, 0,
                                                        z, 4, 4, 4, z, 8, 8, 8, z, 12, 12, 12)
                                     : _mm256_setr_epi8(0, 0, 0, z, 4, 4, 4, z, 8, 8, 8, z, 12, 12, 12, z, 0, 0, 0, z,
                                                        4, 4, 4, z, 8, 8, 8, z, 12, 12, 12, z);
    return _mm256_or_si256(_mm256_shuffle_epi8(grey, spread), _mm256_set1_epi32(static_cast<int32_t>(L::opaque)));
}

// grey_lanes on the four lanes of the baseline instruction set, which has
// no byte shuffle: the grey is shifted into each colour byte instead.
template <PixelOrder Order>
inline __m128i grey_lanes_sse2(__m128i word, int32_t mode)
{
    using L = WordLayout<Order>;
    const __m128i byte = _mm_set1_epi32(0xFF);
    const __m128i r = _mm_and_si128(_mm_srli_epi32(word, L::r_at), byte);
    const __m128i g = _mm_and_si128(_mm_srli_epi32(word, L::g_at), byte);
    const __m128i b = _mm_and_si128(_mm_srli_epi32(word, L::b_at), byte);
    __m128i grey;
    switch (mode) {
    case 1: grey = r; break;
    case 2: grey = g; break;
    case 3: grey = b; break;
    default: grey = weighted_grey_sse2<Order>(word); break;
    }
    const __m128i spread = _mm_or_si128(_mm_or_si128(grey, _mm_slli_epi32(grey, 8)), _mm_slli_epi32(grey, 16));
    return _mm_or_si128(_mm_slli_epi32(spread, L::grey_at0), _mm_set1_epi32(static_cast<int32_t>(L::opaque)));
}

// The mode is tested once a row: each mode's loop is its own.
template <PixelOrder Order, int32_t Mode>
void grey_streamed_sse2(const uint8_t* in, uint8_t* out, int32_t n)
{
    int32_t x = 0;
    if (reinterpret_cast<uintptr_t>(out) % 4 == 0) {
        // Whole pixels up to the first 16-byte boundary, then aligned
        // streaming stores.
        const auto head = static_cast<int32_t>((16 - reinterpret_cast<uintptr_t>(out) % 16) % 16 / 4);
        x = head < n ? head : n;
        grey_pixels<Order>(in, out, x, Mode);
        for (; x + 4 <= n; x += 4) {
            const __m128i word = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 4 * x));
            _mm_stream_si128(reinterpret_cast<__m128i*>(out + 4 * x), grey_lanes_sse2<Order>(word, Mode));
        }
    } else {
        for (; x + 4 <= n; x += 4) {
            const __m128i word = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 4 * x));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * x), grey_lanes_sse2<Order>(word, Mode));
        }
    }
    grey_pixels<Order>(in + 4 * x, out + 4 * x, n - x, Mode);
}

template <PixelOrder Order, int32_t Mode>
__attribute__((target("avx2"))) void grey_streamed(const uint8_t* in, uint8_t* out, int32_t n)
{
    int32_t x = 0;
    if (reinterpret_cast<uintptr_t>(out) % 4 == 0) {
        // Whole pixels up to the first 32-byte boundary, then aligned
        // streaming stores.
        const auto head = static_cast<int32_t>((32 - reinterpret_cast<uintptr_t>(out) % 32) % 32 / 4);
        x = head < n ? head : n;
        grey_pixels<Order>(in, out, x, Mode);
        for (; x + 8 <= n; x += 8) {
            const __m256i word = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 4 * x));
            _mm256_stream_si256(reinterpret_cast<__m256i*>(out + 4 * x), grey_lanes<Order>(word, Mode));
        }
    } else {
        for (; x + 8 <= n; x += 8) {
            const __m256i word = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 4 * x));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * x), grey_lanes<Order>(word, Mode));
        }
    }
    grey_pixels<Order>(in + 4 * x, out + 4 * x, n - x, Mode);
}

template <PixelOrder Order>
void grey_streamed_in_order(const uint8_t* in, uint8_t* out, int32_t n, int32_t mode)
{
    if (isa_available(InstructionSet::avx2)) {
        switch (mode) {
        case 1: grey_streamed<Order, 1>(in, out, n); break;
        case 2: grey_streamed<Order, 2>(in, out, n); break;
        case 3: grey_streamed<Order, 3>(in, out, n); break;
        default: grey_streamed<Order, 0>(in, out, n); break;
        }
        return;
    }
    switch (mode) {
    case 1: grey_streamed_sse2<Order, 1>(in, out, n); break;
    case 2: grey_streamed_sse2<Order, 2>(in, out, n); break;
    case 3: grey_streamed_sse2<Order, 3>(in, out, n); break;
    default: grey_streamed_sse2<Order, 0>(in, out, n); break;
    }
}

}  // namespace

void grey_row(const uint8_t* in, uint8_t* out, int32_t n, int32_t mode, PixelOrder order)
{
    if (order == PixelOrder::engine) {
        grey_row_engine_order(in, out, n, mode);
    } else {
        grey_row_caller_order(in, out, n, mode);
    }
}

void grey_row_streamed(const uint8_t* in, uint8_t* out, int32_t n, int32_t mode, PixelOrder order)
{
    if (order == PixelOrder::engine) {
        grey_streamed_in_order<PixelOrder::engine>(in, out, n, mode);
    } else {
        grey_streamed_in_order<PixelOrder::caller>(in, out, n, mode);
    }
}

}  // namespace Filterwerk
