#include "effects-engine/src/RadialGradient.h"

#include <array>
#include <cmath>
#include <memory>

#include "effects-engine/primitives/ByteLookup.h"
#include "effects-engine/src/BlendArithmetic.h"
#include "effects-engine/src/LookSupport.h"
#include "effects-engine/src/PixelWords.h"
#include "effects-engine/src/SharedFilters.h"
#include "effects-engine/src/ToneCurves.h"

namespace Filterwerk {

namespace {

// The soft light's constant hue given the chroma of a pixel and then its
// luma: a function of those two bytes, kept in one table built on first use.
// Every entry lies in 0..255, so red, green and blue pack into one word.
class SoftLightHues {
public:
    SoftLightHues()
    {
        static const int32_t kHueColour[3] = {148, 111, 102};
        for (int32_t chroma = 0; chroma < 256; ++chroma) {
            for (int32_t luma = 0; luma < 256; ++luma) {
                int32_t hue[3] = {kHueColour[0], kHueColour[1], kHueColour[2]};
                set_saturation(hue[0], hue[1], hue[2], chroma);
                set_luminosity(hue[0], hue[1], hue[2], luma);
                table_[256 * chroma + luma] = static_cast<uint32_t>(clamp_byte(hue[0])) |
                                              static_cast<uint32_t>(clamp_byte(hue[1])) << 8 |
                                              static_cast<uint32_t>(clamp_byte(hue[2])) << 16;
            }
        }
    }
    // Indexed by 256 chroma + luma.
    const uint32_t* data() const { return table_.data(); }

private:
    std::array<uint32_t, 256 * 256> table_;
};

const SoftLightHues& soft_light_hues()
{
    static const auto hues = std::make_unique<const SoftLightHues>();
    return *hues;
}

// sqrt(column_square + row_square) / reach x 255 + 0.5 for a row; in floats
// (one rounding per operation), so the vector clones give the same values.
__attribute__((target_clones("avx2", "default"))) void scaled_distances(const float* __restrict column_square,
                                                                        float row_square, float reach,
                                                                        float* __restrict out, int32_t n)
{
    for (int32_t x = 0; x < n; ++x) {
        out[x] = std::sqrt(column_square[x] + row_square) / reach * 255 + 0.5f;
    }
}

// Each scaled distance as an index of the gradient profile.
__attribute__((target_clones("avx2", "default"))) void profile_indices(const float* __restrict scaled,
                                                                       uint8_t* __restrict index, int32_t n)
{
    for (int32_t x = 0; x < n; ++x) {
        index[x] = static_cast<uint8_t>(table_index(scaled[x]));
    }
}

// Screen of the gradient colour over the pixel, mixed half and half with it
// (the ends are bytes, so the colour between them is one too).
__attribute__((target_clones("avx2", "default"))) void screen_row(uint8_t* __restrict row,
                                                                  const uint8_t* __restrict weight, int32_t n,
                                                                  const int32_t* c0, const int32_t* c1)
{
    const int32_t a[3] = {c0[0], c0[1], c0[2]}, b[3] = {c1[0], c1[1], c1[2]};
    for (int32_t x = 0; x < n; ++x) {
        const int32_t k = weight[x];
        const uint32_t pixel = load_pixel(row + 4 * x);
        uint32_t out = pixel & 0xFFu;
        for (int c = 0; c < 3; ++c) {
            const int32_t v = channel(pixel, kRed + c);
            out |= screen_gradient(v, k, gradient_colour(a[c], b[c], k)) << (8 * (kRed + c));
        }
        store_pixel(row + 4 * x, out);
    }
}

// Soft light of the gradient colour over the pixel, whose colour is first
// mixed 49 : 51 with the constant hue at the pixel's chroma and luma.
__attribute__((target_clones("avx2", "default"))) void soft_light_row(uint8_t* __restrict row,
                                                                      const uint8_t* __restrict weight, int32_t n,
                                                                      const int32_t* c0, const int32_t* c1,
                                                                      const uint32_t* __restrict hues)
{
    const int32_t a[3] = {c0[0], c0[1], c0[2]}, b[3] = {c1[0], c1[1], c1[2]};
    for (int32_t x = 0; x < n; ++x) {
        const int32_t k = weight[x];
        const uint32_t pixel = load_pixel(row + 4 * x);
        const int32_t v[3] = {channel(pixel, kRed), channel(pixel, kGreen), channel(pixel, kBlue)};
        const uint32_t hue = hues[256 * chroma_of(v[0], v[1], v[2]) + luma_q14(v[0], v[1], v[2])];
        uint32_t out = pixel & 0xFFu;
        for (int c = 0; c < 3; ++c) {
            const int32_t s = 2 * gradient_colour(a[c], b[c], k) - 255;
            const int32_t m = quotient<100>(static_cast<int32_t>((hue >> (8 * c)) & 0xFFu) * 49 + v[c] * 51);
            out |= soft_light_gradient(m, k, s) << (8 * (kRed + c));
        }
        store_pixel(row + 4 * x, out);
    }
}

}  // namespace

RadialGradient::RadialGradient(int32_t width, int32_t height, const int32_t* c0, const int32_t* c1, float angle,
                               float scale, float x_offset, float y_offset, GradientBlend blend)
    : width_(width), blend_(blend), c0_{c0[0], c0[1], c0[2]}, c1_{c1[0], c1[1], c1[2]}, column_square_(width),
      scaled_(width), weight_(width)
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
    if (blend == GradientBlend::SoftLight) {
        hues_ = soft_light_hues().data();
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
    scaled_distances(column_square_.data() + lo, static_cast<float>(ey) * ey, reach_, scaled_.data() + lo, hi - lo);
    // The distances as profile indices, then the profile as one vector byte
    // look-up over them.
    profile_indices(scaled_.data() + lo, weight_.data() + lo, hi - lo);
    lookup_row1(weight_.data() + lo, weight_.data() + lo, hi - lo, kGradientProfile);
    for (int32_t x = 0; x < lo; ++x) {
        weight_[x] = weight_[2 * cx - 1 - x];
    }
    for (int32_t x = hi; x < w; ++x) {
        weight_[x] = weight_[2 * cx - 1 - x];
    }
    if (blend_ == GradientBlend::Screen) {
        screen_row(row, weight_.data(), w, c0_, c1_);
    } else {
        soft_light_row(row, weight_.data(), w, c0_, c1_, hues_);
    }
}

}  // namespace Filterwerk
