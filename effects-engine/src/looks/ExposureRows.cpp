#include "effects-engine/src/looks/ExposureRows.h"

#include <algorithm>
#include <cstring>

#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/src/lanes/ByteQuotients.h"
#include "effects-engine/src/lanes/OrderedPixelLanes.h"
#include "effects-engine/src/lanes/PixelWords.h"

namespace Filterwerk {

namespace {

inline uint32_t multiply_doubled(uint32_t shifted, uint32_t out, int shift)
{
    const uint32_t doubled = std::min(((shifted >> shift) & 0xFF) * 255 >> 7, 255u);
    return quotient_by_255(doubled * ((out >> shift) & 0xFF)) << shift;
}

// Pixels are read as 32-bit words split with shifts, and the product of two
// bytes is divided by quotient_by_255, so the loop vectorises with the
// formula's results. Alpha is the byte kept (OrderedPixelLanes.h).
template <int Alpha>
[[gnu::always_inline]] inline void multiply_doubled_words(const uint8_t* __restrict shifted,
                                                          uint8_t* __restrict out, int32_t n)
{
    for (int32_t x = 0; x < n; ++x) {
        const uint32_t a = load_pixel(shifted + 4 * x), b = load_pixel(out + 4 * x);
        uint32_t result = b & 0xFFu << (8 * Alpha);
        for (int c = 0; c < 4; ++c) {
            if (c != Alpha) {
                result |= multiply_doubled(a, b, 8 * c);
            }
        }
        store_pixel(out + 4 * x, result);
    }
}

FILTERWERK_FORM_BODY void plain_multiply_doubled_row_body(const uint8_t* __restrict shifted, uint8_t* __restrict out,
                                                          int32_t n, PixelOrder order)
{
    if (order == PixelOrder::engine) {
        multiply_doubled_words<0>(shifted, out, n);
    } else {
        multiply_doubled_words<3>(shifted, out, n);
    }
}

FILTERWERK_FORMS_ENTRY
void plain_multiply_doubled_row(const uint8_t* __restrict shifted, uint8_t* __restrict out, int32_t n, PixelOrder order)
{
    FILTERWERK_IN_AVX2_FORMS(plain_multiply_doubled_row_body(shifted, out, n, order));
}

// Pixels are read as words, so the loop vectorises on 32-bit lanes.
template <int Alpha>
[[gnu::always_inline]] inline void hard_light_words(const uint8_t* __restrict blend, const uint8_t* __restrict base,
                                                    uint8_t* __restrict out, int32_t n)
{
    for (int32_t x = 0; x < n; ++x) {
        const uint32_t a = load_pixel(blend + 4 * x), b = load_pixel(base + 4 * x);
        uint32_t result = load_pixel(out + 4 * x) & 0xFFu << (8 * Alpha);
        for (int c = 0; c < 4; ++c) {
            if (c != Alpha) {
                result |= static_cast<uint32_t>(hard_light(channel(a, c), channel(b, c))) << (8 * c);
            }
        }
        store_pixel(out + 4 * x, result);
    }
}

FILTERWERK_FORM_BODY void plain_hard_light_over_row_body(const uint8_t* __restrict blend,
                                                         const uint8_t* __restrict base, uint8_t* __restrict out,
                                                         int32_t n, PixelOrder order)
{
    if (order == PixelOrder::engine) {
        hard_light_words<0>(blend, base, out, n);
    } else {
        hard_light_words<3>(blend, base, out, n);
    }
}

FILTERWERK_FORMS_ENTRY
void plain_hard_light_over_row(const uint8_t* __restrict blend, const uint8_t* __restrict base, uint8_t* __restrict out,
                               int32_t n, PixelOrder order)
{
    FILTERWERK_IN_AVX2_FORMS(plain_hard_light_over_row_body(blend, base, out, n, order));
}

// 32 pixels a step in 16-bit lanes (HalfWordLanes.h). Every product below
// is of two bytes (at most 65025) or of a byte and 255, so it fits the lanes
// unsigned, and the shifts and quotients are those of the formulas; the
// hard light's upper branch is worked out in every lane and overflows only
// in lanes below 128, which take the lower branch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
FILTERWERK_HALF_WORDS inline __m512i multiply_doubled_half(__m512i s, __m512i o)
{
    using namespace half_words;
    const __m512i doubled = _mm512_min_epu16(_mm512_srli_epi16(times(s, 255), 7), set(255));
    return by255(_mm512_mullo_epi16(doubled, o));
}

FILTERWERK_HALF_WORDS inline __m512i hard_light_half(__m512i a, __m512i b)
{
    using namespace half_words;
    const __m512i lower = _mm512_srli_epi16(_mm512_mullo_epi16(a, b), 7);
    const __m512i upper = _mm512_sub_epi16(
        set(255), _mm512_srli_epi16(_mm512_mullo_epi16(_mm512_sub_epi16(set(511), _mm512_add_epi16(a, a)),
                                                       _mm512_sub_epi16(set(255), b)),
                                    8));
    return _mm512_mask_blend_epi16(_mm512_cmplt_epu16_mask(a, set(128)), upper, lower);
}

// out's colour bytes become op(first, second) of the colour bytes of first
// and second, 32 pixels a step; out keeps its alpha. Each step loads all
// three blocks before it stores, so second may be out itself. Each step
// also fetches the next row's lines of first and out at the same pixels
// (NextRow.h): a shifted row is read in two runs, so without them each run
// would begin with waits for the memory.
template <int Alpha, class Op>
FILTERWERK_HALF_WORDS void wide_exposure_row(const uint8_t* first, const uint8_t* second, uint8_t* out, int32_t n,
                                             NextRow next, const Op& op)
{
    using namespace half_words;
    constexpr int C = kFirstColour<Alpha>;
    const bool fetch = next.any();
    for (int32_t x = 0; x + 32 <= n; x += 32) {
        if (fetch) {
            fetch_next_row(first + 4 * x, out + 4 * x, next);
        }
        const __m512i fa = _mm512_loadu_si512(first + 4 * x), fb = _mm512_loadu_si512(first + 4 * x + 64);
        const __m512i sa = _mm512_loadu_si512(second + 4 * x), sb = _mm512_loadu_si512(second + 4 * x + 64);
        const __m512i oa = _mm512_loadu_si512(out + 4 * x), ob = _mm512_loadu_si512(out + 4 * x + 64);
        store_ordered_pixels<Alpha>(out + 4 * x, oa, ob, op(channel<C>(fa, fb), channel<C>(sa, sb)),
                                    op(channel<C + 1>(fa, fb), channel<C + 1>(sa, sb)),
                                    op(channel<C + 2>(fa, fb), channel<C + 2>(sa, sb)));
    }
}

struct MultiplyDoubled {
    FILTERWERK_HALF_WORDS __m512i operator()(__m512i s, __m512i o) const { return multiply_doubled_half(s, o); }
};
struct HardLight {
    FILTERWERK_HALF_WORDS __m512i operator()(__m512i a, __m512i b) const { return hard_light_half(a, b); }
};

template <int Alpha>
FILTERWERK_HALF_WORDS void wide_multiply_doubled_row(const uint8_t* shifted, uint8_t* out, int32_t n, NextRow next)
{
    wide_exposure_row<Alpha>(shifted, out, out, n, next, MultiplyDoubled{});
    const int32_t x = n - n % 32;
    plain_multiply_doubled_row(shifted + 4 * x, out + 4 * x, n - x,
                               Alpha == 0 ? PixelOrder::engine : PixelOrder::caller);
}

template <int Alpha>
FILTERWERK_HALF_WORDS void wide_hard_light_over_row(const uint8_t* blend, const uint8_t* base, uint8_t* out,
                                                    int32_t n, NextRow next)
{
    wide_exposure_row<Alpha>(blend, base, out, n, next, HardLight{});
    const int32_t x = n - n % 32;
    plain_hard_light_over_row(blend + 4 * x, base + 4 * x, out + 4 * x, n - x,
                              Alpha == 0 ? PixelOrder::engine : PixelOrder::caller);
}
#pragma GCC diagnostic pop

}  // namespace

void multiply_doubled_row(const uint8_t* shifted, uint8_t* out, int32_t n, RowBuild build, PixelOrder order,
                          NextRow next)
{
    if (build != RowBuild::wide) {
        plain_multiply_doubled_row(shifted, out, n, order);
    } else if (order == PixelOrder::engine) {
        wide_multiply_doubled_row<0>(shifted, out, n, next);
    } else {
        wide_multiply_doubled_row<3>(shifted, out, n, next);
    }
}

void hard_light_over_row(const uint8_t* blend, const uint8_t* base, uint8_t* out, int32_t n, RowBuild build,
                         PixelOrder order, NextRow next)
{
    if (build != RowBuild::wide) {
        plain_hard_light_over_row(blend, base, out, n, order);
    } else if (order == PixelOrder::engine) {
        wide_hard_light_over_row<0>(blend, base, out, n, next);
    } else {
        wide_hard_light_over_row<3>(blend, base, out, n, next);
    }
}

}  // namespace Filterwerk
