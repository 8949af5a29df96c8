#include "effects-engine/src/RadialGradient.h"

#include <cmath>

#include "effects-engine/primitives/ByteLookup.h"
#include "effects-engine/src/BlendArithmetic.h"
#include "effects-engine/src/LookSupport.h"
#include "effects-engine/src/PixelWords.h"
#include "effects-engine/src/SharedFilters.h"
#include "effects-engine/src/SoftLightHue.h"
#include "effects-engine/src/ToneCurves.h"

namespace Filterwerk {

namespace {

// The profile index of each column's distance: sqrt(column_square +
// row_square) / reach x 255 + 0.5, truncated and clamped to 0..255. In floats
// with one rounding per operation (no contraction), so every clone gives the
// same indices.
__attribute__((target_clones("arch=x86-64-v4", "avx2", "default"))) void profile_indices(
    const float* __restrict column_square, float row_square, float reach, uint8_t* __restrict index, int32_t n)
{
    for (int32_t x = 0; x < n; ++x) {
        index[x] = static_cast<uint8_t>(table_index(std::sqrt(column_square[x] + row_square) / reach * 255 + 0.5f));
    }
}

// out[j] = in[n - 1 - j]: n bytes reversed (the two do not overlap).
__attribute__((target_clones("arch=x86-64-v4", "avx2", "default"))) void reversed_bytes(const uint8_t* __restrict in,
                                                                                        uint8_t* __restrict out,
                                                                                        int32_t n)
{
    for (int32_t j = 0; j < n; ++j) {
        out[j] = in[n - 1 - j];
    }
}

// Screen of the gradient colour (its bytes at each pixel in red, green and
// blue) over the pixel, mixed half and half with it.
__attribute__((target_clones("arch=x86-64-v4", "avx2", "default"))) void screen_row(
    uint8_t* __restrict row, const uint8_t* __restrict weight, int32_t n, const uint8_t* __restrict red,
    const uint8_t* __restrict green, const uint8_t* __restrict blue)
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

// Soft light of the gradient colour (its bytes at each pixel in red, green
// and blue) over the pixel, whose colour is first mixed 49 : 51 with the constant hue
// at the pixel's chroma and luma.
__attribute__((target_clones("arch=x86-64-v4", "avx2", "default"))) void soft_light_row(
    uint8_t* __restrict row, const uint8_t* __restrict weight, int32_t n, const uint8_t* __restrict red,
    const uint8_t* __restrict green, const uint8_t* __restrict blue)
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
    // The ends are bytes, so the colour between them is one too.
    for (int c = 0; c < 3; ++c) {
        for (int32_t k = 0; k < 256; ++k) {
            colour_table_[c][k] = static_cast<uint8_t>(gradient_colour(c0[c], c1[c], k));
        }
    }
}

void RadialGradient::blend_row(int32_t y, uint8_t* row)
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
    // The colour between the ends is a byte given the weight: three vector
    // byte look-ups per row instead of its arithmetic per pixel.
    for (int c = 0; c < 3; ++c) {
        lookup_row1(weight_.data(), colour_[c].data(), w, colour_table_[c]);
    }
    if (blend_ == GradientBlend::Screen) {
        screen_row(row, weight_.data(), w, colour_[0].data(), colour_[1].data(), colour_[2].data());
    } else {
        soft_light_row(row, weight_.data(), w, colour_[0].data(), colour_[1].data(), colour_[2].data());
    }
}

}  // namespace Filterwerk
