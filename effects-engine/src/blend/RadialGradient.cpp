#include "effects-engine/src/blend/RadialGradient.h"

#include <algorithm>
#include <cmath>

#include "effects-engine/primitives/ByteLookup.h"
#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/src/blend/BlendArithmetic.h"
#include "effects-engine/src/lanes/HalfWordLanes.h"
#include "effects-engine/src/colour/LumaWords.h"
#include "effects-engine/src/looks/LookSupport.h"
#include "effects-engine/src/lanes/PixelWords.h"
#include "effects-engine/src/blend/ScreenGradientWords.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "effects-engine/src/blend/SoftLightHue.h"
#include "effects-engine/src/blend/SoftLightLanes.h"
#include "effects-engine/src/blend/SoftLightRow256.h"
#include "effects-engine/src/tone/ToneCurves.h"

namespace Filterwerk {

namespace {

// The profile index of each column's distance: sqrt(column_square +
// row_square) / reach x 255 + 0.5, truncated and clamped to 0..255. In floats
// with one rounding per operation (no contraction), so every clone gives the
// same indices.
FILTERWERK_FORM_BODY void profile_indices_body(const float* __restrict column_square, float row_square, float reach,
                                               uint8_t* __restrict index, int32_t n)
{
    for (int32_t x = 0; x < n; ++x) {
        index[x] = static_cast<uint8_t>(table_index(std::sqrt(column_square[x] + row_square) / reach * 255 + 0.5f));
    }
}

FILTERWERK_FORMS_ENTRY
void profile_indices(const float* __restrict column_square, float row_square, float reach, uint8_t* __restrict index,
                     int32_t n)
{
    FILTERWERK_IN_FORMS(profile_indices_body(column_square, row_square, reach, index, n));
}

// out[j] = in[n - 1 - j]: n bytes reversed (the two do not overlap).
FILTERWERK_FORM_BODY void reversed_bytes_body(const uint8_t* __restrict in, uint8_t* __restrict out, int32_t n)
{
    for (int32_t j = 0; j < n; ++j) {
        out[j] = in[n - 1 - j];
    }
}

FILTERWERK_FORMS_ENTRY
void reversed_bytes(const uint8_t* __restrict in, uint8_t* __restrict out, int32_t n)
{
    FILTERWERK_IN_FORMS(reversed_bytes_body(in, out, n));
}

// Screen of the gradient colour (its bytes at each pixel in red, green and
// blue) over the pixel, mixed half and half with it.
FILTERWERK_FORM_BODY void screen_row_body(uint8_t* __restrict row, const uint8_t* __restrict weight, int32_t n,
                                          const uint8_t* __restrict red, const uint8_t* __restrict green,
                                          const uint8_t* __restrict blue)
{
    for (int32_t x = 0; x < n; ++x) {
        const int32_t k = weight[x];
        const uint32_t pixel = load_pixel(row + 4 * x);
        const int32_t colour[3] = {red[x], green[x], blue[x]};
        uint32_t out = pixel & 0xFFu;
        for (int c = 0; c < 3; ++c) {
            out |= screen_gradient(channel(pixel, kRed + c), k, colour[c]) << (8 * (kRed + c));
        }
        store_pixel(row + 4 * x, out);
    }
}

FILTERWERK_FORMS_ENTRY
void screen_row(uint8_t* __restrict row, const uint8_t* __restrict weight, int32_t n, const uint8_t* __restrict red,
                const uint8_t* __restrict green, const uint8_t* __restrict blue)
{
    FILTERWERK_IN_FORMS(screen_row_body(row, weight, n, red, green, blue));
}

// Soft light of the gradient colour (its bytes at each pixel in red, green
// and blue) over the pixel, whose colour is first mixed 49 : 51 with the constant hue
// at the pixel's chroma and luma.
FILTERWERK_FORM_BODY void soft_light_row_body(uint8_t* __restrict row, const uint8_t* __restrict weight, int32_t n,
                                              const uint8_t* __restrict red, const uint8_t* __restrict green,
                                              const uint8_t* __restrict blue)
{
    for (int32_t x = 0; x < n; ++x) {
        const int32_t k = weight[x];
        const uint32_t pixel = load_pixel(row + 4 * x);
        const int32_t v[3] = {channel(pixel, kRed), channel(pixel, kGreen), channel(pixel, kBlue)};
        const HueBytes h = soft_light_hue(chroma_of(v[0], v[1], v[2]), luma_q14(v[0], v[1], v[2]));
        const int32_t hue[3] = {h.red, h.green, h.blue};
        const int32_t colour[3] = {red[x], green[x], blue[x]};
        uint32_t out = pixel & 0xFFu;
        for (int c = 0; c < 3; ++c) {
            const int32_t m = quotient<100>(hue[c] * 49 + v[c] * 51);
            out |= soft_light_gradient(m, k, 2 * colour[c] - 255) << (8 * (kRed + c));
        }
        store_pixel(row + 4 * x, out);
    }
}

FILTERWERK_FORMS_ENTRY
void soft_light_row(uint8_t* __restrict row, const uint8_t* __restrict weight, int32_t n, const uint8_t* __restrict red,
                    const uint8_t* __restrict green, const uint8_t* __restrict blue)
{
    FILTERWERK_IN_FORMS(soft_light_row_body(row, weight, n, red, green, blue));
}

// The soft light of soft_light_row for 32 pixels a step in 16-bit lanes
// (SoftLightLanes.h), for the x86-64-v4 build; the last n % 32 pixels go
// through soft_light_row.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

// 32 pixels a step in 16-bit lanes, for the x86-64-v4 build: blend(a, b,
// k, red, green, blue) gives the red, green and blue lanes of blocks a and b
// at the weights k and the gradient colour's bytes (all in channel_order);
// the last n % 32 pixels go through tail, the same formula pixel by pixel.
struct BlendedLanes {
    __m512i red, green, blue;
};

template <class Blend, class Tail>
FILTERWERK_HALF_WORDS void wide_gradient_row(uint8_t* __restrict row, const uint8_t* __restrict weight, int32_t n,
                                             const uint8_t* __restrict red, const uint8_t* __restrict green,
                                             const uint8_t* __restrict blue, const Blend& blend, const Tail& tail)
{
    using namespace half_words;
    int32_t x = 0;
    for (; x + 32 <= n; x += 32) {
        uint8_t* const at = row + 4 * x;
        const __m512i a = _mm512_loadu_si512(at), b = _mm512_loadu_si512(at + 64);
        const BlendedLanes result = blend(a, b, bytes_in_channel_order(weight + x), bytes_in_channel_order(red + x),
                                          bytes_in_channel_order(green + x), bytes_in_channel_order(blue + x));
        store_pixels(at, a, b, result.red, result.green, result.blue);
    }
    tail(row + 4 * x, weight + x, n - x, red + x, green + x, blue + x);
}

#define FILTERWERK_BLEND_LANES __attribute__((target("arch=x86-64-v4"), always_inline))

FILTERWERK_HALF_WORDS void wide_soft_light_row(uint8_t* __restrict row, const uint8_t* __restrict weight, int32_t n,
                                               const uint8_t* __restrict red, const uint8_t* __restrict green,
                                               const uint8_t* __restrict blue)
{
    using namespace half_words;
    const auto blend = [](__m512i a, __m512i b, __m512i k, __m512i gr, __m512i gg, __m512i gb) FILTERWERK_BLEND_LANES {
        const __m512i r = channel<kRed>(a, b), g = channel<kGreen>(a, b), bl = channel<kBlue>(a, b);
        const __m512i l = _mm512_packus_epi32(luma_of_pixel_words(a), luma_of_pixel_words(b));
        const auto blended = soft_light_words::soft_light_of_channels(r, g, bl, l, k, gr, gg, gb);
        return BlendedLanes{blended.red, blended.green, blended.blue};
    };
    wide_gradient_row(row, weight, n, red, green, blue, blend, soft_light_row);
}

// The screen of screen_row (screen_gradient_words).
FILTERWERK_HALF_WORDS void wide_screen_row(uint8_t* __restrict row, const uint8_t* __restrict weight, int32_t n,
                                           const uint8_t* __restrict red, const uint8_t* __restrict green,
                                           const uint8_t* __restrict blue)
{
    using namespace half_words;
    const auto blend = [](__m512i a, __m512i b, __m512i k, __m512i gr, __m512i gg, __m512i gb) FILTERWERK_BLEND_LANES {
        return BlendedLanes{screen_gradient_words(channel<kRed>(a, b), k, gr),
                            screen_gradient_words(channel<kGreen>(a, b), k, gg),
                            screen_gradient_words(channel<kBlue>(a, b), k, gb)};
    };
    wide_gradient_row(row, weight, n, red, green, blue, blend, screen_row);
}

#pragma GCC diagnostic pop

}  // namespace

RadialGradient::RadialGradient(int32_t width, int32_t height, const int32_t* c0, const int32_t* c1, float angle,
                               float scale, float x_offset, float y_offset, GradientBlend blend)
    : width_(width), blend_(blend), column_square_(width), weight_(width),
      colour_{std::vector<uint8_t>(width), std::vector<uint8_t>(width), std::vector<uint8_t>(width)}
{
    const int32_t w = width, h = height;
    const int32_t t = (w + 1) / 2, u = (h + 1) / 2;
    const int32_t cx = t + clamp_to_int32(x_offset / 100 * static_cast<float>(w));
    cx_ = cx;
    cy_ = u + clamp_to_int32(y_offset / 100 * static_cast<float>(h));
    float a = std::fmod(angle, 360.0f);
    if (a < 0) {
        a += 360.0f;
    }
    if (a >= 90 && a < 180) {
        a = 180 - a;
    } else if (a >= 180 && a < 270) {
        a = a - 180;
    } else if (a >= 270) {
        a = 360 - a;
    }
    const auto radians = static_cast<float>(a * 0.017453292519943295);
    const auto alpha = static_cast<float>(std::atan2(double(h), double(w)));
    const float ft = static_cast<float>(t), fu = static_cast<float>(u);
    float d;
    if (radians < alpha) {
        const auto k = static_cast<float>(ft * std::tan(double{radians}));
        d = static_cast<float>(std::sqrt(double{k * k + (ft - w) * (ft - w)}));
    } else {
        const auto k = static_cast<float>(fu * std::tan(1.5707963267948966 - radians));
        d = static_cast<float>(std::sqrt(double{fu * fu + k * k}));
    }
    reach_ = d * scale / 100;
    for (int32_t x = 0; x < w; ++x) {
        const int32_t ex = x < cx ? cx - x : x - cx + 1;
        column_square_[x] = static_cast<float>(ex) * ex;
    }
    // The ends are bytes, so the colour between them is one too; where they
    // agree it is that byte at every weight (c0 + signed_quotient_255(0)).
    for (int c = 0; c < 3; ++c) {
        for (int32_t k = 0; k < 256; ++k) {
            colour_table_[c][k] = static_cast<uint8_t>(gradient_colour(c0[c], c1[c], k));
        }
        uniform_[c] = c0[c] == c1[c] ? colour_table_[c][0] : -1;
        if (uniform_[c] >= 0) {
            std::fill(colour_[c].begin(), colour_[c].end(), colour_table_[c][0]);
        }
        // A channel whose ends are another's has that channel's bytes: its
        // row is that row, made once.
        row_of_[c] = c;
        for (int d = 0; d < c; ++d) {
            if (uniform_[c] < 0 && c0[c] == c0[d] && c1[c] == c1[d]) {
                row_of_[c] = row_of_[d];
                break;
            }
        }
    }
}

void RadialGradient::prepare_row(int32_t y)
{
    const int32_t w = width_, cx = cx_;
    const int32_t ey = y < cy_ ? cy_ - y : y - cy_ + 1;
    // Columns cx - 1 - j and cx + j lie at the same distance (j + 1) and so
    // get the same weight: when the centre is inside the row, the longer side
    // is computed and the shorter one mirrored from it.
    int32_t lo = 0, hi = w;
    if (cx > 0 && cx < w) {
        if (cx >= w - cx) {
            hi = cx;
        } else {
            lo = cx;
        }
    }
    // The distances as profile indices, then the profile as one vector byte
    // look-up over them.
    profile_indices(column_square_.data() + lo, static_cast<float>(ey) * ey, reach_, weight_.data() + lo, hi - lo);
    lookup_row1(weight_.data() + lo, weight_.data() + lo, hi - lo, kGradientProfile);
    // Column x on the short side takes the weight of 2 cx - 1 - x: columns
    // 0 .. cx - 1 those of 2 cx - 1 .. cx reversed, or columns cx .. w - 1
    // those of cx - 1 .. 2 cx - w.
    uint8_t* const weights = weight_.data();
    if (lo > 0) {
        reversed_bytes(weights + cx, weights, cx);
    } else if (hi < w) {
        reversed_bytes(weights + 2 * cx - w, weights + cx, w - cx);
    }
    // The colour between the ends is a byte given the weight: a vector byte
    // look-up per row and channel instead of its arithmetic per pixel, but
    // none for a channel whose ends agree (its row is filled once).
    for (int c = 0; c < 3; ++c) {
        if (uniform_[c] < 0 && row_of_[c] == c) {
            lookup_row1(weight_.data(), colour_[c].data(), w, colour_table_[c]);
        }
    }
}

void RadialGradient::blend_piece(int32_t start, int32_t n, uint8_t* pixels, RowBuild build) const
{
    const uint8_t* const k = weight_.data() + start;
    const uint8_t *const red = colour_[row_of_[0]].data() + start, *const green = colour_[row_of_[1]].data() + start,
                         *const blue = colour_[row_of_[2]].data() + start;
    if (blend_ == GradientBlend::Screen && build == RowBuild::wide) {
        wide_screen_row(pixels, k, n, red, green, blue);
    } else if (blend_ == GradientBlend::Screen) {
        screen_row(pixels, k, n, red, green, blue);
    } else if (build == RowBuild::wide) {
        wide_soft_light_row(pixels, k, n, red, green, blue);
    } else {
        const int32_t done = soft_light_steps_avx2(pixels, k, n, red, green, blue);
        soft_light_row(pixels + 4 * done, k + done, n - done, red + done, green + done, blue + done);
    }
}

RadialGradient::RowBytes RadialGradient::row_bytes(int32_t start) const
{
    return {weight_.data() + start,
            {colour_[row_of_[0]].data() + start, colour_[row_of_[1]].data() + start,
             colour_[row_of_[2]].data() + start},
            {uniform_[0], uniform_[1], uniform_[2]}};
}

}  // namespace Filterwerk
