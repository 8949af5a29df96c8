#include "effects-engine/src/art/LineArt.h"

#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/ChannelOps.h"
#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/primitives/Compositing.h"
#include "effects-engine/primitives/ImageChecks.h"
#include "effects-engine/primitives/LookupTables.h"
#include "effects-engine/primitives/PixelBuffer.h"
#include "effects-engine/src/blur/Blurs.h"
#include "effects-engine/src/looks/LookSupport.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "effects-engine/primitives/CallFrame.h"
#include "effects-engine/src/statics/SourceRowsFrame.h"
#include "effects-engine/src/statics/StaticFrame.h"

namespace Filterwerk {

namespace {

// An odd box window from a width in 1/500 of the shorter side.
int32_t dog_window(int32_t width_param, const ImageView* image)
{
    const int64_t w = int64_t{std::clamp(width_param, 0, 100000)} * std::min(image->width, image->height) / 500;
    const int32_t odd = static_cast<int32_t>(std::min<int64_t>(w, INT32_MAX - 1)) | 1;
    return fit_window(odd, image);
}

// The difference of the two blurs (windows w1, w2) of a grey plane, before
// it is stretched and levelled: bright where there is no edge, dark along
// edges.
int32_t blur_difference(const ImageView* grey, int32_t w1, int32_t w2, PixelBuffer& d, InterruptFlag interrupt)
{
    const int32_t w = grey->width, h = grey->height;
    PixelBuffer b1(w, h, 1), b2(w, h, 1);
    if (b1.empty() || b2.empty()) {
        return ERR_NO_MEMORY;
    }
    if (const int32_t code = box_blur_plane(grey, b1.get(), 0, 0, w1, w1, nullptr, 0, 1, interrupt); code != OK) {
        return code;
    }
    if (const int32_t code = box_blur_plane(grey, b2.get(), 0, 0, w2, w2, nullptr, 0, 1, interrupt); code != OK) {
        return code;
    }
    // The difference goes over the first blur, each byte read before it is
    // written.
    for (int32_t y = 0; y < h; ++y) {
        uint8_t* p1 = b1->row(y);
        const uint8_t* p2 = b2->row(y);
        for (int32_t x = 0; x < w; ++x) {
            p1[x] = clamp_byte(p2[x] - p1[x] + 255);
        }
    }
    d = std::move(b1);
    return OK;
}

// The line plane's stretch from [lo, hi] to [0, 255], then its levels, as
// one table.
void line_levels_table(uint8_t lo, uint8_t hi, int32_t lower, int32_t upper, uint8_t* table)
{
    uint8_t stretch[256], levels[256];
    stretch_table8(lo, hi, stretch);
    levels_lut(lower, upper, levels);
    for (int v = 0; v < 256; ++v) {
        table[v] = levels[stretch[v]];
    }
}

// The difference of two blurs of the grey plane, stretched over the range
// of the whole plane and levelled.
int32_t difference_of_blurs(const ImageView* source, int32_t dog1, int32_t dog2, int32_t lower, int32_t upper,
                            PixelBuffer& grey, PixelBuffer& d, InterruptFlag interrupt)
{
    grey = gray_plane(source);
    if (grey.empty()) {
        return ERR_NO_MEMORY;
    }
    if (const int32_t code =
            blur_difference(grey.get(), dog_window(dog1, source), dog_window(dog2, source), d, interrupt);
        code != OK) {
        return code;
    }
    uint8_t lo, hi, table[256];
    plane_range8(d.get(), lo, hi);
    line_levels_table(lo, hi, lower, upper, table);
    return apply_lut8(d.get(), d.get(), table);
}

}  // namespace

int32_t solid_picture(const ImageView* like, PixelBuffer& out, int32_t packed)
{
    out = PixelBuffer(like->width, like->height, 4);
    if (out.empty()) {
        return ERR_NO_MEMORY;
    }
    const std::array<uint8_t, 3> c = unpack_color(packed);  // blue, green, red
    const uint8_t bytes[4] = {255, c[2], c[1], c[0]};
    uint32_t colour;
    std::memcpy(&colour, bytes, 4);
    return mask_or_and(&colour, like, out.get(), 0xF);
}

namespace {

// The two-colour picture from a tone plane: color2 where the plane is
// bright, color1 where it is dark; the plane itself as grey when the colours
// are black and white.
int32_t two_colours(const ImageView* source, const ImageView* destination, const ImageView* tone, int32_t color1,
                    int32_t color2)
{
    if (color1 == 0 && color2 == 0xFFFFFF) {
        return merge_planes_argb(255, tone, tone, tone, destination);
    }
    PixelBuffer a, b;
    if (const int32_t code = solid_picture(source, a, color2); code != OK) {
        return code;
    }
    if (const int32_t code = solid_picture(source, b, color1); code != OK) {
        return code;
    }
    if (const int32_t code = merge_plane_masked(tone, a.get(), a.get(), 8); code != OK) {
        return code;
    }
    return alpha_over(a.get(), b.get(), destination);
}

// Each pixel of the two-colour picture depends on its tone alone, so the
// picture is drawn once on a strip of the 256 tones and read as a table of
// pixel words.
int32_t two_colour_table(int32_t color1, int32_t color2, std::array<uint32_t, 256>& table)
{
    PixelBuffer strip(256, 1, 4), tones(256, 1, 1);
    if (strip.empty() || tones.empty()) {
        return ERR_NO_MEMORY;
    }
    for (int32_t t = 0; t < 256; ++t) {
        tones->row(0)[t] = static_cast<uint8_t>(t);
    }
    if (const int32_t code = two_colours(strip.get(), strip.get(), tones.get(), color1, color2); code != OK) {
        return code;
    }
    std::memcpy(table.data(), strip->row(0), sizeof(table));
    return OK;
}

}  // namespace

void sobel_clamped(const ImageView& g, int32_t x, int32_t y, int32_t& gx, int32_t& gy)
{
    const uint8_t* up = g.row(std::max(y - 1, 0));
    const uint8_t* mid = g.row(y);
    const uint8_t* down = g.row(std::min(y + 1, g.height - 1));
    const int32_t l = std::max(x - 1, 0), r = std::min(x + 1, g.width - 1);
    gx = up[l] + 2 * (mid[l] - mid[r]) + down[l] - up[r] - down[r];
    gy = 2 * (up[x] - down[x]) + up[l] + up[r] - down[l] - down[r];
}

namespace {

// What each row of the cartoon look takes from the whole picture besides
// the source rows around it: the blurs' and the median's windows, sized by
// the picture, and the line plane's table, stretched over the range of the
// whole plane.
struct CartoonPlan {
    int32_t w1 = 1, w2 = 1;
    int32_t median = 0;  // 0: no median
    int32_t halo = 0;    // source rows each side of an output row that it reads
    uint8_t line_table[256] = {};
};

CartoonPlan cartoon_plan(const ImageView* picture, const CartoonSettings& settings, LineRange range)
{
    CartoonPlan plan;
    plan.w1 = dog_window(settings.dog1_width, picture);
    plan.w2 = dog_window(settings.dog2_width, picture);
    const int64_t spread =
        int64_t{std::clamp(settings.median_width, 0, 100)} * std::min(picture->width, picture->height);
    plan.median = spread > 1999 ? static_cast<int32_t>(spread / 2000) * 2 + 1 : 0;
    plan.halo = std::max({plan.w1 / 2, plan.w2 / 2, plan.median / 2});
    line_levels_table(range.lo, range.hi, settings.lower_intensity, settings.upper_intensity, plan.line_table);
    return plan;
}

// The source rows top .. bottom - 1 that output rows first .. end - 1 read:
// halo rows each side, and at least a window of `least` rows, which the
// blurs need to run, within the picture's height.
std::pair<int32_t, int32_t> rows_around(int32_t first, int32_t end, int32_t height, int32_t halo, int32_t least)
{
    int32_t top = std::max(0, first - halo), bottom = std::min(height, end + halo);
    if (bottom - top < least) {
        bottom = std::min(height, top + least);
        top = std::max(0, bottom - least);
    }
    return {top, bottom};
}

// The unlevelled line plane of engine-order rows.
int32_t line_plane(const ImageView* rows, int32_t w1, int32_t w2, PixelBuffer& d, InterruptFlag interrupt)
{
    const PixelBuffer grey = gray_plane(rows);
    if (grey.empty()) {
        return ERR_NO_MEMORY;
    }
    return blur_difference(grey.get(), w1, w2, d, interrupt);
}

// Output rows offset .. offset + out->height - 1 of region (engine-order
// source rows holding every row those read) into out, in engine order. d:
// the region's unlevelled line plane where the caller has it, else empty.
int32_t cartoon_from_region(const ImageView* region, int32_t offset, const ImageView* out, const CartoonPlan& plan,
                            int32_t fade, PixelBuffer d, InterruptFlag interrupt)
{
    if (d.empty()) {
        if (const int32_t code = line_plane(region, plan.w1, plan.w2, d, interrupt); code != OK) {
            return code;
        }
    }
    const int32_t w = region->width;
    PixelBuffer rgb(w, region->height, 3);
    if (rgb.empty()) {
        return ERR_NO_MEMORY;
    }
    pack_rgb24(region, rgb.get());
    // The colour's median of the output rows alone, from the region's rows;
    // in place where those are all the region's rows.
    PixelBuffer smooth;
    int32_t colour_row = offset;
    const bool apart = plan.median > 0 && out->height < region->height;
    if (apart) {
        smooth = PixelBuffer(w, out->height, 3);
        if (smooth.empty()) {
            return ERR_NO_MEMORY;
        }
        median_filter_rows(rgb.get(), smooth.get(), 3, plan.median, offset);
        colour_row = 0;
    } else if (plan.median > 0) {
        median_filter(rgb.get(), rgb.get(), 3, plan.median);
    }
    const PixelBuffer& colours = apart ? smooth : rgb;
    if (is_interrupted(interrupt)) {
        return OK;
    }
    const ImageView lines{d->row(offset), out->height, w, d->stride_bytes};
    if (const int32_t code = apply_lut8(&lines, &lines, plan.line_table); code != OK) {
        return code;
    }
    for (int32_t y = 0; y < out->height; ++y) {
        const uint8_t* c = colours->row(colour_row + y);
        const uint8_t* line = d->row(offset + y);
        const uint8_t* in = region->row(offset + y);
        uint8_t* o = out->row(y);
        for (int32_t x = 0; x < w; ++x) {
            o[4 * x + kAlpha] = in[4 * x + kAlpha];
            for (int k = 0; k < 3; ++k) {
                o[4 * x + kRed + k] = static_cast<uint8_t>(c[3 * x + k] * line[x] / 255);
            }
        }
    }
    const ImageView in_rows{region->row(offset), out->height, w, region->stride_bytes};
    return fade_tail(&in_rows, out, fade);
}

}  // namespace

int32_t cartoon_line_range(const ImageView* source, int32_t first, int32_t end, int32_t dog1_width,
                           int32_t dog2_width, LineRange& range, InterruptFlag interrupt, PixelOrder order)
{
    if (first < 0 || end > source->height || first >= end) {
        return ERR_SIZE_MISMATCH;
    }
    const int32_t w1 = dog_window(dog1_width, source), w2 = dog_window(dog2_width, source);
    const auto [top, bottom] = rows_around(first, end, source->height, std::max(w1, w2) / 2, std::max(w1, w2));
    PixelBuffer copy, d;
    const ImageView region = engine_order_rows(source, top, bottom, order, copy);
    if (region.data == nullptr) {
        return ERR_NO_MEMORY;
    }
    if (const int32_t code = line_plane(&region, w1, w2, d, interrupt); code != OK) {
        return code;
    }
    const ImageView lines{d->row(first - top), end - first, d->width, d->stride_bytes};
    plane_range8(&lines, range.lo, range.hi);
    return OK;
}

int32_t cartoonizer_rows(const ImageView* source, const OutputRows& rows, const CartoonSettings& settings,
                         LineRange range, InterruptFlag interrupt, PixelOrder order)
{
    if (source->width != rows.image->width || rows.first < 0 || rows.end() > source->height) {
        return ERR_SIZE_MISMATCH;
    }
    const int32_t first = rows.first, end = rows.end(), h = source->height;
    // The source's rows, in its own order, which is the destination's.
    const auto keep_source = [&] {
        for (int32_t y = first; y < end; ++y) {
            std::memcpy(rows.row(y), source->row(y), 4 * static_cast<size_t>(source->width));
        }
        return OK;
    };
    if (std::clamp(settings.fade, 0, 100) == 100) {
        return keep_source();
    }
    const CartoonPlan plan = cartoon_plan(source, settings, range);
    const auto [top, bottom] = rows_around(first, end, h, plan.halo, std::max(plan.w1, plan.w2));
    PixelBuffer copy, out;
    const ImageView region = engine_order_rows(source, top, bottom, order, copy);
    if (region.data == nullptr) {
        return ERR_NO_MEMORY;
    }
    // An interrupted cartoon writes nothing: the rows keep the source's
    // (SourceRows.h), not the bytes the destination or the buffer held.
    if (order == PixelOrder::engine) {
        const int32_t code = cartoon_from_region(&region, first - top, rows.image, plan, settings.fade, {}, interrupt);
        return code == OK && is_interrupted(interrupt) ? keep_source() : code;
    }
    out = PixelBuffer(source->width, end - first, 4);
    if (out.empty()) {
        return ERR_NO_MEMORY;
    }
    if (const int32_t code = cartoon_from_region(&region, first - top, out.get(), plan, settings.fade, {}, interrupt);
        code != OK) {
        return code;
    }
    if (is_interrupted(interrupt)) {
        return keep_source();
    }
    reverse_pixel_bytes(out.view(), *rows.image);
    return OK;
}

int32_t apply_effect_cartoonizer(const ImageView* source, const ImageView* destination, int32_t dog1_width,
                                 int32_t dog2_width, int32_t lower_intensity, int32_t upper_intensity,
                                 int32_t median_width, int32_t fade, InterruptFlag interrupt)
{
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    if (fade_is_full(source, destination, std::clamp(fade, 0, 100))) {
        return OK;
    }
    // The range of the whole line plane, then the rows of all of it from
    // that plane.
    const CartoonSettings settings{dog1_width, dog2_width, lower_intensity, upper_intensity, median_width, fade};
    PixelBuffer d;
    const int32_t w1 = dog_window(dog1_width, source), w2 = dog_window(dog2_width, source);
    if (const int32_t code = line_plane(source, w1, w2, d, interrupt); code != OK) {
        return code;
    }
    LineRange range;
    plane_range8(d.get(), range.lo, range.hi);
    return cartoon_from_region(source, 0, destination, cartoon_plan(source, settings, range), fade, std::move(d),
                               interrupt);
}

int32_t apply_effect_sketcher(const ImageView* source, const ImageView* destination, int32_t dog1_width,
                              int32_t dog2_width, int32_t lower_intensity, int32_t upper_intensity, int32_t color1,
                              int32_t color2, int32_t mode, int32_t fade, InterruptFlag interrupt)
{
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    if (fade_is_full(source, destination, std::clamp(fade, 0, 100))) {
        return OK;
    }
    PixelBuffer grey, d;
    if (const int32_t code =
            difference_of_blurs(source, dog1_width, dog2_width, lower_intensity, upper_intensity, grey, d, interrupt);
        code != OK) {
        return code;
    }
    if (is_interrupted(interrupt)) {
        return OK;
    }
    std::array<uint32_t, 256> colours;
    if (const int32_t code = two_colour_table(color1, color2, colours); code != OK) {
        return code;
    }
    const int32_t w = source->width, h = source->height;
    if (mode == 1) {
        for (int32_t y = 0; y < h; ++y) {
            const uint8_t* line = d->row(y);
            uint8_t* out = destination->row(y);
            for (int32_t x = 0; x < w; ++x) {
                std::memcpy(out + 4 * x, &colours[line[x]], 4);
            }
        }
        return fade_tail(source, destination, fade);
    }
    // Shading in steps of 24 from 4, with the lines laid over it.
    uint8_t steps[256];
    for (int j = 0; j < 256; ++j) {
        steps[j] = clamp_byte(static_cast<int32_t>(std::floor((j - 4) / 24.0f + 0.5f) * 24.0f + 4.0f));
    }
    std::array<uint32_t, 256> shades;
    for (int j = 0; j < 256; ++j) {
        shades[j] = colours[steps[j]];
    }
    static_assert(kAlpha == 0 && kRed == 1 && kGreen == 2 && kBlue == 3, "a pixel word is alpha, red, green, blue");
    for (int32_t y = 0; y < h; ++y) {
        const uint8_t* shade = grey->row(y);
        const uint8_t* line = d->row(y);
        uint8_t* out = destination->row(y);
        int32_t x = 0;
        // clamp(c + line - 255) is c less 255 - line, saturated at 0: four
        // pixels at a time, the line's complement spread over the colour
        // bytes of each word and none over its alpha.
        const __m128i colour_bytes = _mm_set1_epi32(static_cast<int32_t>(0xFFFFFF00u));
        for (; x + 4 <= w; x += 4) {
            int32_t lines;
            std::memcpy(&lines, line + x, 4);
            __m128i spread = _mm_cvtsi32_si128(lines);
            spread = _mm_unpacklo_epi8(spread, spread);
            spread = _mm_unpacklo_epi16(spread, spread);
            const __m128i words = _mm_set_epi32(
                static_cast<int32_t>(shades[shade[x + 3]]), static_cast<int32_t>(shades[shade[x + 2]]),
                static_cast<int32_t>(shades[shade[x + 1]]), static_cast<int32_t>(shades[shade[x]]));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * x),
                             _mm_subs_epu8(words, _mm_andnot_si128(spread, colour_bytes)));
        }
        for (; x < w; ++x) {
            std::memcpy(out + 4 * x, &shades[shade[x]], 4);
            for (int c = kRed; c <= kBlue; ++c) {
                out[4 * x + c] = clamp_byte(out[4 * x + c] + line[x] - 255);
            }
        }
    }
    return fade_tail(source, destination, fade);
}

int32_t apply_effect_contours(const ImageView* source, const ImageView* destination, int32_t lines,
                              int32_t brightness, int32_t contrast, int32_t fade, InterruptFlag interrupt)
{
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    if (fade_is_full(source, destination, std::clamp(fade, 0, 100))) {
        return OK;
    }
    const PixelBuffer grey = gray_plane(source);
    if (grey.empty()) {
        return ERR_NO_MEMORY;
    }
    lines = std::clamp(lines, 0, 100);
    brightness = std::clamp(brightness, 0, 100);
    contrast = std::clamp(contrast, 1, 100);
    for (int32_t y = 0; y < source->height; ++y) {
        if (is_interrupted(interrupt)) {
            return OK;
        }
        uint8_t* out = destination->row(y);
        for (int32_t x = 0; x < source->width; ++x) {
            int32_t gx, gy;
            sobel_clamped(grey.view(), x, y, gx, gy);
            const int32_t a = clamp_int(lines * (std::abs(gx) + std::abs(gy)) / 500, 0, 255);
            const int32_t b = a < 8 ? 255 - a : 128;
            const int32_t c = contrast * (b - 128) / 50;
            const uint8_t v = clamp_byte(brightness * (c + 128) / 50);
            out[4 * x + kAlpha] = 255;
            out[4 * x + kRed] = out[4 * x + kGreen] = out[4 * x + kBlue] = v;
        }
    }
    return fade_tail(source, destination, fade);
}

namespace {

// One inner row of the neon look, x from 1 to w - 2: the Sobel strength of
// the grey rows around it scales the colour with its contrast raised. Pixels
// go as 32-bit words (alpha in the low byte) so that the loop vectorises;
// integer code only, so the AVX2 clone gives the same bytes as the default.
FILTERWERK_FORM_BODY void neon_row_body(const uint8_t* up, const uint8_t* mid, const uint8_t* down, const uint8_t* in,
                                        uint8_t* out, int32_t w, int32_t lines, int32_t brightness, int32_t contrast)
{
    static_assert(kAlpha == 0 && kRed == 1 && kGreen == 2 && kBlue == 3);
    for (int32_t x = 1; x < w - 1; ++x) {
        const int32_t gx = up[x - 1] + 2 * (mid[x - 1] - mid[x + 1]) + down[x - 1] - up[x + 1] - down[x + 1];
        const int32_t gy = 2 * (up[x] - down[x]) + up[x - 1] + up[x + 1] - down[x - 1] - down[x + 1];
        const int32_t t = clamp_int(lines * (std::abs(gx) + std::abs(gy)) * 2 / 100, 0, 255);
        uint32_t pixel;
        std::memcpy(&pixel, in + 4 * x, 4);
        const int32_t Y = mid[x];
        const auto red = static_cast<int32_t>((pixel >> 8) & 255), blue = static_cast<int32_t>(pixel >> 24);
        const int32_t cr = (((red - Y) * 11682 + 2105344) >> 14) - 128;
        const int32_t cb = (((blue - Y) * 9241 + 2105344) >> 14) - 128;
        const int32_t c0[3] = {Y + ((cr * 22987 + 8192) >> 14), Y + ((8192 - 11698 * cr - 5636 * cb) >> 14),
                               Y + ((cb * 29049 + 8192) >> 14)};
        uint32_t result = 255;
        for (int k = 0; k < 3; ++k) {
            const int32_t kk = contrast * (c0[k] - 128) / 50;
            result |= static_cast<uint32_t>(clamp_byte((kk + 128) * t * brightness / 12750)) << (8 * (k + 1));
        }
        std::memcpy(out + 4 * x, &result, 4);
    }
}

FILTERWERK_FORMS_ENTRY
void neon_row(const uint8_t* up, const uint8_t* mid, const uint8_t* down, const uint8_t* in, uint8_t* out, int32_t w,
              int32_t lines, int32_t brightness, int32_t contrast)
{
    FILTERWERK_IN_AVX2_FORMS(neon_row_body(up, mid, down, in, out, w, lines, brightness, contrast));
}

}  // namespace

int32_t apply_effect_neoncola(const ImageView* source, const ImageView* destination, int32_t lines,
                              int32_t brightness, int32_t contrast, int32_t fade, InterruptFlag interrupt)
{
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    if (fade_is_full(source, destination, std::clamp(fade, 0, 100))) {
        return OK;
    }
    lines = std::clamp(lines, 0, 100);
    brightness = std::clamp(brightness, 0, 100);
    contrast = std::clamp(contrast, 1, 100);
    const PixelBuffer grey = gray_plane(source);
    if (grey.empty()) {
        return ERR_NO_MEMORY;
    }
    const int32_t w = source->width, h = source->height;
    for (int32_t y = 1; y < h - 1; ++y) {
        if (is_interrupted(interrupt)) {
            return OK;
        }
        neon_row(grey->row(y - 1), grey->row(y), grey->row(y + 1), source->row(y), destination->row(y), w, lines,
                 brightness, contrast);
    }
    // A one-pixel black frame.
    const uint8_t black[4] = {255, 0, 0, 0};
    for (int32_t y = 0; y < h; ++y) {
        uint8_t* out = destination->row(y);
        if (y == 0 || y == h - 1) {
            for (int32_t x = 0; x < w; ++x) {
                std::memcpy(out + 4 * x, black, 4);
            }
        } else {
            std::memcpy(out, black, 4);
            std::memcpy(out + 4 * (w - 1), black, 4);
        }
    }
    return fade_tail(source, destination, fade);
}

int32_t run_effect_cartoonizer(StaticCall& call)
{
    return run_effect(call, [&](FrameImages& im) {
        return apply_effect_cartoonizer(im.src(), im.dst(), call.param<int32_t>(0), call.param<int32_t>(1),
                                        call.param<int32_t>(2), call.param<int32_t>(3), call.param<int32_t>(4),
                                        call.param<int32_t>(5), im.interrupt);
    });
}

int32_t run_effect_cartoonizer_levels(StaticCall& call)
{
    return run_source_rows(call, 2, [&](const ImageView* source, const OutputRows& rows, InterruptFlag interrupt,
                                         PixelOrder order) {
        LineRange range;
        if (const int32_t code = cartoon_line_range(source, rows.first, rows.end(), call.param<int32_t>(0),
                                                    call.param<int32_t>(1), range, interrupt, order);
            code != OK) {
            return code;
        }
        const uint8_t pixel[4] = {range.lo, range.hi, 0, 0};
        std::memcpy(rows.row(rows.first), pixel, 4);
        return OK;
    });
}

int32_t run_effect_cartoonizer_rows(StaticCall& call)
{
    return run_source_rows(call, 8, [&](const ImageView* source, const OutputRows& rows, InterruptFlag interrupt,
                                         PixelOrder order) {
        const CartoonSettings settings{call.param<int32_t>(0), call.param<int32_t>(1), call.param<int32_t>(2),
                                       call.param<int32_t>(3), call.param<int32_t>(4), call.param<int32_t>(5)};
        const LineRange range{static_cast<uint8_t>(std::clamp(call.param<int32_t>(6), 0, 255)),
                              static_cast<uint8_t>(std::clamp(call.param<int32_t>(7), 0, 255))};
        return cartoonizer_rows(source, rows, settings, range, interrupt, order);
    });
}

int32_t run_effect_sketcher(StaticCall& call)
{
    return run_effect(call, [&](FrameImages& im) {
        return apply_effect_sketcher(im.src(), im.dst(), call.param<int32_t>(0), call.param<int32_t>(1),
                                     call.param<int32_t>(2), call.param<int32_t>(3), call.param<int32_t>(4),
                                     call.param<int32_t>(5), call.param<int32_t>(6), call.param<int32_t>(7),
                                     im.interrupt);
    });
}

int32_t run_effect_contours(StaticCall& call)
{
    return run_effect(call, [&](FrameImages& im) {
        return apply_effect_contours(im.src(), im.dst(), call.param<int32_t>(0), call.param<int32_t>(1),
                                     call.param<int32_t>(2), call.param<int32_t>(3), im.interrupt);
    });
}

int32_t run_effect_neoncola(StaticCall& call)
{
    return run_effect(call, [&](FrameImages& im) {
        return apply_effect_neoncola(im.src(), im.dst(), call.param<int32_t>(0), call.param<int32_t>(1),
                                     call.param<int32_t>(2), call.param<int32_t>(3), im.interrupt);
    });
}

}  // namespace Filterwerk
