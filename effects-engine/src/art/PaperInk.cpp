#include "effects-engine/src/art/PaperInk.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/primitives/Compositing.h"
#include "effects-engine/primitives/ImageChecks.h"
#include "effects-engine/primitives/LookupTables.h"
#include "effects-engine/primitives/PixelBuffer.h"
#include "effects-engine/src/statics/CallerOrderFrame.h"
#include "effects-engine/src/art/LineArt.h"
#include "effects-engine/src/looks/LookSupport.h"
#include "effects-engine/src/statics/SourceRows.h"
#include "effects-engine/src/colour/LumaRows.h"
#include "effects-engine/src/art/PaperRow.h"
#include "effects-engine/src/blur/PlaneMedian.h"
#include "effects-engine/src/warp/Resampler.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "effects-engine/src/statics/StaticFrame.h"

namespace Filterwerk {

namespace {

// The grey plane of a picture in the caller's order.
PixelBuffer caller_gray_plane(const ImageView* image)
{
    PixelBuffer plane(image->width, image->height, 1);
    if (!plane.empty()) {
        for (int32_t y = 0; y < image->height; ++y) {
            caller_luma_row(image->row(y), plane->row(y), image->width);
        }
    }
    return plane;
}

// The grey plane of an overlay scaled to the picture. Only the grey is
// kept, so each scaled row is greyed while it is in the cache instead of
// filling a scaled picture of four bytes a pixel first. The
// overlay's bytes lie in the order given.
int32_t overlay_grey(const ImageView* overlay, const ImageView* picture, PixelBuffer& grey,
                     PixelOrder order = PixelOrder::engine)
{
    if (const int32_t code = check_image(overlay); code != OK) {
        return code;
    }
    if (overlay->width == picture->width && overlay->height == picture->height) {
        grey = order == PixelOrder::engine ? gray_plane(overlay) : caller_gray_plane(overlay);
        return grey.empty() ? ERR_NO_MEMORY : OK;
    }
    const int32_t w = picture->width, h = picture->height;
    grey = PixelBuffer(w, h, 1);
    if (grey.empty()) {
        return ERR_NO_MEMORY;
    }
    std::vector<uint8_t> scaled(4 * static_cast<size_t>(w));
    const ImageView scaled_row{scaled.data(), 1, w, 4 * w};
    return resize_image_through_row(overlay, w, h, scaled.data(), [&](int32_t y) {
        if (order == PixelOrder::engine) {
            const ImageView grey_row = row_view(grey.get(), y);
            gray_plane(&scaled_row, &grey_row);
        } else {
            caller_luma_row(scaled.data(), grey->row(y), w);
        }
        return true;
    });
}

// Chroma of a pixel around its luma, and the colour rebuilt from another luma.
struct Chroma {
    int32_t cr, cb;

    static Chroma of(int32_t red, int32_t blue, int32_t luma)
    {
        return {(((red - luma) * 11682 + 2105344) >> 14) - 128, (((blue - luma) * 9241 + 2105344) >> 14) - 128};
    }
    std::array<int32_t, 3> colour(int32_t k) const
    {
        return {clamp_byte(k + ((cr * 22987 + 8192) >> 14)), clamp_byte(k + ((8192 - 5636 * cb - 11698 * cr) >> 14)),
                clamp_byte(k + ((cb * 29049 + 8192) >> 14))};
    }
};

int32_t soft_edge(int32_t e) { return 255 - e * (382 - e) / 255; }

uint8_t contrast_brightness(int32_t t, int32_t contrast, int32_t brightness)
{
    return clamp_byte(brightness * (contrast * (t - 128) / 50 + 128) / 50);
}

template <class F>
void build_lut(uint8_t* lut, F f)
{
    for (int i = 0; i < 256; ++i) {
        lut[i] = clamp_byte(f(i));
    }
}

// The grey planes of the overlay (the texture) and of the source.
int32_t textured_planes(const ImageView* source, const ImageView* overlay, PixelBuffer& texture, PixelBuffer& grey)
{
    if (const int32_t code = overlay_grey(overlay, source, texture); code != OK) {
        return code;
    }
    grey = gray_plane(source);
    return grey.empty() ? ERR_NO_MEMORY : OK;
}

void clamp_controls(int32_t& lines, int32_t& brightness, int32_t& contrast, int32_t low, int32_t high)
{
    lines = std::clamp(lines, low, high);
    brightness = std::clamp(brightness, low, high);
    contrast = std::clamp(contrast, low, high);
}


// A grey row with one replicated pixel at each end: padded[x + 1] is row[x],
// so the neighbours of x (clamped at the edges) are padded[x] and padded[x + 2].
void pad_row(const uint8_t* row, int32_t w, uint8_t* padded)
{
    std::memcpy(padded + 1, row, static_cast<size_t>(w));
    padded[0] = row[0];
    padded[w + 1] = row[w - 1];
}

// out[x] = row[(offset + x) / 2] for every x below w: each texel twice, the
// first once when offset is odd.
void spread_half(const uint8_t* row, int32_t offset, int32_t w, uint8_t* out)
{
    int32_t x = 0;
    if (offset % 2 != 0 && w > 0) {
        out[0] = row[offset / 2];
        x = 1;
    }
    const uint8_t* from = row + (offset + x) / 2;
    int32_t i = 0;
    for (; x + 1 < w; x += 2, ++i) {
        out[x] = from[i];
        out[x + 1] = from[i];
    }
    if (x < w) {
        out[x] = from[i];
    }
}

// The planes a textured look reads for one row: the grey rows above, at and
// below it padded as pad_row does, and the four quadrants' texels under each
// pixel, darkest first.
struct TexturedRow {
    const uint8_t* up;
    const uint8_t* mid;
    const uint8_t* down;
    const uint8_t* quadrants[4];
};

// Every row of the grey plane through per_row(y, planes), rows checked for
// the interrupt; false when interrupted. A texture row serves two picture
// rows, so each is spread once.
template <class PerRow>
bool textured_rows(const ImageView& grey, const ImageView& texture, InterruptFlag interrupt, PerRow per_row)
{
    const int32_t w = grey.width, h = grey.height;
    std::array<std::vector<uint8_t>, 3> neighbours;
    for (auto& row : neighbours) {
        row.resize(static_cast<size_t>(w) + 2);
    }
    std::array<std::vector<uint8_t>, 4> quadrants;
    for (auto& row : quadrants) {
        row.resize(static_cast<size_t>(w));
    }
    int32_t spread_rows[2] = {-1, -1};
    for (int32_t y = 0; y < h; ++y) {
        if (is_interrupted(interrupt)) {
            return false;
        }
        const int32_t rows[3] = {std::max(y - 1, 0), y, std::min(y + 1, h - 1)};
        for (int k = 0; k < 3; ++k) {
            pad_row(grey.row(rows[k]), w, neighbours[k].data());
        }
        const int32_t lower = (y + texture.height) / 2, upper = y / 2;
        if (lower != spread_rows[0]) {
            spread_half(texture.row(lower), texture.width, w, quadrants[0].data());
            spread_half(texture.row(lower), 0, w, quadrants[1].data());
            spread_rows[0] = lower;
        }
        if (upper != spread_rows[1]) {
            spread_half(texture.row(upper), texture.width, w, quadrants[2].data());
            spread_half(texture.row(upper), 0, w, quadrants[3].data());
            spread_rows[1] = upper;
        }
        per_row(y, TexturedRow{neighbours[0].data(), neighbours[1].data(), neighbours[2].data(),
                               {quadrants[0].data(), quadrants[1].data(), quadrants[2].data(), quadrants[3].data()}});
    }
    return true;
}

// One row of the sketch look: the soft edge of the Sobel sum, darkened below
// the lightest tones by the quadrant texture, through contrast and
// brightness into grey.
FILTERWERK_FORM_BODY void sketch_row_body(const uint8_t* __restrict up, const uint8_t* __restrict mid,
                                          const uint8_t* __restrict down, const uint8_t* __restrict darkest,
                                          const uint8_t* __restrict dark, const uint8_t* __restrict middle,
                                          const uint8_t* __restrict light, PaperControls controls, int32_t w,
                                          uint8_t* __restrict out)
{
    const int32_t lines = controls.lines, brightness = controls.brightness, contrast = controls.contrast;
    for (int32_t x = 0; x < w; ++x) {
        const int32_t v = mid[x + 1];
        const int32_t edge = lines * sobel_sum(up, mid, down, x) * 2 / 100;
        int32_t s = soft_edge(edge >= 255 ? 255 : edge);
        const int32_t texel = chosen_texel(darkest, dark, middle, light, v, x);
        s = v <= 178 ? texel * s / 255 : s;
        const uint32_t grey = clamp_byte(brightness * (contrast * (s - 128) / 50 + 128) / 50);
        const uint32_t word = 0xFFu << (8 * kAlpha) | grey << (8 * kRed) | grey << (8 * kGreen) | grey << (8 * kBlue);
        std::memcpy(out + 4 * x, &word, 4);
    }
}

FILTERWERK_FORMS_ENTRY
void sketch_row(const uint8_t* __restrict up, const uint8_t* __restrict mid, const uint8_t* __restrict down,
                const uint8_t* __restrict darkest, const uint8_t* __restrict dark, const uint8_t* __restrict middle,
                const uint8_t* __restrict light, PaperControls controls, int32_t w, uint8_t* __restrict out)
{
    FILTERWERK_IN_AVX2_FORMS(sketch_row_body(up, mid, down, darkest, dark, middle, light, controls, w, out));
}

// One stencil row: the green of the source weakened by the falloff, taken
// from white, through the tone table. green points at the first pixel's
// green byte.
FILTERWERK_FORM_BODY void stencil_row_body(const uint8_t* __restrict green, const float* __restrict falloff,
                                           const uint8_t* __restrict lut, int32_t w, uint8_t* __restrict out)
{
    for (int32_t x = 0; x < w; ++x) {
        const float v = std::trunc(255.0f - falloff[x] * static_cast<float>(green[4 * x]));
        out[x] = static_cast<uint8_t>(v <= 0.0f ? 0.0f : (v >= 255.0f ? 255.0f : v));
    }
    for (int32_t x = 0; x < w; ++x) {
        out[x] = lut[out[x]];
    }
}

FILTERWERK_FORMS_ENTRY
void stencil_row(const uint8_t* __restrict green, const float* __restrict falloff, const uint8_t* __restrict lut,
                 int32_t w, uint8_t* __restrict out)
{
    FILTERWERK_IN_AVX2_FORMS(stencil_row_body(green, falloff, lut, w, out));
}

// The ink of the stencil per byte of a pixel, in the pixels' order: the
// darkening weight of each colour byte and the bits that make the alpha
// byte opaque.
struct PixelInk {
    std::array<uint16_t, 4> weight;
    std::array<uint8_t, 4> opaque;
};

PixelInk pixel_ink(int32_t color, PixelOrder order)
{
    const std::array<uint8_t, 3> c = unpack_color(color);  // blue, green, red
    PixelInk ink{};
    // Engine order puts red, green and blue at kRed .. kBlue; the caller's
    // reverses the four bytes.
    const auto at = [order](int engine_index) { return order == PixelOrder::engine ? engine_index : 3 - engine_index; };
    ink.weight[static_cast<size_t>(at(kRed))] = static_cast<uint16_t>(255 - c[2]);
    ink.weight[static_cast<size_t>(at(kGreen))] = static_cast<uint16_t>(255 - c[1]);
    ink.weight[static_cast<size_t>(at(kBlue))] = static_cast<uint16_t>(255 - c[0]);
    ink.opaque[static_cast<size_t>(at(kAlpha))] = 255;
    return ink;
}

// One row of the stencil's ink laid on the paper. The ink of a channel is
// at most 255 x 255, where p / 255 is (p + 1 + (p >> 8)) >> 8 exactly, in
// sixteen bits; the alpha byte (weight 0) is made opaque.
FILTERWERK_FORM_BODY void inked_row_body(const uint8_t* __restrict paper, const uint8_t* __restrict stencil,
                                         PixelInk ink, int32_t w, uint8_t* __restrict out)
{
    for (int32_t x = 0; x < w; ++x) {
        for (int k = 0; k < 4; ++k) {
            const auto p = static_cast<uint16_t>(ink.weight[static_cast<size_t>(k)] * stencil[x]);
            const auto darkening = static_cast<uint16_t>((p + 1 + (p >> 8)) >> 8);
            const int32_t v = paper[4 * x + k] - darkening;
            out[4 * x + k] = static_cast<uint8_t>((v < 0 ? 0 : v) | ink.opaque[static_cast<size_t>(k)]);
        }
    }
}

FILTERWERK_FORMS_ENTRY
void inked_row(const uint8_t* __restrict paper, const uint8_t* __restrict stencil, PixelInk ink, int32_t w,
               uint8_t* __restrict out)
{
    FILTERWERK_IN_AVX2_FORMS(inked_row_body(paper, stencil, ink, w, out));
}

// Every row of the grey plane through per_row(y, up, mid, down), the rows
// above, at and below padded as pad_row does, rows checked for the
// interrupt; false when interrupted.
template <class PerRow>
bool grey_neighbour_rows(const ImageView& grey, InterruptFlag interrupt, PerRow per_row)
{
    const int32_t w = grey.width, h = grey.height;
    std::array<std::vector<uint8_t>, 3> rows;
    for (auto& row : rows) {
        row.resize(static_cast<size_t>(w) + 2);
    }
    for (int32_t y = 0; y < h; ++y) {
        if (is_interrupted(interrupt)) {
            return false;
        }
        const int32_t at[3] = {std::max(y - 1, 0), y, std::min(y + 1, h - 1)};
        for (int k = 0; k < 3; ++k) {
            pad_row(grey.row(at[k]), w, rows[static_cast<size_t>(k)].data());
        }
        per_row(y, rows[0].data(), rows[1].data(), rows[2].data());
    }
    return true;
}

// The Sobel gradients at pixel x of padded rows, as sobel_clamped gives them.
[[gnu::always_inline]] inline void sobel_at(const uint8_t* up, const uint8_t* mid, const uint8_t* down, int32_t x,
                                            int32_t& gx, int32_t& gy)
{
    const int32_t ul = up[x], uc = up[x + 1], ur = up[x + 2];
    const int32_t ml = mid[x], mr = mid[x + 2];
    const int32_t dl = down[x], dc = down[x + 1], dr = down[x + 2];
    gx = ul + 2 * (ml - mr) + dl - ur - dr;
    gy = 2 * (uc - dc) + ul + ur - dl - dr;
}

[[gnu::always_inline]] inline int32_t row_edge(const uint8_t* up, const uint8_t* mid, const uint8_t* down, int32_t x,
                                               int32_t lines)
{
    const int32_t e = lines * sobel_sum(up, mid, down, x) / 50;
    return e >= 255 ? 255 : e;
}

// The pixels of one row of the pastel look, with the bytes of a pixel at
// the places Order gives them (the caller's reverse the engine's).
template <PixelOrder Order>
[[gnu::always_inline]] inline void pastel_pixels(const uint8_t* __restrict in, const TexturedRow& r,
                                                 const uint8_t* __restrict toned, PaperControls controls, int32_t w,
                                                 uint8_t* __restrict out)
{
    static constexpr auto at = [](int engine_index) { return Order == PixelOrder::engine ? engine_index : 3 - engine_index; };
    static constexpr int32_t kInk[3] = {8050, 5600, 3500};
    const uint8_t *__restrict up = r.up, *__restrict mid = r.mid, *__restrict down = r.down;
    for (int32_t x = 0; x < w; ++x) {
        const int32_t v = mid[x + 1];
        int32_t s = soft_edge(row_edge(up, mid, down, x, controls.lines));
        const int32_t texel = chosen_texel(r.quadrants[0], r.quadrants[1], r.quadrants[2], r.quadrants[3], v, x);
        s = v <= 178 ? texel * s / 255 : s;
        const std::array<int32_t, 3> colour =
            Chroma::of(in[4 * x + at(kRed)], in[4 * x + at(kBlue)], v).colour(toned[x]);
        out[4 * x + at(kAlpha)] = 255;
        for (int c = 0; c < 3; ++c) {
            const int32_t t = (colour[c] * kInk[c] / 255 + s * 65) / 100;
            out[4 * x + at(kRed + c)] = contrast_brightness(t, controls.contrast, controls.brightness);
        }
    }
}

// One row of the pastel look in the engine's byte order, and in the caller's.
FILTERWERK_FORM_BODY void pastel_row_body(const uint8_t* __restrict in, const TexturedRow& r,
                                          const uint8_t* __restrict toned, PaperControls controls, int32_t w,
                                          uint8_t* __restrict out)
{
    pastel_pixels<PixelOrder::engine>(in, r, toned, controls, w, out);
}

FILTERWERK_FORMS_ENTRY
void pastel_row(const uint8_t* __restrict in, const TexturedRow& r, const uint8_t* __restrict toned,
                PaperControls controls, int32_t w, uint8_t* __restrict out)
{
    FILTERWERK_IN_AVX2_FORMS(pastel_row_body(in, r, toned, controls, w, out));
}

FILTERWERK_FORM_BODY void pastel_row_caller_body(const uint8_t* __restrict in, const TexturedRow& r,
                                                 const uint8_t* __restrict toned, PaperControls controls, int32_t w,
                                                 uint8_t* __restrict out)
{
    pastel_pixels<PixelOrder::caller>(in, r, toned, controls, w, out);
}

FILTERWERK_FORMS_ENTRY
void pastel_row_caller(const uint8_t* __restrict in, const TexturedRow& r, const uint8_t* __restrict toned,
                       PaperControls controls, int32_t w, uint8_t* __restrict out)
{
    FILTERWERK_IN_AVX2_FORMS(pastel_row_caller_body(in, r, toned, controls, w, out));
}

// One row of the gouache look. Every factor lies in 0 .. 255 and the ink's
// below 113, so the product fits 32 bits unsigned.
FILTERWERK_FORM_BODY void gouache_row_body(const uint8_t* __restrict in, const TexturedRow& r,
                                           const uint8_t* __restrict toned, PaperControls controls, int32_t w,
                                           uint8_t* __restrict out)
{
    static constexpr uint32_t kInk[3] = {112, 66, 20};
    const uint8_t *__restrict up = r.up, *__restrict mid = r.mid, *__restrict down = r.down;
    for (int32_t x = 0; x < w; ++x) {
        const int32_t v = mid[x + 1];
        const int32_t i = 255 - row_edge(up, mid, down, x, controls.lines);
        const std::array<int32_t, 3> colour = Chroma::of(in[4 * x + kRed], in[4 * x + kBlue], v).colour(toned[x]);
        const int32_t texel = chosen_texel(r.quadrants[0], r.quadrants[1], r.quadrants[2], r.quadrants[3], v, x);
        const auto j = static_cast<uint32_t>(v <= 178 ? texel : i);
        out[4 * x + kAlpha] = 255;
        for (int c = 0; c < 3; ++c) {
            const uint32_t t =
                static_cast<uint32_t>(i) * static_cast<uint32_t>(colour[c]) * j * kInk[c] / (255u * 255u * 255u);
            out[4 * x + kRed + c] = contrast_brightness(static_cast<int32_t>(t), controls.contrast, controls.brightness);
        }
    }
}

FILTERWERK_FORMS_ENTRY
void gouache_row(const uint8_t* __restrict in, const TexturedRow& r, const uint8_t* __restrict toned,
                 PaperControls controls, int32_t w, uint8_t* __restrict out)
{
    FILTERWERK_IN_AVX2_FORMS(gouache_row_body(in, r, toned, controls, w, out));
}

// One row of the comic look on its row of paper.
FILTERWERK_FORM_BODY void comic_row_body(const uint8_t* __restrict in, const uint8_t* __restrict up,
                                         const uint8_t* __restrict mid, const uint8_t* __restrict down,
                                         const uint8_t* __restrict paper, const uint8_t* __restrict l1,
                                         const uint8_t* __restrict l2, int32_t w, uint8_t* __restrict lines,
                                         uint8_t* __restrict out)
{
    // The table look-ups in passes of their own, so that the arithmetic
    // around them vectorises.
    for (int32_t x = 0; x < w; ++x) {
        int32_t gx, gy;
        sobel_at(up, mid, down, x, gx, gy);
        lines[x] = static_cast<uint8_t>(255 - (static_cast<int32_t>(std::sqrt(static_cast<float>(gx * gx + gy * gy)) / 5.66f) & 0xFF));
    }
    for (int32_t x = 0; x < w; ++x) {
        lines[x] = l1[lines[x]];
    }
    uint8_t* __restrict toned = lines + w;
    for (int32_t x = 0; x < w; ++x) {
        toned[x] = l2[mid[x + 1]];
    }
    for (int32_t x = 0; x < w; ++x) {
        const int32_t u = lines[x];
        const int32_t v = mid[x + 1];
        const std::array<int32_t, 3> colour = Chroma::of(in[4 * x + kRed], in[4 * x + kBlue], v).colour(toned[x]);
        const uint8_t* p = paper + 4 * x;
        out[4 * x + kAlpha] = 255;
        for (int c = 0; c < 3; ++c) {
            out[4 * x + kRed + c] = static_cast<uint8_t>(u * p[kRed + c] * colour[c] / 65025);
        }
    }
}

FILTERWERK_FORMS_ENTRY
void comic_row(const uint8_t* __restrict in, const uint8_t* __restrict up, const uint8_t* __restrict mid,
               const uint8_t* __restrict down, const uint8_t* __restrict paper, const uint8_t* __restrict l1,
               const uint8_t* __restrict l2, int32_t w, uint8_t* __restrict lines, uint8_t* __restrict out)
{
    FILTERWERK_IN_AVX2_FORMS(comic_row_body(in, up, mid, down, paper, l1, l2, w, lines, out));
}

// ceil(v / 32) x 32 up to 255 for v in 0 .. 255, the water colour's steps
// without a table.
[[gnu::always_inline]] inline int32_t up_to_32(int32_t v)
{
    const int32_t step = (v + 31) >> 5 << 5;
    return step > 255 ? 255 : step;
}

// One row of the water colour: cr and cb padded by two repeated values at
// each end, grey rows as pad_row gives them.
FILTERWERK_FORM_BODY void watercolour_row_body(const uint8_t* __restrict up, const uint8_t* __restrict mid,
                                               const uint8_t* __restrict down, const uint8_t* __restrict cr,
                                               const uint8_t* __restrict cb, PaperControls controls, int32_t w,
                                               uint8_t* __restrict out)
{
    auto smooth = [](const uint8_t* c, int32_t x) {
        return (3 * c[x + 2] + c[x + 1] + c[x + 3] + c[x] + c[x + 4]) / 7 - 128;
    };
    for (int32_t x = 0; x < w; ++x) {
        const int32_t q = 255 - row_edge(up, mid, down, x, controls.lines);
        const std::array<int32_t, 3> c = Chroma{smooth(cr, x), smooth(cb, x)}.colour(mid[x + 1]);
        out[4 * x + kAlpha] = 255;
        for (int i = 0; i < 3; ++i) {
            out[4 * x + kRed + i] = contrast_brightness(up_to_32(c[i]) * q / 255, controls.contrast, controls.brightness);
        }
    }
}

FILTERWERK_FORMS_ENTRY
void watercolour_row(const uint8_t* __restrict up, const uint8_t* __restrict mid, const uint8_t* __restrict down,
                     const uint8_t* __restrict cr, const uint8_t* __restrict cb, PaperControls controls, int32_t w,
                     uint8_t* __restrict out)
{
    FILTERWERK_IN_AVX2_FORMS(watercolour_row_body(up, mid, down, cr, cb, controls, w, out));
}

// The textured looks whose tone is a table of the grey: the tones of a row
// are read into a row of their own, then row_fn(source row, planes, tones,
// controls, width, destination row); false when interrupted.
template <class RowFn>
bool toned_textured_rows(const ImageView* source, const ImageView* destination, const ImageView& grey,
                         const ImageView& texture, const uint8_t* lut, PaperControls controls,
                         InterruptFlag interrupt, RowFn row_fn)
{
    const int32_t w = source->width;
    std::vector<uint8_t> toned(static_cast<size_t>(w));
    return textured_rows(grey, texture, interrupt, [&](int32_t y, const TexturedRow& r) {
        for (int32_t x = 0; x < w; ++x) {
            toned[static_cast<size_t>(x)] = lut[r.mid[x + 1]];
        }
        row_fn(source->row(y), r, toned.data(), controls, w, destination->row(y));
    });
}
}  // namespace

int32_t apply_effect_acquarello(const ImageView* source, const ImageView* destination, int32_t lines,
                                int32_t brightness, int32_t contrast, int32_t fade, InterruptFlag interrupt)
{
    if (const CoreOpening s = open_core(source, destination, fade); s.done) {
        return s.code;
    }
    clamp_controls(lines, brightness, contrast, 1, 99);
    const int32_t w = source->width, h = source->height;
    const size_t n = static_cast<size_t>(w) * h;
    std::vector<uint8_t> Y(n), Cr(n), Cb(n);
    ycrcb_planes(source, Y.data(), Cr.data(), Cb.data());
    if (is_interrupted(interrupt)) {
        return OK;
    }
    const ImageView grey{Y.data(), h, w, w};
    const PaperControls controls{lines, brightness, contrast};
    std::vector<uint8_t> cr(static_cast<size_t>(w) + 4), cb(cr.size());
    auto pad2 = [w](const uint8_t* row, uint8_t* padded) {
        std::memcpy(padded + 2, row, static_cast<size_t>(w));
        padded[0] = padded[1] = row[0];
        padded[w + 2] = padded[w + 3] = row[w - 1];
    };
    const bool finished =
        grey_neighbour_rows(grey, interrupt, [&](int32_t y, const uint8_t* up, const uint8_t* mid, const uint8_t* down) {
            pad2(&Cr[static_cast<size_t>(y) * w], cr.data());
            pad2(&Cb[static_cast<size_t>(y) * w], cb.data());
            watercolour_row(up, mid, down, cr.data(), cb.data(), controls, w, destination->row(y));
        });
    if (!finished) {
        return OK;
    }
    return fade_tail(source, destination, fade);
}

int32_t apply_effect_bleaching(const ImageView* source, const ImageView* destination, int32_t lines,
                               int32_t brightness, int32_t contrast, const ImageView* overlay, int32_t fade,
                               InterruptFlag interrupt)
{
    if (const CoreOpening s = open_core(source, destination, fade); s.done) {
        return s.code;
    }
    clamp_controls(lines, brightness, contrast, 1, 99);
    PixelBuffer texture, grey;
    if (const int32_t code = textured_planes(source, overlay, texture, grey); code != OK) {
        return code;
    }
    uint8_t lut[256];
    build_lut(lut, [](int i) { return static_cast<int32_t>(std::ceil(i / 64.0f - 0.5f) * 64.0f); });
    const bool finished = toned_textured_rows(source, destination, grey.view(), texture.view(), lut,
                                              PaperControls{lines, brightness, contrast}, interrupt, gouache_row);
    return finished ? fade_tail(source, destination, fade) : OK;
}

int32_t apply_effect_comicboom(const ImageView* source, const ImageView* destination, int32_t lines,
                               int32_t brightness, const ImageView* overlay, int32_t fade, InterruptFlag interrupt)
{
    if (const CoreOpening s = open_core(source, destination, fade); s.done) {
        return s.code;
    }
    lines = std::clamp(lines, 1, 99);
    brightness = std::clamp(brightness, 1, 99);
    if (const int32_t code = check_image(overlay); code != OK) {
        return code;
    }
    const PixelBuffer grey = gray_plane(source);
    if (grey.empty()) {
        return ERR_NO_MEMORY;
    }
    uint8_t l1[256], l2[256];
    const float fl = static_cast<float>(lines);
    build_lut(l1, [&](int i) {
        return static_cast<int32_t>(static_cast<float>(i) * 100.0f / (100.0f - fl) + fl * 255.0f / (fl - 100.0f));
    });
    const int32_t d = (brightness - 50) * 128 / 50;
    const float scale = brightness < 50 ? static_cast<float>(255 + d) / 255.0f : static_cast<float>(255 - d) / 255.0f;
    const float offset = brightness < 50 ? 0.0f : static_cast<float>(d);
    build_lut(l2, [&](int i) {
        const float posterised = std::floor((i - 4) / 48.0f + 0.5f) * 48.0f + 4.0f;
        return static_cast<int32_t>(posterised * scale + offset);
    });
    const int32_t w = source->width, h = source->height;
    std::vector<uint8_t> scratch(2 * static_cast<size_t>(w));
    bool finished = true;
    auto ink_rows = [&](auto paper_row) {
        finished = grey_neighbour_rows(grey.view(), interrupt,
                                       [&](int32_t y, const uint8_t* up, const uint8_t* mid, const uint8_t* down) {
            comic_row(source->row(y), up, mid, down, paper_row(y), l1, l2, w, scratch.data(), destination->row(y));
        });
    };
    if (overlay->width == w && overlay->height == h) {
        ink_rows([&](int32_t y) { return overlay->row(y); });
    } else {
        // The paper scaled to the picture a row at a time: each scaled row is
        // inked at once, so the grey rows follow the resampler's.
        std::vector<uint8_t> paper(4 * static_cast<size_t>(w));
        std::array<std::vector<uint8_t>, 3> rows;
        for (auto& row : rows) {
            row.resize(static_cast<size_t>(w) + 2);
        }
        const ImageView g = grey.view();
        const int32_t code = resize_image_through_row(overlay, w, h, paper.data(), [&](int32_t y) {
            if (is_interrupted(interrupt)) {
                finished = false;
                return false;
            }
            const int32_t at[3] = {std::max(y - 1, 0), y, std::min(y + 1, h - 1)};
            for (int k = 0; k < 3; ++k) {
                pad_row(g.row(at[k]), w, rows[static_cast<size_t>(k)].data());
            }
            comic_row(source->row(y), rows[0].data(), rows[1].data(), rows[2].data(), paper.data(), l1, l2, w,
                      scratch.data(), destination->row(y));
            return true;
        });
        if (code != OK) {
            return code;
        }
    }
    return finished ? fade_tail(source, destination, fade) : OK;
}

int32_t apply_effect_grannyspaper(const ImageView* source, const ImageView* destination, int32_t lines,
                                  int32_t brightness, int32_t contrast, const ImageView* overlay1,
                                  const ImageView* overlay2, int32_t fade, InterruptFlag interrupt, PixelOrder order)
{
    if (const CoreOpening s = open_core(source, destination, fade); s.done) {
        return s.code;
    }
    // The rows written so far, from the first.
    int32_t reached = 0;
    auto stopped = [&](int32_t code) {
        if (order == PixelOrder::caller && source->data != destination->data) {
            keep_source_rows(source, destination, reached, destination->height);
        }
        return code;
    };
    clamp_controls(lines, brightness, contrast, 0, 100);
    PixelBuffer texture, paper;
    if (const int32_t code = overlay_grey(overlay1, source, texture); code != OK) {
        return stopped(code);
    }
    if (const int32_t code = overlay_grey(overlay2, source, paper); code != OK) {
        return stopped(code);
    }
    const PixelBuffer grey = order == PixelOrder::engine ? gray_plane(source) : caller_gray_plane(source);
    if (grey.empty()) {
        return stopped(ERR_NO_MEMORY);
    }
    const int32_t w = source->width, h = source->height;
    const float W = static_cast<float>(w), H = static_cast<float>(h);
    const PaperControls controls{lines, brightness, contrast};
    // The squared horizontal distance from the centre, per column, as the
    // vignette takes it.
    std::vector<float> column_distance(static_cast<size_t>(w));
    for (int32_t x = 0; x < w; ++x) {
        const float fx = static_cast<float>(x) / W - 0.5f;
        column_distance[static_cast<size_t>(x)] = fx * fx;
    }
    const bool finished = textured_rows(grey.view(), texture.view(), interrupt, [&](int32_t y, const TexturedRow& r) {
        const float fy = static_cast<float>(y) / H - 0.5f;
        const PaperRowInput in{r.up, r.mid, r.down, {r.quadrants[0], r.quadrants[1], r.quadrants[2], r.quadrants[3]},
                               paper->row(y), column_distance.data(), fy * fy};
        uint8_t* const out = destination->row(y);
        paper_row(in, controls, paper_steps_avx2(in, controls, w, out, order), w, out, order);
        reached = y + 1;
    });
    return finished ? fade_tail(source, destination, fade) : stopped(OK);
}

int32_t apply_effect_pastelperfect(const ImageView* source, const ImageView* destination, int32_t lines,
                                   int32_t brightness, int32_t contrast, const ImageView* overlay, int32_t fade,
                                   InterruptFlag interrupt, PixelOrder order)
{
    if (const CoreOpening s = open_core(source, destination, fade); s.done) {
        return s.code;
    }
    const int32_t w = source->width, h = source->height;
    // The rows written so far, from the first: the rest keep the source's
    // where the look stops, as its frame does not copy the source first.
    int32_t reached = 0;
    auto stopped = [&](int32_t code) {
        keep_source_rows(source, destination, reached, h);
        return code;
    };
    clamp_controls(lines, brightness, contrast, 0, 100);
    PixelBuffer texture;
    if (const int32_t code = overlay_grey(overlay, source, texture, order); code != OK) {
        return stopped(code);
    }
    const PixelBuffer grey = order == PixelOrder::engine ? gray_plane(source) : caller_gray_plane(source);
    if (grey.empty()) {
        return stopped(ERR_NO_MEMORY);
    }
    uint8_t lut[256];
    build_lut(lut, [](int i) { return static_cast<int32_t>(std::ceil(i / 48.0f - 0.5f) * 48.0f); });
    const PaperControls controls{lines, brightness, contrast};
    const auto row_fn = order == PixelOrder::engine ? pastel_row : pastel_row_caller;
    // Each row is faded into the source's while it is in the cache.
    const bool fading = fade > 0 && fade < 100;
    const uint8_t weight = fading ? fade_weight(fade) : 0;
    std::vector<uint8_t> toned(static_cast<size_t>(w));
    const bool finished = textured_rows(grey.view(), texture.view(), interrupt, [&](int32_t y, const TexturedRow& r) {
        for (int32_t x = 0; x < w; ++x) {
            toned[static_cast<size_t>(x)] = lut[r.mid[x + 1]];
        }
        row_fn(source->row(y), r, toned.data(), controls, w, destination->row(y));
        if (fading) {
            const ImageView out = row_view(destination, y), in = row_view(source, y);
            fade_mix(&out, weight, &in, &out);
        }
        reached = y + 1;
    });
    return finished ? OK : stopped(OK);
}

int32_t apply_effect_sketchup(const ImageView* source, const ImageView* destination, int32_t lines,
                              int32_t brightness, int32_t contrast, const ImageView* overlay, int32_t fade,
                              InterruptFlag interrupt)
{
    if (const CoreOpening s = open_core(source, destination, fade); s.done) {
        return s.code;
    }
    clamp_controls(lines, brightness, contrast, 1, 99);
    PixelBuffer texture, grey;
    if (const int32_t code = textured_planes(source, overlay, texture, grey); code != OK) {
        return code;
    }
    const int32_t w = source->width;
    const PaperControls controls{lines, brightness, contrast};
    const bool finished = textured_rows(grey.view(), texture.view(), interrupt, [&](int32_t y, const TexturedRow& r) {
        sketch_row(r.up, r.mid, r.down, r.quadrants[0], r.quadrants[1], r.quadrants[2], r.quadrants[3], controls, w,
                   destination->row(y));
    });
    return finished ? fade_tail(source, destination, fade) : OK;
}

int32_t apply_effect_stenciler(const ImageView* source, const ImageView* destination, float fade_borders,
                               int32_t median_width, int32_t intensity_shift, float gamma, int32_t color,
                               const ImageView* overlay, int32_t fade, InterruptFlag interrupt, PixelOrder order)
{
    if (const CoreOpening s = open_core(source, destination, fade); s.done) {
        return s.code;
    }
    const int32_t w = source->width, h = source->height;
    // Until the ink is laid every row of the destination keeps the source's,
    // as its frame does not copy the source first.
    auto stopped = [&](int32_t code) {
        keep_source_rows(source, destination, 0, h);
        return code;
    };
    PixelBuffer stencil(w, h, 1);
    if (stencil.empty()) {
        return stopped(ERR_NO_MEMORY);
    }
    const float spread = static_cast<float>(std::max(w, h)) * (std::isfinite(fade_borders) ? fade_borders : 0.0f);
    const float D = 2.0f * spread * spread;
    const int32_t cx = w / 2, cy = h / 2;
    const int32_t n = std::clamp(intensity_shift, 0, 256);
    gamma = std::isfinite(gamma) ? std::clamp(gamma, 0.0f, 100.0f) : 1.0f;
    uint8_t lut[256];
    const float scale = std::pow(static_cast<float>(256 - n), 1.0f - gamma);
    for (int v = 0; v < 256; ++v) {
        // A large gamma can make the product infinity times 0: NaN gives 0.
        const float t = std::trunc(std::pow(static_cast<float>(v - n), gamma) * scale);
        lut[v] = v < n || !(t > 0.0f) ? 0 : static_cast<uint8_t>(std::min(t, 255.0f));
    }
    const int32_t green = order == PixelOrder::engine ? kGreen : 3 - kGreen;
    // The falloff depends on the distance from the centre alone, so the rows
    // cy - a and cy + a share one row of it, itself the same on both sides of
    // cx: one exponential for every four pixels.
    const int32_t reach = std::max(cx, w - 1 - cx);
    std::vector<float> side(static_cast<size_t>(reach) + 1), falloff(static_cast<size_t>(w));
    for (int32_t a = 0; a <= std::max(cy, h - 1 - cy); ++a) {
        const float dy = static_cast<float>(a);
        for (int32_t d = 0; d <= reach; ++d) {
            const float dx = static_cast<float>(d);
            const float d2 = dx * dx + dy * dy;
            // Without a border width the stencil is full everywhere but the centre.
            side[static_cast<size_t>(d)] = D > 0.0f ? std::exp(-d2 / D) : (d2 == 0.0f ? 1.0f : 0.0f);
        }
        for (int32_t x = 0; x < w; ++x) {
            falloff[static_cast<size_t>(x)] = side[static_cast<size_t>(std::abs(x - cx))];
        }
        for (const int32_t y : {cy - a, a > 0 ? cy + a : -1}) {
            if (y < 0 || y >= h) {
                continue;
            }
            if (is_interrupted(interrupt)) {
                return stopped(OK);
            }
            stencil_row(source->row(y) + green, falloff.data(), lut, w, stencil->row(y));
        }
    }
    const int64_t median_spread = int64_t{std::clamp(median_width, 0, 100)} * std::min(w, h);
    if (median_spread >= 2000) {
        const int32_t window = static_cast<int32_t>(median_spread / 2000) * 2 + 1;
        if (!plane_median(stencil.view(), window)) {
            median_filter(stencil.get(), stencil.get(), 1, window);
        }
    }
    if (const int32_t code = check_image(overlay); code != OK) {
        return stopped(code);
    }
    const PixelInk ink = pixel_ink(color, order);
    // Each inked row is faded into the source's while it is in the cache.
    const bool fading = fade > 0 && fade < 100;
    const uint8_t weight = fading ? fade_weight(fade) : 0;
    auto ink_row = [&](const uint8_t* paper, int32_t y) {
        inked_row(paper, stencil->row(y), ink, w, destination->row(y));
        if (fading) {
            const ImageView out = row_view(destination, y), in = row_view(source, y);
            fade_mix(&out, weight, &in, &out);
        }
    };
    if (overlay->width == w && overlay->height == h) {
        for (int32_t y = 0; y < h; ++y) {
            ink_row(overlay->row(y), y);
        }
        return OK;
    }
    // The paper scaled to the picture one row at a time, each row inked
    // while it is in the cache.
    std::vector<uint8_t> paper(4 * static_cast<size_t>(w));
    const int32_t code = resize_image_through_row(overlay, w, h, paper.data(), [&](int32_t y) {
        ink_row(paper.data(), y);
        return true;
    });
    return code != OK ? stopped(code) : OK;
}

namespace {

// Overlay images in the order of their parameters, then the core.
// Whether the call's destination array is its source array or lies apart
// from it.
bool apart_or_same(const StaticCall& call)
{
    const FrameArray source{call.at<const uint8_t*>(StaticCall::kSrc), call.at<uint32_t>(StaticCall::kSrcLength), 0, 0};
    const FrameArray destination{call.at<uint8_t*>(StaticCall::kDst), call.at<uint32_t>(StaticCall::kDstLength), 0, 0};
    return source.data == destination.data || !source.overlaps(destination);
}

template <class Core>
int32_t run_with_overlays(StaticCall& call, std::vector<int32_t> overlays, Core core)
{
    FrameSpec spec;
    spec.overlays = std::move(overlays);
    return run_frame(call, spec, core);
}

}  // namespace

int32_t run_effect_acquarello(StaticCall& call)
{
    return run_effect(call, [&](FrameImages& im) {
        return apply_effect_acquarello(im.src(), im.dst(), call.param<int32_t>(0), call.param<int32_t>(1),
                                       call.param<int32_t>(2), call.param<int32_t>(3), im.interrupt);
    });
}

int32_t run_effect_bleaching(StaticCall& call)
{
    return run_with_overlays(call, {3}, [&](FrameImages& im) {
        return apply_effect_bleaching(im.src(), im.dst(), call.param<int32_t>(0), call.param<int32_t>(1),
                                      call.param<int32_t>(2), im.overlay(0), call.param<int32_t>(7), im.interrupt);
    });
}

int32_t run_effect_comicboom(StaticCall& call)
{
    return run_with_overlays(call, {2}, [&](FrameImages& im) {
        return apply_effect_comicboom(im.src(), im.dst(), call.param<int32_t>(0), call.param<int32_t>(1),
                                      im.overlay(0), call.param<int32_t>(6), im.interrupt);
    });
}

// Old paper reads the source only for its grey plane, made before any row
// of the destination is written: without a fade (which mixes the source
// back in) it works on the caller's arrays in their own order, with no
// picture of the source's own and no turn of the destination. Where the
// arrays overlap other than exactly, the rows a stopped call did not reach
// could no longer take the source's: those calls take the usual frame.
int32_t run_effect_grannyspaper(StaticCall& call)
{
    FrameSpec spec;
    spec.overlays = {3, 7};
    spec.caller_order = std::clamp(call.param<int32_t>(11), 0, 100) == 0 && apart_or_same(call);
    return run_frame(call, spec, [&](FrameImages& im) {
        return apply_effect_grannyspaper(im.src(), im.dst(), call.param<int32_t>(0), call.param<int32_t>(1),
                                         call.param<int32_t>(2), im.overlay(0), im.overlay(1),
                                         call.param<int32_t>(11), im.interrupt,
                                         spec.caller_order ? PixelOrder::caller : PixelOrder::engine);
    });
}

int32_t run_effect_pastelperfect(StaticCall& call)
{
    // The look writes every row, or keeps the source in those it did not
    // reach, and takes either byte order (its grey planes, the chroma it
    // reads and the bytes it writes; the resampler and the fade treat every
    // byte alike).
    return run_in_either_order(
        call,
        [&](const ImageView* source, const ImageView* destination, const ImageView* overlay, InterruptFlag interrupt,
            PixelOrder order) {
            return apply_effect_pastelperfect(source, destination, call.param<int32_t>(0), call.param<int32_t>(1),
                                              call.param<int32_t>(2), overlay, call.param<int32_t>(7), interrupt,
                                              order);
        },
        3);
}

int32_t run_effect_sketchup(StaticCall& call)
{
    return run_with_overlays(call, {3}, [&](FrameImages& im) {
        return apply_effect_sketchup(im.src(), im.dst(), call.param<int32_t>(0), call.param<int32_t>(1),
                                     call.param<int32_t>(2), im.overlay(0), call.param<int32_t>(7), im.interrupt);
    });
}

int32_t run_effect_stenciler(StaticCall& call)
{
    // The look writes every row, or keeps the source in those it did not
    // reach, and its passes take either byte order (the green byte, the ink's
    // bytes; the resampler and the fade treat every byte alike).
    return run_in_either_order(
        call,
        [&](const ImageView* source, const ImageView* destination, const ImageView* overlay, InterruptFlag interrupt,
            PixelOrder order) {
            return apply_effect_stenciler(source, destination, call.param<float>(0), call.param<int32_t>(1),
                                          call.param<int32_t>(2), call.param<float>(3), call.param<int32_t>(4),
                                          overlay, call.param<int32_t>(9), interrupt, order);
        },
        5);
}

}  // namespace Filterwerk
