#include "effects-engine/src/SunnyCurveTint.h"

#include <immintrin.h>

#include <cstring>

#include "effects-engine/primitives/ByteLookup.h"
#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/VbmiLookup.h"
#include "effects-engine/src/HalfWordLanes.h"
#include "effects-engine/src/LumaWords.h"
#include "effects-engine/src/ScreenGradientWords.h"
#include "effects-engine/src/TintSoftLightWords.h"

namespace Filterwerk {

namespace {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#define FILTERWERK_CURVE_TINT __attribute__((target("arch=x86-64-v4,avx512vbmi")))

// The gradient's ends: the sunny look's (red 255 and blue 0 at both, green
// between), whose red screen is screen_white_words and whose blue screen
// leaves the byte as it is, or any other, screen_gradient_words on each
// channel.
enum class Ends { sunny, any };

// The warm colours' bytes: the sunny look's (red at least 128 at every luma,
// blue at most 127, so that their tints need no sign test:
// tint_soft_light_high_words and _low_words), or any.
enum class Warm { sunny, any };

struct Lanes {
    __m512i red, green, blue;
};

// 32 pixels a step, the tables in registers: the curve on the pixels'
// bytes (alpha is taken from the input when stored), the channels in 16-bit
// lanes, their luma, the warm colour's bytes at the luma (the lumas packed
// to bytes twice over, looked up, and unpacked in the lanes' order), the
// tint, the gradient's screen on the tinted lanes (its bytes in the same
// order), so that each pixel is written once. The last pixels are read under
// byte masks and stored from a block on the stack.
template <Ends E, Warm H>
FILTERWERK_CURVE_TINT void curve_tint(const uint8_t* in, uint8_t* out, int32_t n, const uint8_t* curve,
                                      const uint8_t (&warm)[3][256], const RadialGradient::RowBytes& gradient)
{
    using namespace half_words;
    const vbmi::Table table = vbmi::load_table(curve), red_table = vbmi::load_table(warm[0]),
                      green_table = vbmi::load_table(warm[1]), blue_table = vbmi::load_table(warm[2]);
    const __m512i zero = _mm512_setzero_si512();
    // The first count pixels (all 32 in the loop, where the masks fold away)
    // of blocks a and b, from pixel x on.
    const auto step = [&](int32_t x, int32_t count, __m512i a, __m512i b)
                          __attribute__((target("arch=x86-64-v4,avx512vbmi"), always_inline)) {
        const __m512i curved_a = vbmi::lookup(table, a), curved_b = vbmi::lookup(table, b);
        const __m512i red = channel<kRed>(curved_a, curved_b), green = channel<kGreen>(curved_a, curved_b),
                      blue = channel<kBlue>(curved_a, curved_b);
        const __m512i luma = luma_of_words(red, green, blue);
        const __m512i luma_bytes = _mm512_packus_epi16(luma, luma);
        const auto warm_words = [&](const vbmi::Table& t) FILTERWERK_VBMI {
            return _mm512_unpacklo_epi8(vbmi::lookup(t, luma_bytes), zero);
        };
        const __m512i k = first_bytes_in_channel_order(gradient.weight + x, count);
        const auto screened = [&](__m512i v, int c) FILTERWERK_HALF_WORDS {
            return screen_gradient_words(v, k, first_bytes_in_channel_order(gradient.colour[c] + x, count));
        };
        const __m512i tinted_red = H == Warm::sunny ? tint_soft_light_high_words(red, warm_words(red_table))
                                                    : tint_soft_light_words(red, warm_words(red_table));
        const __m512i tinted_green = tint_soft_light_words(green, warm_words(green_table));
        const __m512i tinted_blue = H == Warm::sunny ? tint_soft_light_low_words(blue, warm_words(blue_table))
                                                     : tint_soft_light_words(blue, warm_words(blue_table));
        if constexpr (E == Ends::sunny) {
            return Lanes{screen_white_words(tinted_red, k), screened(tinted_green, 1), tinted_blue};
        } else {
            return Lanes{screened(tinted_red, 0), screened(tinted_green, 1), screened(tinted_blue, 2)};
        }
    };
    int32_t x = 0;
    for (; x + 32 <= n; x += 32) {
        const __m512i a = _mm512_loadu_si512(in + 4 * x), b = _mm512_loadu_si512(in + 4 * x + 64);
        const Lanes result = step(x, 32, a, b);
        store_pixels(out + 4 * x, a, b, result.red, result.green, result.blue);
    }
    if (x < n) {
        const int32_t count = n - x;
        const __m512i a = _mm512_maskz_loadu_epi8(vbmi::first_bytes(4 * count), in + 4 * x);
        const __m512i b = _mm512_maskz_loadu_epi8(vbmi::first_bytes(count > 16 ? 4 * count - 64 : 0), in + 4 * x + 64);
        const Lanes result = step(x, count, a, b);
        alignas(64) uint8_t block[128];
        store_pixels(block, a, b, result.red, result.green, result.blue);
        std::memcpy(out + 4 * x, block, 4 * static_cast<size_t>(count));
    }
}

// Whether every byte of the 256-byte table t has its top bit set (High) or
// clear.
template <bool High>
FILTERWERK_CURVE_TINT bool all_halves(const uint8_t* t)
{
    __mmask64 top = ~__mmask64{0};
    for (int i = 0; i < 4; ++i) {
        const __mmask64 bits = _mm512_movepi8_mask(_mm512_loadu_si512(t + 64 * i));
        top &= High ? bits : ~bits;
    }
    return top == ~__mmask64{0};
}

template <Ends E>
FILTERWERK_CURVE_TINT void curve_tint_of_warm(const uint8_t* in, uint8_t* out, int32_t n, const uint8_t* curve,
                                              const uint8_t (&warm)[3][256], const RadialGradient::RowBytes& gradient)
{
    if (all_halves<true>(warm[0]) && all_halves<false>(warm[2])) {
        curve_tint<E, Warm::sunny>(in, out, n, curve, warm, gradient);
    } else {
        curve_tint<E, Warm::any>(in, out, n, curve, warm, gradient);
    }
}

#pragma GCC diagnostic pop

}  // namespace

bool sunny_curve_tint_available(RowBuild build)
{
    return build == RowBuild::wide && byte_lookup_detail::fast_path_available();
}

void sunny_curve_tint_row(const uint8_t* in, uint8_t* out, int32_t n, const uint8_t* curve,
                          const uint8_t (&warm)[3][256], const RadialGradient::RowBytes& gradient)
{
    if (gradient.uniform[0] == 255 && gradient.uniform[2] == 0) {
        curve_tint_of_warm<Ends::sunny>(in, out, n, curve, warm, gradient);
    } else {
        curve_tint_of_warm<Ends::any>(in, out, n, curve, warm, gradient);
    }
}

}  // namespace Filterwerk
