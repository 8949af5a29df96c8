#include "effects-engine/src/looks/ColourEffects.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/ByteLookup.h"
#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/primitives/Compositing.h"
#include "effects-engine/primitives/LookupTables.h"
#include "effects-engine/primitives/StreamingStores.h"
#include "effects-engine/src/statics/CallerOrderFrame.h"
#include "effects-engine/src/colour/ColumnFactorRow.h"
#include "effects-engine/src/tone/FadedLuts.h"
#include "effects-engine/src/looks/GreyRow.h"
#include "effects-engine/src/looks/InvertRow.h"
#include "effects-engine/src/colour/LightnessGreyRow.h"
#include "effects-engine/src/looks/LookSupport.h"
#include "effects-engine/src/lanes/PixelOrder.h"
#include "effects-engine/src/lanes/RowBuild.h"
#include "effects-engine/src/lanes/ScaleCodes.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "effects-engine/src/statics/SourceRows.h"
#include "effects-engine/src/statics/StaticFrame.h"
#include "effects-engine/src/tone/ToneCurves.h"
#include "effects-engine/src/lanes/WideRows.h"

namespace Filterwerk {

namespace {

// Lower and upper fill with K(0) and K(255), the curve stretched over
// [255 - n, n] in between, n = trunc((1 - contrast / 2) x 255).
void contrast_window(float contrast, const Curve& curve, uint8_t* lut)
{
    const int32_t n = static_cast<int32_t>((1.0f - contrast * 0.5f) * 255.0f);
    const int32_t f = 255 - n;
    std::fill(lut, lut + std::max(0, f), curve(0));
    if (n >= f) {
        for (int32_t j = 0; j <= n - f; ++j) {
            const int32_t v = n > f ? static_cast<int32_t>(j * 255.0 / (n - f)) : 0;
            lut[f + j] = curve(v & 0xFF);
        }
    }
    std::fill(lut + std::min(256, n + 1), lut + 256, curve(255));
}

// row_fn(in, out, n) over row y of two images, whose input must lie apart
// from its output: called on the whole row for two different images, in
// chunks copied aside for an image written in place.
template <class RowFn>
void per_row_apart(const ImageView* source, const ImageView* destination, int32_t y, RowFn&& row_fn)
{
    if (source->data != destination->data) {
        row_fn(static_cast<const uint8_t*>(source->row(y)), destination->row(y), destination->width);
    } else {
        by_chunks(source->row(y), destination->row(y), destination->width, row_fn);
    }
}

// The chroma of in with the luma of out (read before it is overwritten), in
// the stated float steps; in and out are different images. Pixels are read
// and written as words, so the loop vectorises on 32-bit lanes (float lanes
// give the bytes of the plain steps: no contraction, the same operations in
// the same order).
FILTERWERK_FORM_BODY void colors_preserved_row_body(const uint8_t* __restrict in, uint8_t* __restrict out, int32_t n)
{
    static_assert(kAlpha == 0 && kRed == 1 && kGreen == 2 && kBlue == 3, "a pixel word is alpha, red, green, blue");
    for (int32_t x = 0; x < n; ++x) {
        uint32_t word, base;
        std::memcpy(&word, in + 4 * x, 4);
        std::memcpy(&base, out + 4 * x, 4);
        const auto r = static_cast<float>(word >> 8 & 0xFFu), g = static_cast<float>(word >> 16 & 0xFFu),
                   b = static_cast<float>(word >> 24);
        const float cb = 0.499f * b - (0.169f * r + 0.331f * g) + 128.0f;
        const float cr = 0.499f * r - 0.418f * g - 0.0813f * b + 128.0f;
        const float luma = 0.299f * static_cast<float>(base >> 8 & 0xFFu) +
                           0.587f * static_cast<float>(base >> 16 & 0xFFu) + 0.114f * static_cast<float>(base >> 24);
        const uint32_t red = clamp_byte(static_cast<int32_t>(luma + 1.402f * cr - 179.456f));
        const uint32_t green = clamp_byte(static_cast<int32_t>(luma - 0.34414f * cb - 0.71414f * cr + 135.45984f));
        const uint32_t blue = clamp_byte(static_cast<int32_t>(luma + 1.772f * cb - 226.816f));
        const uint32_t result = (word & 0xFFu) | red << 8 | green << 16 | blue << 24;
        std::memcpy(out + 4 * x, &result, 4);
    }
}

FILTERWERK_FORMS_ENTRY
void colors_preserved_row(const uint8_t* __restrict in, uint8_t* __restrict out, int32_t n)
{
    FILTERWERK_IN_AVX2_FORMS(colors_preserved_row_body(in, out, n));
}

// Sepia of a pixel as three float sums, truncated and limited to 255; alpha
// kept. Read and written as words, so the loop vectorises on 32-bit lanes
// (float lanes give the bytes of the plain sums). In and out must not
// overlap.
FILTERWERK_FORM_BODY void sepia_row_body(const uint8_t* __restrict in, uint8_t* __restrict out, int32_t n)
{
    for (int32_t x = 0; x < n; ++x) {
        uint32_t word;
        std::memcpy(&word, in + 4 * x, 4);
        const auto fr = static_cast<float>(word >> 8 & 0xFFu), fg = static_cast<float>(word >> 16 & 0xFFu),
                   fb = static_cast<float>(word >> 24);
        const auto red = static_cast<int32_t>(0.393f * fr + 0.769f * fg + 0.189f * fb);
        const auto green = static_cast<int32_t>(0.349f * fr + 0.686f * fg + 0.168f * fb);
        const auto blue = static_cast<int32_t>(0.272f * fr + 0.534f * fg + 0.131f * fb);
        const uint32_t result = (word & 0xFFu) | static_cast<uint32_t>(std::min(red, 255)) << 8 |
                                static_cast<uint32_t>(std::min(green, 255)) << 16 |
                                static_cast<uint32_t>(std::min(blue, 255)) << 24;
        std::memcpy(out + 4 * x, &result, 4);
    }
}

FILTERWERK_FORMS_ENTRY
void sepia_row(const uint8_t* __restrict in, uint8_t* __restrict out, int32_t n)
{
    FILTERWERK_IN_AVX2_FORMS(sepia_row_body(in, out, n));
}

// -(dy^2 + dx^2) / q for the column distances dx = 0 .. n - 1; double lanes
// give the bytes of the plain steps.
FILTERWERK_FORM_BODY void darkening_arguments_body(double dy, double q, double* argument, int32_t n)
{
    for (int32_t d = 0; d < n; ++d) {
        const double dx = d;
        argument[d] = -(dy * dy + dx * dx) / q;
    }
}

FILTERWERK_FORMS_ENTRY
void darkening_arguments(double dy, double q, double* argument, int32_t n)
{
    FILTERWERK_IN_FORMS(darkening_arguments_body(dy, q, argument, n));
}

// lomo's darkening of column distances 0 .. n - 1 in a row dy from the
// centre, exp(-(dy^2 + dx^2) / q), for a spread q > 0. The arguments come
// first in a loop of their own, the exp calls after.
void darkening_factors(double dy, double q, double* factor, int32_t n)
{
    darkening_arguments(dy, q, factor, n);
    for (int32_t d = 0; d < n; ++d) {
        factor[d] = std::exp(factor[d]);
    }
}

}  // namespace

int32_t apply_film(const ImageView* source, const ImageView* destination, float low_level, float high_level,
                   float low_output_level, float high_output_level, float gamma, int32_t desaturate, int32_t fade)
{
    if (fade_is_full(source, destination, fade)) {
        return OK;
    }
    // Identity levels change nothing: the picture keeps the result of the
    // desaturation step.
    const bool identity = gamma == 1.0f && low_level == 0.0f && high_level == 1.0f && low_output_level == 0.0f &&
                          high_output_level == 1.0f;
    if (identity) {
        if (desaturate != 0) {
            set_saturation_hsl(source, destination, 0.0f);
        } else {
            copy_image(source, destination);
        }
        return fade_tail(source, destination, fade);
    }
    int32_t value[256];
    film_levels_table(value, low_level, high_level, low_output_level, high_output_level, gamma);
    const int32_t l = clamp_to_int32(low_output_level * 255.0f);
    const int32_t m = clamp_to_int32(high_output_level * 255.0f);
    uint8_t table[256];
    for (int32_t i = 0, i_end = 256; i < i_end; ++i) {
        const int32_t v = value[i] < l ? l : (value[i] > m ? m : value[i]);
        table[i] = clamp_byte(v);
    }
    uint8_t opaque[256];
    std::fill(opaque, opaque + 256, uint8_t{255});
    if (desaturate == 0) {
        return apply_luts4_faded(source, destination, opaque, table, table, table, fade);
    }
    // Each row desaturated, through the levels and faded while it is in the
    // cache (the fade mixes each pixel with its own source pixel alone).
    int32_t code = OK;
    for_each_row(destination->height, [&](int32_t y) {
        const ImageView in_row = row_view(source, y), out_row = row_view(destination, y);
        if (code == OK) {
            lightness_grey_row(in_row.row(0), out_row.row(0), out_row.width);
            if ((code = apply_luts4(&out_row, &out_row, opaque, table, table, table)) == OK) {
                code = fade_tail(&in_row, &out_row, fade);
            }
        }
    });
    return code;
}

int32_t apply_blackandwhite(const ImageView* source, const ImageView* destination, int32_t mode, int32_t fade,
                            InterruptFlag interrupt, PixelOrder order)
{
    if (fade_is_full(source, destination, fade)) {
        return OK;
    }
    // The grey reads each pixel once and writes it once: for a picture
    // larger than the cache the stores go past it (StreamingStores.h).
    const bool streamed =
        streams(static_cast<size_t>(destination->height) * static_cast<size_t>(destination->width) * 4);
    int32_t finished = 0;
    const bool done = checked_rows(destination->height, interrupt, [&](int32_t y) {
        if (streamed) {
            grey_row_streamed(source->row(y), destination->row(y), destination->width, mode, order);
        } else {
            grey_row(source->row(y), destination->row(y), destination->width, mode, order);
        }
        finished = y + 1;
    });
    if (streamed) {
        stream_fence();
    }
    if (!done) {
        keep_source_rows(source, destination, finished, destination->height);
        return OK;
    }
    return fade_tail(source, destination, fade);
}

int32_t apply_blackandwhite_8(const ImageView* source, const ImageView* destination, const uint8_t* colors,
                              uint32_t colors_length, int32_t fade, InterruptFlag interrupt)
{
    if (fade_is_full(source, destination, fade)) {
        return OK;
    }
    if (colors == nullptr) {
        return ERR_NULL_REFERENCE;
    }
    if (colors_length < 8) {
        return ERR_OUT_OF_BOUNDS;
    }
    int32_t weights[8];
    for (int k = 0; k < 8; ++k) {
        weights[k] = static_cast<int32_t>(colors[k] * 2.55);
    }
    bw_mixer(source, destination, weights, interrupt);
    return is_interrupted(interrupt) ? OK : fade_tail(source, destination, fade);
}

int32_t apply_sepia(const ImageView* source, const ImageView* destination, int32_t fade)
{
    if (fade_is_full(source, destination, fade)) {
        return OK;
    }
    for_each_row(destination->height, [&](int32_t y) {
        per_row_apart(source, destination, y, [](const uint8_t* in, uint8_t* out, int32_t n) { sepia_row(in, out, n); });
    });
    return fade_tail(source, destination, fade);
}

int32_t apply_teethwhiten(const ImageView* source, const ImageView* destination, int32_t fade)
{
    if (fade_is_full(source, destination, fade)) {
        return OK;
    }
    for_each_row(destination->height, [&](int32_t y) {
        const uint8_t* in = source->row(y);
        uint8_t* out = destination->row(y);
        for (int32_t x = 0, x_end = destination->width; x < x_end; ++x) {
            const uint8_t m = std::max({in[4 * x + kRed], in[4 * x + kGreen], in[4 * x + kBlue]});
            out[4 * x + kAlpha] = 255;
            out[4 * x + kRed] = out[4 * x + kGreen] = out[4 * x + kBlue] = m;
        }
    });
    return fade_tail(source, destination, fade);
}

int32_t apply_invert(const ImageView* source, const ImageView* destination, float delta_saturation, float hue,
                     bool invert, InterruptFlag interrupt)
{
    const float h = hue / 360.0f;
    // The new colour takes only the saturation and lightness of the pixel,
    // which come from its largest and smallest channel alone: one table over
    // those two, computed by the same float steps, holds every result (red,
    // green, blue in the bytes of a pixel word above alpha).
    std::vector<uint32_t> table(256 * 256);
    for (int32_t mx = 0; mx < 256; ++mx) {
        for (int32_t mn = 0; mn <= mx; ++mn) {
            const Hsl hsl = rgb_to_hsl(mx, mn, mn);
            const Rgb rgb = hsl_to_rgb(h, clamp_float(hsl.s + delta_saturation, 0.0f, 1.0f), hsl.l);
            table[256 * mx + mn] = uint32_t{clamp_byte(rgb.r)} << 8 | uint32_t{clamp_byte(rgb.g)} << 16 |
                                   uint32_t{clamp_byte(rgb.b)} << 24;
        }
    }
    // 255 - c as an exclusive or, for every byte c.
    const uint32_t flip = invert ? 0xFFFFFF00u : 0u;
    int32_t finished = 0;
    checked_rows(destination->height, interrupt, [&](int32_t y) {
        per_row_apart(source, destination, y,
                      [&](const uint8_t* in, uint8_t* out, int32_t n) { invert_row(in, out, n, flip, table.data()); });
        finished = y + 1;
    });
    keep_source_rows(source, destination, finished, destination->height);
    return OK;
}

int32_t apply_vintage(const ImageView* source, const ImageView* destination, float amount, int32_t mode,
                      int32_t fade, InterruptFlag interrupt)
{
    if (fade_is_full(source, destination, fade)) {
        return OK;
    }
    // The tables stay within 0..255 only for amounts in 0..1.
    const float x = clamp_float(amount, 0.0f, 1.0f);
    struct Line {
        float slope;
        float offset_share;
    };
    Line lines[3];
    switch (mode) {
    case 2: lines[0] = {1 - x / 2, 0.25f}, lines[1] = {1 - x / 2, 0.5f}, lines[2] = {1 - 3 * x / 4, 0.5f}; break;
    case 3: lines[0] = {1 - x / 2, 0.25f}, lines[1] = {1 - 3 * x / 4, 0.5f}, lines[2] = {1 - x / 4, 0.125f}; break;
    case 4: lines[0] = {1 - 3 * x / 4, 0.5f}, lines[1] = {1, 0.0f}, lines[2] = {1 - 3 * x / 4, 0.5f}; break;
    default: lines[0] = {1 - 3 * x / 4, 0.5f}, lines[1] = {1 - x / 8, 0.125f}, lines[2] = {1 - x / 2, 0.25f}; break;
    }
    uint8_t tables[3][256];
    for (int c = 0; c < 3; ++c) {
        const auto offset = static_cast<uint8_t>(255.0f * x * lines[c].offset_share);
        for (int32_t i = 0, i_end = 256; i < i_end; ++i) {
            tables[c][i] = clamp_byte(static_cast<int32_t>(static_cast<float>(i) * lines[c].slope + offset));
        }
    }
    if (is_interrupted(interrupt)) {
        return OK;
    }
    return apply_luts4_faded(source, destination, nullptr, tables[0], tables[1], tables[2], fade);
}

int32_t apply_crossprocessing(const ImageView* source, const ImageView* destination, float contrast, float amount,
                              int32_t mode, int32_t fade, InterruptFlag interrupt)
{
    if (fade_is_full(source, destination, fade)) {
        return OK;
    }
    const float window = clamp_float(contrast, 0.0f, 1.0f);
    const Curve red_green = mode == 2 ? hard_contrast_curve(amount * 0.5f) : hard_contrast_curve(amount);
    const Curve blue = mode == 2 ? hard_contrast_curve(amount) : soft_contrast_curve(amount);
    uint8_t rg_table[256], b_table[256];
    contrast_window(window, red_green, rg_table);
    contrast_window(window, blue, b_table);
    if (is_interrupted(interrupt)) {
        return OK;
    }
    return apply_luts4_faded(source, destination, nullptr, rg_table, rg_table, b_table, fade);
}

namespace {

// apply_lomo on pictures in either byte order (PixelOrder.h).
int32_t lomo(const ImageView* source, const ImageView* destination, float v, float contrast, float amount,
             int32_t mode, int32_t fade, InterruptFlag interrupt, PixelOrder order)
{
    if (fade_is_full(source, destination, fade)) {
        return OK;
    }
    const float window = clamp_float(contrast, 0.0f, 1.0f);
    const int32_t digits[3] = {mode / 100, mode / 10 - (mode / 100) * 10, mode % 10};
    uint8_t tables[3][256];
    for (int c = 0; c < 3; ++c) {
        contrast_window(window, curve_for_mode(digits[c], amount), tables[c]);
    }
    const int32_t w = destination->width, h = destination->height;
    if (is_interrupted(interrupt)) {
        keep_source_rows(source, destination, 0, h);
        return OK;
    }
    const float s = static_cast<float>(2 * std::max(w, h)) * v;
    const double q = 2.0 * double{s} * double{s};
    const int32_t cx = w >> 1, cy = h >> 1;
    // The darkening depends on dx * dx and dy * dy alone: it is worked out
    // once for each distance from the centre column, and rows cy - k and
    // cy + k, which share it, go through the tables, the darkening and the
    // fade together, each while it is in the cache. Columns cx .. w - 1 take
    // distances 0 .. w - 1 - cx, columns 0 .. cx - 1 distances cx .. 1.
    //
    // Each factor is used as its 16-bit code (ScaleCodes.h), which a close
    // estimate settles: exp(-dx^2 / q) exp(-dy^2 / q), from one exp a column
    // and one a row. With exp within an ulp, it lies within
    // (|a| + 4.5) 2^-52 exp(a) <= 4.5 x 2^-52 of exp(a), a the factor's
    // rounded argument (the two rounded quotients differ from the rounded
    // whole by at most |a| 2^-52), far inside kScaleEstimateError. Factors
    // the estimate leaves unsettled are worked out exactly; a row with a
    // factor that no code fits is darkened by its double factors instead.
    //
    // In the caller's order the tables go to the bytes in reverse.
    const int32_t n = std::max(cx, w - 1 - cx) + 1;
    std::vector<double> column_factor(n), estimate(n), factor_at, factor;
    std::vector<uint16_t> code_at(n), code(w);
    std::vector<uint8_t> unsure(n);
    for (int32_t d = 0; d < n; ++d) {
        const double dx = d;
        column_factor[d] = std::exp(-(dx * dx) / q);
    }
    const RowBuild build = best_row_build();
    bool exact_row = false;
    int32_t code_status = OK, pairs_done = 0;
    const auto finish_row = [&](int32_t y) {
        const ImageView in_row = row_view(source, y), out_row = row_view(destination, y);
        const auto* in = static_cast<const uint8_t*>(in_row.row(0));
        uint8_t* const out = out_row.row(0);
        if (!exact_row) {
            // Row y <= cy is followed by its partner 2 cy - y where there is
            // one, the partner by the row below y: each fetches the lines
            // of the next (none after the last).
            const int32_t partner = 2 * cy - y;
            const int32_t next_y = y > cy                       ? partner + 1
                                   : partner != y && partner < h ? partner
                                   : y < cy                      ? y + 1
                                                                 : -1;
            const NextRow next =
                next_y < 0 ? NextRow{} : NextRow{source->row(next_y) - in, destination->row(next_y) - out};
            scale_looked_up_by_codes(in, out, {tables[0], tables[1], tables[2]}, code.data(), w, build, order, next);
        } else {
            by_pieces(w, [&](int32_t start, int32_t width) {
                uint8_t looked_up[4 * kPieceWidth];
                if (order == PixelOrder::engine) {
                    lookup_row4(in + 4 * start, looked_up, width, nullptr, tables[0], tables[1], tables[2]);
                } else {
                    lookup_row4(in + 4 * start, looked_up, width, tables[2], tables[1], tables[0], nullptr);
                }
                scale_by_column(looked_up, out + 4 * start, factor.data() + start, width, order);
            });
        }
        code_status = fade_tail(&in_row, &out_row, fade);
    };
    const bool done = checked_rows(cy + 1, interrupt, [&](int32_t y) {
        if (code_status != OK || y >= h) {
            return;
        }
        const double dy = y - cy;
        exact_row = false;
        if (!(q > 0)) {
            // No spread darkens everything, the centre included: factor 0.
            std::fill(code_at.begin(), code_at.end(), uint16_t{0});
        } else {
            const double row_factor = std::exp(-(dy * dy) / q);
            for (int32_t d = 0; d < n; ++d) {
                estimate[d] = column_factor[d] * row_factor;
            }
            if (!estimated_scale_codes(estimate.data(), code_at.data(), unsure.data(), n, build)) {
                for (int32_t d = 0; d < n && !exact_row; ++d) {
                    if (unsure[d] != 0) {
                        const double dx = d;
                        const int32_t exact = exact_scale_code(std::exp(-(dy * dy + dx * dx) / q));
                        exact_row = exact == kNoScaleCode;
                        code_at[d] = static_cast<uint16_t>(exact);
                    }
                }
            }
        }
        if (exact_row) {
            factor_at.resize(n);
            factor.resize(w);
            darkening_factors(dy, q, factor_at.data(), n);
            std::reverse_copy(factor_at.begin() + 1, factor_at.begin() + cx + 1, factor.begin());
            std::copy_n(factor_at.begin(), w - cx, factor.begin() + cx);
        } else {
            std::reverse_copy(code_at.begin() + 1, code_at.begin() + cx + 1, code.begin());
            std::copy_n(code_at.begin(), w - cx, code.begin() + cx);
        }
        finish_row(y);
        if (const int32_t partner = 2 * cy - y; code_status == OK && partner != y && partner < h) {
            finish_row(partner);
        }
        pairs_done = code_status == OK ? y + 1 : pairs_done;
    });
    // Rows pairs_done .. 2 cy - pairs_done were not reached.
    keep_source_rows(source, destination, pairs_done, std::min(h, 2 * cy - pairs_done + 1));
    return done ? code_status : OK;
}

}  // namespace

int32_t apply_lomo(const ImageView* source, const ImageView* destination, float v, float contrast, float amount,
                   int32_t mode, int32_t fade, InterruptFlag interrupt)
{
    return lomo(source, destination, v, contrast, amount, mode, fade, interrupt, PixelOrder::engine);
}

int32_t apply_colors_preserved(const ImageView* source, const ImageView* destination)
{
    for_each_row(destination->height,
                 [&](int32_t y) { colors_preserved_row(source->row(y), destination->row(y), destination->width); });
    return OK;
}

int32_t apply_fade(const ImageView* source, const ImageView* destination, int32_t fade)
{
    if (fade_is_full(source, destination, fade)) {
        return OK;
    }
    return fade_tail(source, destination, fade);
}

// --- statics ---

int32_t run_effect_Film(StaticCall& call)
{
    const float low = call.param<float>(0), high = call.param<float>(1), low_out = call.param<float>(2),
                high_out = call.param<float>(3), gamma = call.param<float>(4);
    const int32_t desaturate = call.param<int32_t>(5);
    const int32_t fade = fade_param(call, 6);
    return run_effect(call, [&](FrameImages& im) {
        return apply_film(im.src(), im.dst(), low, high, low_out, high_out, gamma, desaturate, fade);
    });
}

int32_t run_effect_blackandwhite(StaticCall& call)
{
    const int32_t mode = call.param<int32_t>(0);
    const int32_t fade = fade_param(call, 1);
    // One pass from the source's pixels alone into every row (or the
    // source's where an interrupt stops it), in either byte order: the
    // frame converts nothing.
    return run_in_either_order(call, [&](const ImageView* source, const ImageView* destination, const ImageView*,
                                         InterruptFlag interrupt, PixelOrder order) {
        return apply_blackandwhite(source, destination, mode, fade, interrupt, order);
    });
}

int32_t run_effect_blackandwhite_8(StaticCall& call)
{
    const uint32_t length = call.param<uint32_t>(0);
    const uint8_t* colors = call.param<const uint8_t*>(1);
    const int32_t fade = fade_param(call, 2);
    return run_effect(call, [&](FrameImages& im) {
        return apply_blackandwhite_8(im.src(), im.dst(), colors, length, fade, im.interrupt);
    });
}

int32_t run_effect_sepia(StaticCall& call)
{
    const int32_t fade = fade_param(call, 0);
    return run_pixel_effect(call, fade, [&](FrameImages& im) { return apply_sepia(im.src(), im.dst(), fade); });
}

int32_t run_effect_teethWhiten(StaticCall& call)
{
    const int32_t fade = fade_param(call, 0);
    return run_pixel_effect(call, fade,
                            [&](FrameImages& im) { return apply_teethwhiten(im.src(), im.dst(), fade); });
}

int32_t run_effect_invert(StaticCall& call)
{
    const float delta = call.param<float>(0), hue = call.param<float>(1);
    const bool invert = call.param<bool>(2);
    return run_pixel_effect(call, 0, [&](FrameImages& im) {
        return apply_invert(im.src(), im.dst(), delta, hue, invert, im.interrupt);
    });
}

int32_t run_effect_vintage(StaticCall& call)
{
    const float amount = call.param<float>(0);
    const int32_t mode = call.param<int32_t>(1);
    const int32_t fade = fade_param(call, 2);
    return run_effect(
        call, [&](FrameImages& im) { return apply_vintage(im.src(), im.dst(), amount, mode, fade, im.interrupt); });
}

int32_t run_effect_crossprocessing(StaticCall& call)
{
    const float contrast = call.param<float>(0), amount = call.param<float>(1);
    const int32_t mode = call.param<int32_t>(2);
    const int32_t fade = fade_param(call, 3);
    return run_effect(call, [&](FrameImages& im) {
        return apply_crossprocessing(im.src(), im.dst(), contrast, amount, mode, fade, im.interrupt);
    });
}

int32_t run_effect_lomo(StaticCall& call)
{
    const float v = call.param<float>(0), contrast = call.param<float>(1), amount = call.param<float>(2);
    const int32_t mode = call.param<int32_t>(3);
    const int32_t fade = fade_param(call, 4);
    // The look writes every row, or keeps the source in those it did not
    // reach (SourceRows.h), and works in either byte order.
    return run_in_either_order(call, [&](const ImageView* source, const ImageView* destination, const ImageView*,
                                         InterruptFlag interrupt, PixelOrder order) {
        return lomo(source, destination, v, contrast, amount, mode, fade, interrupt, order);
    });
}

int32_t run_effect_colors_preserved(StaticCall& call)
{
    FrameSpec spec;
    spec.start = DestinationStart::CallerContents;
    spec.destination_sized_as_source = true;
    return run_frame(call, spec, [](FrameImages& im) { return apply_colors_preserved(im.src(), im.dst()); });
}

int32_t run_fade_Effects(StaticCall& call)
{
    const int32_t fade = fade_param(call, 0);
    FrameSpec spec;
    spec.start = DestinationStart::CallerContents;
    return run_frame(call, spec, [&](FrameImages& im) { return apply_fade(im.src(), im.dst(), fade); });
}

}  // namespace Filterwerk
