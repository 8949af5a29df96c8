// The plain build is the formula's loop on 32-bit pixel words, which GCC
// vectorises. The x86-64-v4 build runs 32 pixels a step in 16-bit lanes
// (HalfWordLanes.h): the luminance replacement is colour_at_luma_lanes
// (ColourLanes.h), whose shifted quotients are rounded high products. The
// mix's sums stay within 16 bits (fits_bytes) and its quotient is the exact
// 16-bit form of x / 255. GradedPixelsTest checks the replacement over its whole domain.
#include "effects-engine/src/grade/GradedPixels.h"

#include <array>
#include <cstring>

#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/src/grade/GradeLanes.h"
#include "effects-engine/src/lanes/PixelWords.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "effects-engine/src/lanes/ShortQuotients.h"

namespace Filterwerk {

namespace {

// Toned and Mixed are compile-time constants, so a stage that is off leaves no test in the pixel
// loop, and its pointers or weights are not used to work out a pixel.
template <bool Toned, bool Mixed>
FILTERWERK_FORM_BODY void plain_graded_body(const uint8_t* __restrict in, const uint8_t* __restrict luma,
                                            const uint8_t* __restrict toned, const ChannelMix& mix,
                                            uint8_t* __restrict out, int32_t n)
{
    // Stores through out cannot reach a local copy, so the weights stay constant over the whole
    // loop.
    const ChannelMix m = mix;
    for (int32_t x = 0; x < n; ++x) {
        const uint32_t v = load_pixel(in + 4 * x);
        // Alpha is the low byte, then red, green and blue: v = 0x1E140AFF gives r 10, g 20, b 30.
        // Blue needs no mask, as the shift leaves only its eight bits.
        uint32_t r = (v >> 8) & 0xFF, g = (v >> 16) & 0xFF, b = v >> 24;
        if constexpr (Toned) {
            // Green is not passed, so the result rests on luma[x] being this very pixel's luma.
            const std::array<int32_t, 3> moved =
                colour_at_luma(static_cast<int32_t>(r), static_cast<int32_t>(b), luma[x], toned[x]);
            r = static_cast<uint32_t>(moved[0]);
            g = static_cast<uint32_t>(moved[1]);
            b = static_cast<uint32_t>(moved[2]);
        }
        // The mix has to follow the tone step: luma[x] belongs to the unmixed colour.
        if constexpr (Mixed) {
            // Sums of at most 255 x 255 fit in 16 bits, so the mix runs in
            // 16-bit lanes, twice as many a vector.
            const auto r16 = static_cast<uint16_t>(r), g16 = static_cast<uint16_t>(g), b16 = static_cast<uint16_t>(b);
            const auto mixed = [&](const uint16_t* w) {
                // Weights 77, 150, 28 on 200, 100, 50 give 31800, and 124 after the division.
                // Weights adding up to 258 would take white to 65790, which wraps to 254 and ends
                // as 0.
                const auto sum = static_cast<uint16_t>(w[0] * r16 + w[1] * g16 + w[2] * b16);
                return uint32_t{short_quotient<255, 7, 255 * 255>(sum)};
            };
            const uint32_t mr = mixed(m.weight[0]), mg = mixed(m.weight[1]), mb = mixed(m.weight[2]);
            r = mr;
            g = mg;
            b = mb;
        }
        // The channels are joined without masks, so each must already be at most 255 or it would
        // spill into its neighbour.
        const uint32_t result = (v & 0xFFu) | r << 8 | g << 16 | b << 24;
        std::memcpy(out + 4 * x, &result, 4);
    }
}

template <bool Toned, bool Mixed>
FILTERWERK_FORMS_ENTRY
void plain_graded(const uint8_t* __restrict in, const uint8_t* __restrict luma, const uint8_t* __restrict toned,
                  const ChannelMix& mix, uint8_t* __restrict out, int32_t n)
{
    FILTERWERK_IN_AVX2_FORMS(plain_graded_body<Toned, Mixed>(in, luma, toned, mix, out, n));
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

template <bool Toned, bool Mixed>
FILTERWERK_HALF_WORDS void wide_graded(const uint8_t* __restrict in, const uint8_t* __restrict luma,
                                       const uint8_t* __restrict toned, const ChannelMix& mix,
                                       uint8_t* __restrict out, int32_t n)
{
    using namespace half_words;
    int32_t x = 0;
    for (; x + 32 <= n; x += 32) {
        // a holds pixels 0 to 15 of the block and b pixels 16 to 31.
        const __m512i a = _mm512_loadu_si512(in + 4 * x), b = _mm512_loadu_si512(in + 4 * x + 64);
        __m512i red = channel<kRed>(a, b), green = channel<kGreen>(a, b), blue = channel<kBlue>(a, b);
        if constexpr (Toned) {
            // The channel lanes run 0 to 3, 16 to 19, 4 to 7 and so on. Lumas left in row order
            // would pair pixel 16 with luma[4].
            colour_at_luma_lanes(red, green, blue, half_words::bytes_in_channel_order(luma + x),
                                 half_words::bytes_in_channel_order(toned + x));
        }
        if constexpr (Mixed) {
            grade_lanes::mix_lanes(mix, red, green, blue);
        }
        // a and b are needed again because the three colour lanes carry no alpha.
        store_pixels(out + 4 * x, a, b, red, green, blue);
    }
    // The last n % 32 pixels: for n = 70 the loop stops at x = 64 and six remain. A row under 32
    // pixels is done entirely here.
    plain_graded<Toned, Mixed>(in + 4 * x, luma + x, toned + x, mix, out + 4 * x, n - x);
}

#pragma GCC diagnostic pop

template <bool Toned, bool Mixed>
void graded_in(RowBuild build, const uint8_t* in, const uint8_t* luma, const uint8_t* toned, const ChannelMix& mix,
               uint8_t* out, int32_t n)
{
    // The processor is not checked here, so wide may be passed only where x86-64-v4 code can run.
    if (build == RowBuild::wide) {
        wide_graded<Toned, Mixed>(in, luma, toned, mix, out, n);
    } else {
        plain_graded<Toned, Mixed>(in, luma, toned, mix, out, n);
    }
}

// Only fills the reference parameter when Mixed is false; applied as a mix, its zero weights would
// turn every pixel black.
constexpr ChannelMix kNoMix = {};

}  // namespace

void graded_pixels(const uint8_t* in, const uint8_t* luma, const uint8_t* toned, const ChannelMix* mix, uint8_t* out,
                   int32_t n, RowBuild build)
{
    // One null pointer of the two is enough to skip the tone step.
    const bool toned_step = luma != nullptr && toned != nullptr;
    if (toned_step) {
        if (mix != nullptr) {
            graded_in<true, true>(build, in, luma, toned, *mix, out, n);
        } else {
            graded_in<true, false>(build, in, luma, toned, kNoMix, out, n);
        }
    } else if (mix != nullptr) {
        graded_in<false, true>(build, in, nullptr, nullptr, *mix, out, n);
    } else {
        // With both stages off the pixels are copied unchanged.
        graded_in<false, false>(build, in, nullptr, nullptr, kNoMix, out, n);
    }
}

}  // namespace Filterwerk
