// The stencil look (its falloff shared by the four pixels at one distance,
// its rows toned while in the cache, its small medians, its paper scaled a
// row at a time) against the plain loops it was written from, over sizes,
// borders, medians up to the histogram's windows and papers of the
// picture's size and of another, bytes equal.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/LookupTables.h"
#include "effects-engine/primitives/PixelBuffer.h"
#include "effects-engine/src/looks/LookSupport.h"
#include "effects-engine/src/art/PaperInk.h"
#include "effects-engine/src/warp/Resampler.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "support/TestImages.h"

namespace Filterwerk {
namespace {

using Filterwerk::Test::TestImage;

struct StencilCase {
    int32_t width, height;
    float borders;
    int32_t median, shift;
    float gamma;
    int32_t overlay_width, overlay_height, fade;
};

// One exponential a pixel, a whole-picture tone pass, the shared median and a
// scaled copy of the paper.
int32_t plain_stencil(const ImageView* source, const ImageView* destination, const StencilCase& t, int32_t color,
                      const ImageView* overlay)
{
    if (const CoreOpening s = open_core(source, destination, t.fade); s.done) {
        return s.code;
    }
    const int32_t w = source->width, h = source->height;
    PixelBuffer stencil(w, h, 1);
    const float spread = static_cast<float>(std::max(w, h)) * t.borders;
    const float D = 2.0f * spread * spread;
    const int32_t cx = w / 2, cy = h / 2;
    for (int32_t y = 0; y < h; ++y) {
        const uint8_t* in = source->row(y);
        uint8_t* out = stencil->row(y);
        const float dy = static_cast<float>(y - cy);
        for (int32_t x = 0; x < w; ++x) {
            const float dx = static_cast<float>(x - cx);
            const float d2 = dx * dx + dy * dy;
            const float falloff = D > 0.0f ? std::exp(-d2 / D) : (d2 == 0.0f ? 1.0f : 0.0f);
            out[x] = static_cast<uint8_t>(std::clamp(std::trunc(255.0f - falloff * in[4 * x + kGreen]), 0.0f, 255.0f));
        }
    }
    const int32_t n = t.shift;
    uint8_t lut[256];
    const float scale = std::pow(static_cast<float>(256 - n), 1.0f - t.gamma);
    for (int v = 0; v < 256; ++v) {
        const float f = std::trunc(std::pow(static_cast<float>(v - n), t.gamma) * scale);
        lut[v] = v < n || !(f > 0.0f) ? 0 : static_cast<uint8_t>(std::min(f, 255.0f));
    }
    apply_lut8(stencil.get(), stencil.get(), lut);
    const int64_t median_spread = int64_t{t.median} * std::min(w, h);
    if (median_spread >= 2000) {
        median_filter(stencil.get(), stencil.get(), 1, static_cast<int32_t>(median_spread / 2000) * 2 + 1);
    }
    PixelBuffer paper(w, h, 4);
    if (const int32_t code = resize_image(overlay, paper.get()); code != OK) {
        return code;
    }
    const int32_t ink[3] = {255 - (color >> 16 & 255), 255 - (color >> 8 & 255), 255 - (color & 255)};
    for (int32_t y = 0; y < h; ++y) {
        const uint8_t* p = paper->row(y);
        const uint8_t* q = stencil->row(y);
        uint8_t* out = destination->row(y);
        for (int32_t x = 0; x < w; ++x) {
            out[4 * x + kAlpha] = 255;
            for (int k = 0; k < 3; ++k) {
                out[4 * x + kRed + k] = clamp_byte(p[4 * x + kRed + k] - ink[k] * q[x] / 255);
            }
        }
    }
    return fade_tail(source, destination, t.fade);
}

TEST(StencilForms, EveryCaseGivesThePlainLoopsBytes)
{
    // Odd and even sizes (the centre and its mirror), windows of 3 to 15 and
    // of 21 (above the bit-by-bit median), borders of none and of several
    // widths, papers larger, smaller and of the picture's size.
    const StencilCase cases[] = {
        {1, 1, 1.0f, 100, 128, 0.3f, 1, 1, 0},       {7, 4, 0.0f, 0, 0, 1.0f, 7, 4, 0},
        {33, 21, 1.0f, 100, 128, 0.3f, 50, 40, 0},   {64, 47, 0.3f, 100, 0, 2.54f, 64, 47, 37},
        {120, 90, 1.0f, 100, 0, 1.5f, 30, 30, 0},    {200, 151, 0.7f, 100, 40, 0.8f, 90, 150, 0},
        {300, 201, 1.0f, 100, 128, 0.3f, 120, 90, 30}, {301, 200, 0.05f, 25, 10, 1.55f, 301, 200, 0},
    };
    uint32_t seed = 11;
    for (const StencilCase& t : cases) {
        TestImage source(t.width, t.height, 4, ++seed), paper(t.overlay_width, t.overlay_height, 4, ++seed);
        TestImage fast(t.width, t.height, 4), plain(t.width, t.height, 4);
        ImageView s = source.view(), o = paper.view(), f = fast.view(), p = plain.view();
        const int32_t color = 0xBB5500 + static_cast<int32_t>(seed);
        const int32_t fast_code =
            apply_effect_stenciler(&s, &f, t.borders, t.median, t.shift, t.gamma, color, &o, t.fade, nullptr);
        const int32_t plain_code = plain_stencil(&s, &p, t, color, &o);
        EXPECT_EQ(fast_code, plain_code) << t.width << "x" << t.height;
        EXPECT_EQ(fast.bytes, plain.bytes) << t.width << "x" << t.height << " median " << t.median;
    }
}

}  // namespace
}  // namespace Filterwerk
