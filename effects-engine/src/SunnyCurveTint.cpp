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

// 32 pixels a step, the tables in registers: the curve on the pixels'
// bytes (alpha is taken from the input when stored), the channels in 16-bit
// lanes, their luma, the warm colour's bytes at the luma (the lumas packed
// to bytes twice over, looked up, and unpacked in the lanes' order), the
// tint, the gradient's screen on the tinted lanes (its bytes in the same
// order), so that each pixel is written once. The last pixels are read under
// byte masks and stored from a block on the stack.
__attribute__((target("arch=x86-64-v4,avx512vbmi"))) void curve_tint(const uint8_t* in, uint8_t* out, int32_t n,
                                                                      const uint8_t* curve,
                                                                      const uint8_t (&warm)[3][256],
                                                                      const RadialGradient::RowBytes& gradient)
{
    using namespace half_words;
    const vbmi::Table table = vbmi::load_table(curve), red_table = vbmi::load_table(warm[0]),
                      green_table = vbmi::load_table(warm[1]), blue_table = vbmi::load_table(warm[2]);
    const __m512i zero = _mm512_setzero_si512();
    for (int32_t x = 0; x < n; x += 32) {
        const int32_t count = n - x < 32 ? n - x : 32;
        const __m512i a = _mm512_maskz_loadu_epi8(vbmi::first_bytes(4 * count), in + 4 * x);
        const __m512i b = _mm512_maskz_loadu_epi8(vbmi::first_bytes(count > 16 ? 4 * count - 64 : 0), in + 4 * x + 64);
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
            switch (gradient.uniform[c]) {
            case 0: return v;
            case 255: return screen_white_words(v, k);
            default: return screen_gradient_words(v, k, first_bytes_in_channel_order(gradient.colour[c] + x, count));
            }
        };
        const __m512i final_red = screened(tint_soft_light_words(red, warm_words(red_table)), 0);
        const __m512i final_green = screened(tint_soft_light_words(green, warm_words(green_table)), 1);
        const __m512i final_blue = screened(tint_soft_light_words(blue, warm_words(blue_table)), 2);
        if (count == 32) {
            store_pixels(out + 4 * x, a, b, final_red, final_green, final_blue);
        } else {
            alignas(64) uint8_t block[128];
            store_pixels(block, a, b, final_red, final_green, final_blue);
            std::memcpy(out + 4 * x, block, 4 * static_cast<size_t>(count));
        }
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
    curve_tint(in, out, n, curve, warm, gradient);
}

}  // namespace Filterwerk
