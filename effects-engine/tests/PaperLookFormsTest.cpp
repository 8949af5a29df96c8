// The pastel, gouache, comic and water colour looks in rows (padded grey
// rows, spread texture quadrants, table look-ups in passes of their own, the
// comic's paper scaled a row at a time) against the per-pixel loops they
// were written from, over sizes, controls and papers of the picture's size
// and of others, bytes equal.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/PixelBuffer.h"
#include "effects-engine/src/art/LineArt.h"
#include "effects-engine/src/looks/LookSupport.h"
#include "effects-engine/src/art/PaperInk.h"
#include "effects-engine/src/warp/Resampler.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "support/TestImages.h"

namespace Filterwerk {
namespace {

using Filterwerk::Test::TestImage;

// Takes chroma already centred on 0 and returns red, green and blue in that order. With cr and cb
// both 0 all three equal k; strong chroma can overshoot a byte, hence clamp_byte on each.
std::array<int32_t, 3> rebuilt(int32_t cr, int32_t cb, int32_t k)
{
    return {clamp_byte(k + ((cr * 22987 + 8192) >> 14)), clamp_byte(k + ((8192 - 5636 * cb - 11698 * cr) >> 14)),
            clamp_byte(k + ((cb * 29049 + 8192) >> 14))};
}

// Keeps the pixel's chroma, measured against its own luma, but puts tone k in place of that luma.
// The chroma is not clamped here: pure red with luma 76 gives a centred cr of 128, one more than a
// stored byte could hold.
std::array<int32_t, 3> recoloured(const uint8_t* in, int32_t luma, int32_t k)
{
    return rebuilt((((in[kRed] - luma) * 11682 + 2105344) >> 14) - 128,
                   (((in[kBlue] - luma) * 9241 + 2105344) >> 14) - 128, k);
}

// A lines value of 50 leaves the gradient sum as it is, and 0 removes the edges. At 20, a sum of
// 300 becomes 120.
int32_t edge(const ImageView& grey, int32_t x, int32_t y, int32_t lines)
{
    int32_t gx, gy;
    sobel_clamped(grey, x, y, gx, gy);
    return std::clamp(lines * (std::abs(gx) + std::abs(gy)) / 50, 0, 255);
}

// Not monotonic: 255 for no edge, down to 112 at e = 191, then back up to 128 at e = 255.
int32_t soft(int32_t e) { return 255 - e * (382 - e) / 255; }

// Picks one quarter of the texture by tone and doubles its pixels to cover the picture, so t must
// have the picture's size. The darkest tones use the bottom right. (W + x) / 2 stays inside the
// row: for W = 37 and x = 36 it is 36. Tones above 178 have no texture and get -1, which callers
// must handle.
int32_t quadrant(const ImageView& t, int32_t x, int32_t y, int32_t v)
{
    const int32_t W = t.width, H = t.height;
    if (v <= 25) return t.row((y + H) / 2)[(W + x) / 2];
    if (v <= 76) return t.row((y + H) / 2)[x / 2];
    if (v <= 127) return t.row(y / 2)[(W + x) / 2];
    if (v <= 178) return t.row(y / 2)[x / 2];
    return -1;
}

// Contrast pivots on 128 and comes before brightness; 50 is neutral for both. The value between
// the two steps stays unclamped. For t = 100, contrast 80 and brightness 40: -44 + 128 = 84, then
// 67.
uint8_t graded(int32_t t, int32_t contrast, int32_t brightness)
{
    return clamp_byte(brightness * (contrast * (t - 128) / 50 + 128) / 50);
}

// The clamp matters for tables whose top band is 256, which would wrap to 0 as a bare byte.
template <class F>
void table(uint8_t* lut, F f)
{
    for (int i = 0; i < 256; ++i) {
        lut[i] = clamp_byte(f(i));
    }
}

// Brings the paper to the picture's size so both can be read at the same x and y. The check is
// EXPECT because ASSERT cannot be used in a function that returns a value.
PixelBuffer scaled(const ImageView* overlay, int32_t w, int32_t h)
{
    PixelBuffer out(w, h, 4);
    EXPECT_EQ(resize_image(overlay, out.get()), OK);
    return out;
}

using PixelFn = std::function<void(int32_t x, int32_t y, const uint8_t* in, int32_t v, uint8_t* out)>;

// Sets alpha to 255 whatever the source holds, leaves the three colours to fn, and fades only once
// the whole picture is written. The result code is the fade's.
int32_t per_pixel(const ImageView* s, const ImageView* d, int32_t fade, const PixelFn& fn)
{
    const PixelBuffer grey = gray_plane(s);
    for (int32_t y = 0; y < s->height; ++y) {
        for (int32_t x = 0; x < s->width; ++x) {
            d->row(y)[4 * x + kAlpha] = 255;
            fn(x, y, s->row(y) + 4 * x, grey->row(y)[x], d->row(y) + 4 * x);
        }
    }
    return fade_tail(s, d, fade);
}

struct Controls {
    int32_t lines, brightness, contrast;
};

int32_t plain_pastel(const ImageView* s, const ImageView* d, Controls c, const ImageView* o, int32_t fade)
{
    const PixelBuffer paper = scaled(o, s->width, s->height);
    const PixelBuffer texture = gray_plane(paper.get()), grey = gray_plane(s);
    uint8_t lut[256];
    // Rounds to the nearest multiple of 48, ties going down: 24 gives 0, 25 gives 48, 255 gives
    // 240.
    table(lut, [](int i) { return static_cast<int32_t>(std::ceil(i / 48.0f - 0.5f) * 48.0f); });
    static constexpr int32_t kInk[3] = {8050, 5600, 3500};
    return per_pixel(s, d, fade, [&](int32_t x, int32_t y, const uint8_t* in, int32_t v, uint8_t* out) {
        int32_t e = soft(edge(grey.view(), x, y, c.lines));
        // The same limit as in quadrant(), so its -1 never enters the product; lighter tones keep
        // the edge value alone.
        if (v <= 178) {
            e = quadrant(texture.view(), x, y, v) * e / 255;
        }
        const std::array<int32_t, 3> colour = recoloured(in, v, lut[v]);
        for (int k = 0; k < 3; ++k) {
            // The edge and texture term weighs 65 parts in 100 and the tinted colour fills the
            // rest. A flat pixel of tone 255 without chroma becomes 241, 218, 198 before grading.
            out[kRed + k] = graded((colour[k] * kInk[k] / 255 + e * 65) / 100, c.contrast, c.brightness);
        }
    });
}

int32_t plain_gouache(const ImageView* s, const ImageView* d, Controls c, const ImageView* o, int32_t fade)
{
    const PixelBuffer paper = scaled(o, s->width, s->height);
    const PixelBuffer texture = gray_plane(paper.get()), grey = gray_plane(s);
    uint8_t lut[256];
    table(lut, [](int i) { return static_cast<int32_t>(std::ceil(i / 64.0f - 0.5f) * 64.0f); });
    static constexpr int64_t kInk[3] = {112, 66, 20};
    return per_pixel(s, d, fade, [&](int32_t x, int32_t y, const uint8_t* in, int32_t v, uint8_t* out) {
        const int32_t i = 255 - edge(grey.view(), x, y, c.lines);
        const std::array<int32_t, 3> colour = recoloured(in, v, lut[v]);
        const int32_t tex = quadrant(texture.view(), x, y, v);
        // Without texture the edge factor is applied twice, so i = 204 darkens like 163. Dividing
        // once at the end truncates once, and the ink values are the most each channel can reach
        // before grading.
        const int64_t j = tex < 0 ? i : tex;
        for (int k = 0; k < 3; ++k) {
            const int64_t t = int64_t{i} * colour[k] * j * kInk[k] / (255 * 255 * 255);
            out[kRed + k] = graded(static_cast<int32_t>(t), c.contrast, c.brightness);
        }
    });
}

int32_t plain_comic(const ImageView* s, const ImageView* d, Controls c, const ImageView* o, int32_t fade)
{
    const PixelBuffer paper = scaled(o, s->width, s->height);
    const PixelBuffer grey = gray_plane(s);
    uint8_t l1[256], l2[256];
    const float fl = static_cast<float>(c.lines);
    // Stretches the levels so that 255 stays 255 and 2.55 * lines falls to 0; at 60, everything up
    // to 153 turns black. Lines of 100 would divide by zero.
    table(l1, [&](int i) {
        return static_cast<int32_t>(static_cast<float>(i) * 100.0f / (100.0f - fl) + fl * 255.0f / (fl - 100.0f));
    });
    // Brightness below 50 squeezes the tones towards black, from 50 up towards white: 40 gives dd
    // = -25 and a range of 0 to 230, 99 gives dd = 125 and a range of 125 to 255.
    const int32_t dd = (c.brightness - 50) * 128 / 50;
    const float scale = c.brightness < 50 ? static_cast<float>(255 + dd) / 255.0f : static_cast<float>(255 - dd) / 255.0f;
    const float offset = c.brightness < 50 ? 0.0f : static_cast<float>(dd);
    table(l2, [&](int i) {
        // Before scaling, the tones are 4, 52, 100, 148, 196 and 244; 27 falls to 4 and 28 rises
        // to 52.
        return static_cast<int32_t>((std::floor((i - 4) / 48.0f + 0.5f) * 48.0f + 4.0f) * scale + offset);
    });
    return per_pixel(s, d, fade, [&](int32_t x, int32_t y, const uint8_t* in, int32_t v, uint8_t* out) {
        int32_t gx, gy;
        sobel_clamped(grey.view(), x, y, gx, gy);
        const int32_t m = static_cast<int32_t>(std::sqrt(static_cast<float>(gx * gx + gy * gy)) / 5.66f) & 0xFF;
        const int32_t u = l1[255 - m];
        const std::array<int32_t, 3> colour = recoloured(in, v, l2[v]);
        const uint8_t* p = paper->row(y) + 4 * x;
        for (int k = 0; k < 3; ++k) {
            // Three factors of at most 255 over 255 * 255 cannot exceed a byte, so no clamp is
            // needed. Contrast has no part in this look.
            out[kRed + k] = static_cast<uint8_t>(u * p[kRed + k] * colour[k] / 65025);
        }
    });
}

// Unlike the other looks, this one keeps the luma, smooths the chroma and steps each rebuilt
// colour channel. The paper argument is unnamed because nothing reads it.
int32_t plain_watercolour(const ImageView* s, const ImageView* d, Controls c, const ImageView*, int32_t fade)
{
    const int32_t w = s->width, h = s->height;
    const size_t n = static_cast<size_t>(w) * h;
    std::vector<uint8_t> Y(n), Cr(n), Cb(n);
    ycrcb_planes(s, Y.data(), Cr.data(), Cb.data());
    const ImageView grey{Y.data(), h, w, w};
    uint8_t lut[256];
    table(lut, [](int i) { return static_cast<int32_t>(std::ceil(i / 32.0f) * 32.0f); });
    for (int32_t y = 0; y < h; ++y) {
        // Averages five neighbours along the row only, the centre counting three times. Past the
        // ends the border pixel repeats, so at x = 0 it has weight 5 of 7, and a one-pixel row
        // keeps its value.
        auto smooth = [&](const std::vector<uint8_t>& plane, int32_t x) {
            auto at = [&](int32_t k) { return static_cast<int32_t>(plane[static_cast<size_t>(y) * w + std::clamp(x + k, 0, w - 1)]); };
            return (3 * at(0) + at(-1) + at(1) + at(-2) + at(2)) / 7 - 128;
        };
        for (int32_t x = 0; x < w; ++x) {
            const int32_t q = 255 - edge(grey, x, y, c.lines);
            const std::array<int32_t, 3> colour = rebuilt(smooth(Cr, x), smooth(Cb, x), Y[static_cast<size_t>(y) * w + x]);
            uint8_t* out = d->row(y) + 4 * x;
            out[kAlpha] = 255;
            for (int k = 0; k < 3; ++k) {
                out[kRed + k] = graded(lut[colour[k]] * q / 255, c.contrast, c.brightness);
            }
        }
    }
    return fade_tail(s, d, fade);
}

using Plain = int32_t (*)(const ImageView*, const ImageView*, Controls, const ImageView*, int32_t);
using Fast = std::function<int32_t(const ImageView*, const ImageView*, Controls, const ImageView*, int32_t)>;

// Pairs a reference loop with the engine call it must match. The lambdas give the engine functions
// one signature, dropping the contrast for the comic and the paper for water colour.
struct Look {
    const char* name;
    int32_t low, high;  // the range the look clamps its controls to
    Plain plain;
    Fast fast;
};

TEST(PaperLookForms, EveryLookGivesThePerPixelLoopsBytes)
{
    const Look looks[] = {
        {"pastel", 0, 100, plain_pastel,
         [](auto s, auto d, Controls c, auto o, int32_t f) {
             return apply_effect_pastelperfect(s, d, c.lines, c.brightness, c.contrast, o, f, nullptr);
         }},
        {"gouache", 1, 99, plain_gouache,
         [](auto s, auto d, Controls c, auto o, int32_t f) {
             return apply_effect_bleaching(s, d, c.lines, c.brightness, c.contrast, o, f, nullptr);
         }},
        {"comic", 1, 99, plain_comic,
         [](auto s, auto d, Controls c, auto o, int32_t f) {
             return apply_effect_comicboom(s, d, c.lines, c.brightness, o, f, nullptr);
         }},
        {"water colour", 1, 99, plain_watercolour,
         [](auto s, auto d, Controls c, auto, int32_t f) {
             return apply_effect_acquarello(s, d, c.lines, c.brightness, c.contrast, f, nullptr);
         }},
    };
    struct Size {
        int32_t width, height, paper_width, paper_height;
    };
    // One pixel, rows narrower than a vector, papers of the picture's size
    // and larger and smaller ones.
    const Size sizes[] = {{1, 1, 1, 1}, {2, 3, 5, 4}, {37, 11, 37, 11}, {70, 33, 20, 50}, {129, 40, 129, 40}};
    const Controls controls[] = {{20, 55, 50}, {99, 1, 99}, {1, 99, 10}, {60, 40, 80}};
    uint32_t seed = 3;
    for (const Look& look : looks) {
        for (const Size& size : sizes) {
            for (const Controls& raw : controls) {
                // The plain loops do not limit their controls, so both sides get values already in
                // range. The settings listed all lie within 1 to 99 and pass unchanged.
                const Controls c{std::clamp(raw.lines, look.low, look.high),
                                 std::clamp(raw.brightness, look.low, look.high),
                                 std::clamp(raw.contrast, look.low, look.high)};
                // The seed moves by two a case, so every third case fades; with four settings in
                // turn, each setting meets a fade within twelve cases.
                const int32_t fade = seed % 3 == 0 ? 37 : 0;
                TestImage source(size.width, size.height, 4, ++seed), paper(size.paper_width, size.paper_height, 4, ++seed);
                TestImage fast(size.width, size.height, 4), plain(size.width, size.height, 4);
                ImageView s = source.view(), o = paper.view(), f = fast.view(), p = plain.view();
                const int32_t fast_code = look.fast(&s, &f, c, &o, fade);
                EXPECT_EQ(fast_code, look.plain(&s, &p, c, &o, fade));
                ASSERT_EQ(fast.bytes, plain.bytes) << look.name << " " << size.width << "x" << size.height << " lines "
                                                   << c.lines << " paper " << size.paper_width;
            }
        }
    }
}

}  // namespace
}  // namespace Filterwerk
