// The grain of the grading looks, a hash of each pixel's index a pixel.
//
// The plain build takes sixteen 32-bit lanes a step. The x86-64-v4 build
// takes 32 pixels a step in 16-bit lanes: the indices and their hashes stay
// 32-bit (two registers of sixteen), but every value the grain works out
// after them is below 2^16 - the pixel's value (0 .. 32767),
// its quotient by the span (by a 16-bit multiplier whose form is exact up to
// 32767), the factor (at most 255) and each product of a byte and the factor
// (at most 255 x 255) - so the products and quotients run twice as wide, with
// the same integers.
#include "effects-engine/src/grade/GrainedRow.h"

#include <cstring>

#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/src/lanes/ByteQuotients.h"
#include "effects-engine/src/grade/GradeLanes.h"
#include "effects-engine/src/noise/GrainNoise.h"
#include "effects-engine/src/lanes/PixelWords.h"
#include "effects-engine/src/shared/SharedFilters.h"

namespace Filterwerk {

namespace {

// Sixteen pixel words, one a generator lane.
using Lanes = GrainNoiseLanes::Words;
constexpr int32_t kLanes = GrainNoiseLanes::kCount;

// One pixel word of film grain of factors Low .. High (W: one word, or
// sixteen as Lanes): red, green and blue times Low + value % (High - Low + 1),
// / 255, where value (0 .. 32767) is the pixel's grain value - the grain
// of add_noise, with the remainder worked out instead of looked up. Both
// quotients are ByteQuotients' multiply-and-shift forms within their
// domains: value below 32768, and a factor of at most 255 keeps each product
// at most 255 x 255, so no clamp is needed either. (References, not values:
// a vector argument would change with the clone's instruction set.)
template <int32_t Low, int32_t High, class W>
[[gnu::always_inline]] inline void grain_word(W& pixel, const W& value)
{
    static_assert(0 <= Low && Low <= High && High <= 255);
    constexpr uint32_t kSpan = High - Low + 1;
    constexpr QuotientForm by_span = quotient_form(kSpan, 20), by_255 = quotient_form(255);
    static_assert(by_span.limit >= 32767 && by_255.limit >= 255 * 255);
    const W quotient = (value * static_cast<uint32_t>(by_span.multiplier)) >> by_span.shift;
    const W factor = value - quotient * kSpan + static_cast<uint32_t>(Low);
    const W red = (pixel >> 8) & 0xFFu, green = (pixel >> 16) & 0xFFu, blue = pixel >> 24;
    const W m = factor * static_cast<uint32_t>(by_255.multiplier);
    pixel = (pixel & 0xFFu) | ((red * m) >> by_255.shift) << 8 | ((green * m) >> by_255.shift) << 16 |
            ((blue * m) >> by_255.shift) << 24;
}

// n pixels of grain from in to out, the values of sixteen pixels at a time
// from GrainNoiseLanes.
template <int32_t Low, int32_t High>
FILTERWERK_FORM_BODY void plain_grained_body(const uint8_t* __restrict in, uint8_t* __restrict out, int32_t n,
                                             uint32_t start)
{
    const int32_t blocks = n / kLanes;
    int32_t x = 0;
    if (blocks > 0) {
        GrainNoiseLanes lanes(start);
        for (; x < blocks * kLanes; x += kLanes) {
            Lanes pixels, values;
            std::memcpy(&pixels, in + 4 * x, sizeof pixels);
            lanes.next(values);
            grain_word<Low, High>(pixels, values);
            std::memcpy(out + 4 * x, &pixels, sizeof pixels);
        }
    }
    for (; x < n; ++x) {
        const auto value = static_cast<uint32_t>(grain_value(start + static_cast<uint32_t>(x)));
        uint32_t pixel = load_pixel(in + 4 * x);
        grain_word<Low, High>(pixel, value);
        std::memcpy(out + 4 * x, &pixel, 4);
    }
}

template <int32_t Low, int32_t High>
FILTERWERK_FORMS_ENTRY
void plain_grained(const uint8_t* __restrict in, uint8_t* __restrict out, int32_t n, uint32_t start)
{
    FILTERWERK_IN_AVX2_FORMS(plain_grained_body<Low, High>(in, out, n, start));
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

template <int32_t Low, int32_t High>
FILTERWERK_HALF_WORDS void wide_grained(const uint8_t* __restrict in, uint8_t* __restrict out, int32_t n,
                                        uint32_t start)
{
    using namespace half_words;
    int32_t x = 0;
    if (n >= 32) {
        grade_lanes::GrainLanes lanes(start);
        for (; x + 32 <= n; x += 32) {
            const __m512i a = _mm512_loadu_si512(in + 4 * x), b = _mm512_loadu_si512(in + 4 * x + 64);
            __m512i red = channel<kRed>(a, b), green = channel<kGreen>(a, b), blue = channel<kBlue>(a, b);
            grade_lanes::grain_lanes<Low, High>(lanes.next(), red, green, blue);
            store_pixels(out + 4 * x, a, b, red, green, blue);
        }
    }
    plain_grained<Low, High>(in + 4 * x, out + 4 * x, n - x, start + static_cast<uint32_t>(x));
}

#pragma GCC diagnostic pop

}  // namespace

template <int32_t Low, int32_t High>
void grained_row(const uint8_t* in, uint8_t* out, int32_t n, uint32_t start, RowBuild build)
{
    if (build == RowBuild::wide) {
        wide_grained<Low, High>(in, out, n, start);
    } else {
        plain_grained<Low, High>(in, out, n, start);
    }
}

template void grained_row<225, 245>(const uint8_t*, uint8_t*, int32_t, uint32_t, RowBuild);
template void grained_row<235, 255>(const uint8_t*, uint8_t*, int32_t, uint32_t, RowBuild);

}  // namespace Filterwerk
