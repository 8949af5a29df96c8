#include "effects-engine/src/grade/SunnyCurveTint.h"

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "effects-engine/primitives/ByteLookup.h"
#include "effects-engine/primitives/Avx2Lookup.h"
#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/InstructionSet.h"
#include "effects-engine/primitives/VbmiLookup.h"
#include "effects-engine/src/lanes/HalfWordLanes.h"
#include "effects-engine/src/lanes/HalfWordLanes256.h"
#include "effects-engine/src/colour/KeptLumaLanes256.h"
#include "effects-engine/src/colour/LumaWords.h"
#include "effects-engine/src/lanes/PairedLookups256.h"
#include "effects-engine/src/blend/ScreenGradientWords.h"
#include "effects-engine/src/blend/TintScreenLanes256.h"
#include "effects-engine/src/blend/TintSoftLightWords.h"

namespace Filterwerk {

namespace {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#define FILTERWERK_CURVE_TINT __attribute__((target("arch=x86-64-v4,avx512vbmi")))
// The loop's steps (lambdas), inlined into it.
#define FILTERWERK_CURVE_TINT_STEP __attribute__((target("arch=x86-64-v4,avx512vbmi"), always_inline))

// Bytes 32 half .. 32 half + 31 of bytes as 16-bit lanes in channel_order
// (HalfWordLanes.h): each word's low byte picked by one permute, its high
// byte zeroed by the mask.
FILTERWERK_CURVE_TINT inline __m512i half_in_channel_order(__m512i bytes, int half)
{
    using namespace half_words;
    const __m512i index = _mm512_add_epi16(channel_order(), set(static_cast<int16_t>(32 * half)));
    return _mm512_maskz_permutexvar_epi8(0x5555555555555555u, index, bytes);
}

// The gradient's ends: the sunny look's (red 255 and blue 0 at both, green
// between), whose red screen is screen_white_words and whose blue screen
// leaves the byte as it is, or any other, screen_gradient_words on each
// channel.
enum class Ends { sunny, any };

// The warm colours' bytes: the sunny look's (red at least 128 at every luma,
// blue at most 127, so that their tints need no sign test:
// tint_soft_light_lighter and _darker), or any.
enum class Warm { sunny, any };

struct Lanes {
    __m512i red, green, blue;
};

// The curved channels of 32 pixels in 16-bit lanes and their luma.
struct Front {
    Lanes channels;
    __m512i luma;
};

// The warm colour's bytes at 32 pixels' lumas, in their lanes' order.
struct Warmth {
    __m512i red, green, blue;
};

// 64 pixels a step (the rest 32, then the last under byte masks), the
// tables in registers: the curve on the pixels' bytes (alpha is taken from
// the input when stored), the channels in 16-bit lanes and their luma; the
// lumas of both halves packed to one register of bytes, so that each warm
// table's look-up serves 64 pixels (each half's bytes unpacked back in its
// lanes' order); then each half's tint and the gradient's screen on the
// tinted lanes (its bytes in the same order), so that each pixel is written
// once. The last pixels are read under byte masks and stored from a block on
// the stack. With the sunny look's warm colours the red and blue tables are
// turned into the tints' sizes |255 - 2 g| once a call (2 g - 255 for red's
// bytes of at least 128, 255 - 2 g for blue's of at most 127, each a byte
// again), two operations a channel fewer in the loop.
template <Ends E, Warm H>
FILTERWERK_CURVE_TINT void curve_tint(const uint8_t* in, uint8_t* out, int32_t n, const uint8_t* curve,
                                      const uint8_t (&warm)[3][256], const RadialGradient::RowBytes& gradient)
{
    using namespace half_words;
    const vbmi::Table table = vbmi::load_table(curve), green_table = vbmi::load_table(warm[1]);
    vbmi::Table red_table = vbmi::load_table(warm[0]), blue_table = vbmi::load_table(warm[2]);
    if constexpr (H == Warm::sunny) {
        const __m512i all = _mm512_set1_epi8(static_cast<char>(255));
        for (int i = 0; i < 4; ++i) {
            red_table.q[i] = _mm512_sub_epi8(_mm512_add_epi8(red_table.q[i], red_table.q[i]), all);
            blue_table.q[i] = _mm512_sub_epi8(all, _mm512_add_epi8(blue_table.q[i], blue_table.q[i]));
        }
    }
    const __m512i zero = _mm512_setzero_si512();
    const auto front = [&](__m512i a, __m512i b) FILTERWERK_CURVE_TINT_STEP {
        const __m512i curved_a = vbmi::lookup(table, a), curved_b = vbmi::lookup(table, b);
        const __m512i red = channel<kRed>(curved_a, curved_b), green = channel<kGreen>(curved_a, curved_b),
                      blue = channel<kBlue>(curved_a, curved_b);
        return Front{{red, green, blue}, luma_of_words(red, green, blue)};
    };
    // The warm bytes at the lumas of two halves, first and second (the same
    // half twice for a lone one).
    const auto warmth = [&](__m512i first, __m512i second) FILTERWERK_CURVE_TINT_STEP {
        const __m512i luma_bytes = _mm512_packus_epi16(first, second);
        const __mmask64 upper = _mm512_movepi8_mask(luma_bytes);
        const __m512i red = vbmi::lookup(red_table, luma_bytes, upper),
                      green = vbmi::lookup(green_table, luma_bytes, upper),
                      blue = vbmi::lookup(blue_table, luma_bytes, upper);
        return std::array<Warmth, 2>{Warmth{_mm512_unpacklo_epi8(red, zero), _mm512_unpacklo_epi8(green, zero),
                                            _mm512_unpacklo_epi8(blue, zero)},
                                     Warmth{_mm512_unpackhi_epi8(red, zero), _mm512_unpackhi_epi8(green, zero),
                                            _mm512_unpackhi_epi8(blue, zero)}};
    };
    // The tint and the screen of 32 pixels, given the gradient's weights k
    // and its colour bytes colour_of(c) in the lanes' order.
    const auto back = [&](const Lanes& v, const Warmth& g, __m512i k,
                          const auto& colour_of) FILTERWERK_CURVE_TINT_STEP {
        const auto screened = [&](__m512i t, int c) FILTERWERK_CURVE_TINT_STEP {
            return screen_gradient_words(t, k, colour_of(c));
        };
        const __m512i tinted_red = H == Warm::sunny ? tint_soft_light_lighter(v.red, g.red)
                                                    : tint_soft_light_words(v.red, g.red);
        const __m512i tinted_green = tint_soft_light_words(v.green, g.green);
        const __m512i tinted_blue = H == Warm::sunny ? tint_soft_light_darker(v.blue, g.blue)
                                                     : tint_soft_light_words(v.blue, g.blue);
        if constexpr (E == Ends::sunny) {
            return Lanes{screen_white_words(tinted_red, k), screened(tinted_green, 1), tinted_blue};
        } else {
            return Lanes{screened(tinted_red, 0), screened(tinted_green, 1), screened(tinted_blue, 2)};
        }
    };
    // The same for the first count pixels from pixel x on (all 32 where the
    // masks fold away), the gradient's bytes read under a mask.
    const auto back_of_count = [&](int32_t x, int32_t count, const Lanes& v, const Warmth& g)
                                   FILTERWERK_CURVE_TINT_STEP {
        const auto colour_of = [&](int c) FILTERWERK_CURVE_TINT_STEP {
            return first_bytes_in_channel_order(gradient.colour[c] + x, count);
        };
        return back(v, g, first_bytes_in_channel_order(gradient.weight + x, count), colour_of);
    };
    int32_t x = 0;
    for (; x + 64 <= n; x += 64) {
        const __m512i a0 = _mm512_loadu_si512(in + 4 * x), b0 = _mm512_loadu_si512(in + 4 * x + 64);
        const __m512i a1 = _mm512_loadu_si512(in + 4 * x + 128), b1 = _mm512_loadu_si512(in + 4 * x + 192);
        const Front f0 = front(a0, b0), f1 = front(a1, b1);
        const std::array<Warmth, 2> g = warmth(f0.luma, f1.luma);
        // The gradient's 64 weights and green bytes read once, each half's
        // taken to its lanes' order by one permute (red and blue, which only
        // ends other than the sunny look's screen, read for each half).
        const __m512i weight = _mm512_loadu_si512(gradient.weight + x);
        const __m512i green_colour = _mm512_loadu_si512(gradient.colour[1] + x);
        const auto colour_of_half = [&](int c, int half) FILTERWERK_CURVE_TINT_STEP {
            return half_in_channel_order(c == 1 ? green_colour : _mm512_loadu_si512(gradient.colour[c] + x), half);
        };
        const Lanes r0 = back(f0.channels, g[0], half_in_channel_order(weight, 0),
                              [&](int c) FILTERWERK_CURVE_TINT_STEP { return colour_of_half(c, 0); });
        store_pixels(out + 4 * x, a0, b0, r0.red, r0.green, r0.blue);
        const Lanes r1 = back(f1.channels, g[1], half_in_channel_order(weight, 1),
                              [&](int c) FILTERWERK_CURVE_TINT_STEP { return colour_of_half(c, 1); });
        store_pixels(out + 4 * x + 128, a1, b1, r1.red, r1.green, r1.blue);
    }
    if (x + 32 <= n) {
        const __m512i a = _mm512_loadu_si512(in + 4 * x), b = _mm512_loadu_si512(in + 4 * x + 64);
        const Front f = front(a, b);
        const Lanes result = back_of_count(x, 32, f.channels, warmth(f.luma, f.luma)[0]);
        store_pixels(out + 4 * x, a, b, result.red, result.green, result.blue);
        x += 32;
    }
    if (x < n) {
        const int32_t count = n - x;
        const __m512i a = _mm512_maskz_loadu_epi8(vbmi::first_bytes(4 * count), in + 4 * x);
        const __m512i b = _mm512_maskz_loadu_epi8(vbmi::first_bytes(count > 16 ? 4 * count - 64 : 0), in + 4 * x + 64);
        const Front f = front(a, b);
        const Lanes result = back_of_count(x, count, f.channels, warmth(f.luma, f.luma)[0]);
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

// curve_tint with AVX2: two blocks of 16 pixels a step in 16-bit lanes
// (HalfWordLanes256.h), the curve on each channel of both blocks and each
// warm table at both blocks' lumas looked up at once (PairedLookups256.h),
// then each block's tint and screen (TintScreenLanes256.h), the gradient's
// bytes taken to the lanes' order. The last n % 32 pixels and their
// gradient bytes go through the same step from blocks on the stack. Alpha
// is the pixels' alpha byte (kByteOf, PairedLookups256.h).
template <Ends E, Warm H, int Alpha>
FILTERWERK_AVX2 void curve_tint_avx2(const uint8_t* in, uint8_t* out, int32_t n, const uint8_t* curve,
                                     const uint8_t (&warm)[3][256], const RadialGradient::RowBytes& gradient)
{
    using namespace lanes256;
    uint8_t sizes[2][256];
    for (int32_t i = 0; i < 256; ++i) {
        // The tints' sizes |255 - 2 g| of red's and blue's warm bytes, where
        // their signs are known.
        sizes[0][i] = static_cast<uint8_t>(2 * warm[0][i] - 255);
        sizes[1][i] = static_cast<uint8_t>(255 - 2 * warm[2][i]);
    }
    const bool sized = H == Warm::sunny;
    const avx2::Table table = avx2::load_table(curve), green_table = avx2::load_table(warm[1]);
    const avx2::Table red_table = avx2::load_table(sized ? sizes[0] : warm[0]);
    const avx2::Table blue_table = avx2::load_table(sized ? sizes[1] : warm[2]);
    // The tint and the screen of one block of 16 pixels from pixel x of the
    // gradient's row g.
    const auto back = [&](const lanes256::Lanes& v, const lanes256::Lanes& w, const RadialGradient::RowBytes& g,
                          int32_t x) FILTERWERK_AVX2 {
        const __m256i k = bytes_in_channel_order(g.weight + x);
        const auto screened = [&](__m256i t, int c) FILTERWERK_AVX2 {
            return screen_gradient_words(t, k, bytes_in_channel_order(g.colour[c] + x));
        };
        const __m256i red = sized ? tint_soft_light_lighter(v.r, w.r) : tint_soft_light_words(v.r, w.r);
        const __m256i green = tint_soft_light_words(v.g, w.g);
        const __m256i blue = sized ? tint_soft_light_darker(v.b, w.b) : tint_soft_light_words(v.b, w.b);
        if constexpr (E == Ends::sunny) {
            return lanes256::Lanes{screen_white_words(red, k), screened(green, 1), blue};
        } else {
            return lanes256::Lanes{screened(red, 0), screened(green, 1), screened(blue, 2)};
        }
    };
    const auto step = [&](const uint8_t* from, uint8_t* to, const RadialGradient::RowBytes& g,
                          int32_t x) FILTERWERK_AVX2 {
        lanes256::Lanes a = lanes_at<Alpha>(from), b = lanes_at<Alpha>(from + 64);
        looked_up_pair(table, a.r, b.r);
        looked_up_pair(table, a.g, b.g);
        looked_up_pair(table, a.b, b.b);
        const __m256i luma_a = luma_of_pairs(channel_pairs(a.r, a.g, a.b));
        const __m256i luma_b = luma_of_pairs(channel_pairs(b.r, b.g, b.b));
        lanes256::Lanes warm_a{luma_a, luma_a, luma_a}, warm_b{luma_b, luma_b, luma_b};
        looked_up_pair(red_table, warm_a.r, warm_b.r);
        looked_up_pair(green_table, warm_a.g, warm_b.g);
        looked_up_pair(blue_table, warm_a.b, warm_b.b);
        store_lanes<Alpha>(to, from, back(a, warm_a, g, x));
        store_lanes<Alpha>(to + 64, from + 64, back(b, warm_b, g, x + 16));
    };
    int32_t x = 0;
    for (; x + 32 <= n; x += 32) {
        step(in + 4 * x, out + 4 * x, gradient, x);
    }
    if (x < n) {
        const auto count = static_cast<size_t>(n - x);
        uint8_t block[4 * 32] = {}, weight[32] = {}, colour[3][32] = {};
        std::memcpy(block, in + 4 * x, 4 * count);
        std::memcpy(weight, gradient.weight + x, count);
        for (int c = 0; c < 3; ++c) {
            std::memcpy(colour[c], gradient.colour[c] + x, count);
        }
        const RadialGradient::RowBytes tail{weight, {colour[0], colour[1], colour[2]},
                                            {gradient.uniform[0], gradient.uniform[1], gradient.uniform[2]}};
        step(block, block, tail, 0);
        std::memcpy(out + 4 * x, block, 4 * count);
    }
}

// Whether every byte of the 256-byte table t has its top bit set (High) or
// clear.
template <bool High>
bool all_halves_plain(const uint8_t* t)
{
    return std::all_of(t, t + 256, [](uint8_t v) { return (v >= 128) == High; });
}

template <Ends E, int Alpha>
void curve_tint_avx2_of_warm(const uint8_t* in, uint8_t* out, int32_t n, const uint8_t* curve,
                             const uint8_t (&warm)[3][256], const RadialGradient::RowBytes& gradient)
{
    if (all_halves_plain<true>(warm[0]) && all_halves_plain<false>(warm[2])) {
        curve_tint_avx2<E, Warm::sunny, Alpha>(in, out, n, curve, warm, gradient);
    } else {
        curve_tint_avx2<E, Warm::any, Alpha>(in, out, n, curve, warm, gradient);
    }
}

template <int Alpha>
void curve_tint_avx2_of_ends(const uint8_t* in, uint8_t* out, int32_t n, const uint8_t* curve,
                             const uint8_t (&warm)[3][256], const RadialGradient::RowBytes& gradient)
{
    if (gradient.uniform[0] == 255 && gradient.uniform[2] == 0) {
        curve_tint_avx2_of_warm<Ends::sunny, Alpha>(in, out, n, curve, warm, gradient);
    } else {
        curve_tint_avx2_of_warm<Ends::any, Alpha>(in, out, n, curve, warm, gradient);
    }
}

}  // namespace

bool sunny_curve_tint_available(RowBuild build)
{
    return (build == RowBuild::wide && byte_lookup_detail::fast_path_available()) ||
           isa_available(InstructionSet::avx2);
}

bool sunny_curve_tint_avx2_is_fastest()
{
    const bool avx2 = isa_available(InstructionSet::avx2) &&
                             !(isa_available(InstructionSet::x86_64_v4) && byte_lookup_detail::fast_path_available());
    return avx2;
}

void sunny_curve_tint_row(const uint8_t* in, uint8_t* out, int32_t n, const uint8_t* curve,
                          const uint8_t (&warm)[3][256], const RadialGradient::RowBytes& gradient)
{
    if (sunny_curve_tint_avx2_is_fastest()) {
        sunny_curve_tint_avx2_row(in, out, n, curve, warm, gradient, PixelOrder::engine);
    } else if (gradient.uniform[0] == 255 && gradient.uniform[2] == 0) {
        curve_tint_of_warm<Ends::sunny>(in, out, n, curve, warm, gradient);
    } else {
        curve_tint_of_warm<Ends::any>(in, out, n, curve, warm, gradient);
    }
}

void sunny_curve_tint_avx2_row(const uint8_t* in, uint8_t* out, int32_t n, const uint8_t* curve,
                               const uint8_t (&warm)[3][256], const RadialGradient::RowBytes& gradient,
                               PixelOrder order)
{
    if (order == PixelOrder::caller) {
        curve_tint_avx2_of_ends<3>(in, out, n, curve, warm, gradient);
    } else {
        curve_tint_avx2_of_ends<0>(in, out, n, curve, warm, gradient);
    }
}

}  // namespace Filterwerk
