#include "effects-engine/src/looks/PresetLooks.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/ByteLookup.h"
#include "effects-engine/primitives/CallFrame.h"
#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/primitives/Compositing.h"
#include "effects-engine/primitives/ImageChecks.h"
#include "effects-engine/primitives/LookupTables.h"
#include "effects-engine/src/blend/BlendArithmetic.h"
#include "effects-engine/src/colour/BwMixer.h"
#include "effects-engine/src/lanes/CacheLines.h"
#include "effects-engine/src/statics/CallerOrderFrame.h"
#include "effects-engine/src/blur/ColourBlurRows.h"
#include "effects-engine/src/looks/CrispRows.h"
#include "effects-engine/src/looks/DramaOverlayRow.h"
#include "effects-engine/src/statics/ImageOverlap.h"
#include "effects-engine/src/colour/KeptLumaMatrices.h"
#include "effects-engine/src/looks/LookSupport.h"
#include "effects-engine/src/colour/MixRows.h"
#include "effects-engine/src/lanes/PixelWords.h"
#include "effects-engine/src/blend/RadialGradient.h"
#include "effects-engine/src/retro/RetroClosing.h"
#include "effects-engine/src/retro/RetroOpening.h"
#include "effects-engine/src/retro/RetroSelectiveChain.h"
#include "effects-engine/src/tone/ShadowHighlightRows.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "effects-engine/src/statics/StaticFrame.h"
#include "effects-engine/src/statics/SourceRows.h"
#include "effects-engine/src/grade/SunnyCurveTint.h"
#include "effects-engine/src/blur/UnsharpRow.h"
#include "effects-engine/src/blend/TintSoftLightRow.h"
#include "effects-engine/src/tone/ToneCurves.h"
#include "effects-engine/src/looks/VibrantMatrixRow.h"
#include "effects-engine/src/lanes/WideRows.h"

namespace Filterwerk {

namespace {

int32_t hardlight_const(int32_t v, int32_t c) { return v < 128 ? v * 2 * c / 255 : 255 - (255 - v) * 2 * (255 - c) / 255; }

int32_t apply_rgb(const ImageView* source, const ImageView* destination, const uint8_t* r, const uint8_t* g,
                  const uint8_t* b)
{
    return apply_luts4(source, destination, nullptr, r, g, b);
}

// Retro's per-pixel tables, each of one channel's byte, for the vector byte
// look-ups (lookup_row4) on a row in the cache; the arithmetic between them
// runs on pixel words and vectorises.
struct RetroTables {
    // The opening (RetroOpening.h): the curves, the warm matrix, the hard
    // light of each channel.
    RetroOpeningTables opening;
    // The closing (RetroClosing.h): the balance, then seven fiftieths of
    // the brown at the balanced pixel's luma.
    RetroClosingTables closing;
};

void lookup_rgb(uint8_t* row, int32_t n, const uint8_t (&tables)[3][256])
{
    lookup_row4(row, row, n, nullptr, tables[0], tables[1], tables[2]);
}

// A row's luma and a colour given by it, as planes of width bytes: planes
// holds the luma, then each channel's byte of the colour (tables[c][luma]).
// Byte look-ups on planes take a quarter of the vector steps of look-ups on
// pixel words.
void luma_colours(const ImageView& row, const uint8_t (&tables)[3][256], uint8_t* planes)
{
    const int32_t w = row.width;
    const ImageView luma{planes, 1, w, w};
    gray_plane(&row, &luma);
    for (int c = 0; c < 3; ++c) {
        lookup_row1(planes, planes + (1 + c) * static_cast<size_t>(w), w, tables[c]);
    }
}

// The brown (its planes by luma) mixed in 7 : 43 into the balanced row.
FILTERWERK_FORM_BODY void retro_brown_row_body(uint8_t* __restrict row, const uint8_t* __restrict brown, int32_t n)
{
    // The sum lies in 0..12750.
    mix_rows(row, brown, row, 0, n,
             [](int32_t v, int32_t b) { return clamp_byte(signed_quotient_50(b * 7 + v * 43)); });
}

FILTERWERK_FORMS_ENTRY
void retro_brown_row(uint8_t* __restrict row, const uint8_t* __restrict brown, int32_t n)
{
    FILTERWERK_IN_FORMS(retro_brown_row_body(row, brown, n));
}

// The curves' colour, scaled, in soft light over the channel's byte v and
// mixed into it, given the curve's byte at v.
// Whether crisp4's blurs stream their rows through a picture of this size
// (both fit it); smaller ones go in whole pictures.
bool crisp4_streams(int32_t width, int32_t height) { return width >= 33 && height >= 33; }

int32_t crisp_curve_byte(int32_t v, int32_t curve, int32_t c)
{
    constexpr int32_t k[3] = {247, 218, 174};
    const int32_t b = curve * k[c] / 255;
    const int32_t t = (255 - 2 * b) * (255 - v) * v / 65025;
    const int32_t mixed = (71 * (v - t) + 29 * v) / 100;
    return clamp_byte((936 * mixed + 64 * b) / 1000);
}

// The high pass in soft light over the picture, mixed half and half with it;
// out and pass are different images.
FILTERWERK_FORM_BODY void crisp_detail_row_body(uint8_t* __restrict out, const uint8_t* __restrict pass, int32_t n)
{
    for (int32_t x = 0; x < n; ++x) {
        for (int c = kRed; c <= kBlue; ++c) {
            const int32_t v = out[4 * x + c];
            const int32_t h = pass[4 * x + c];
            out[4 * x + c] = clamp_byte((2 * v - quotient_65025((255 - 2 * h) * (255 - v) * v)) / 2);
        }
    }
}

FILTERWERK_FORMS_ENTRY
void crisp_detail_row(uint8_t* __restrict out, const uint8_t* __restrict pass, int32_t n)
{
    FILTERWERK_IN_AVX2_FORMS(crisp_detail_row_body(out, pass, n));
}

// Soft light (four tenths of it) of a warm colour that follows the pixel's
// luma through the profile: the colour's channel bytes at each luma, for a
// look-up by luma. Each lies in 0..255: 239 + 16 k / 255, 193 - 69 k / 255
// and 52 - 52 k / 255 for k in 0..255.
struct SunnyWarmColours {
    uint8_t channel[3][256];
};

SunnyWarmColours sunny_warm_colours()
{
    constexpr int32_t base[3] = {239, 193, 52}, delta[3] = {16, -69, -52};
    SunnyWarmColours colours{};
    for (int32_t l = 0; l < 256; ++l) {
        const int32_t k = kGradientProfile[l];
        for (int c = 0; c < 3; ++c) {
            colours.channel[c][l] = static_cast<uint8_t>(base[c] + delta[c] * k / 255);
        }
    }
    return colours;
}

}  // namespace

int32_t apply_vibrant12(const ImageView* source, const ImageView* destination, int32_t fade, InterruptFlag interrupt)
{
    return apply_vibrant12(source, destination, fade, interrupt, PixelOrder::engine);
}

int32_t apply_vibrant12(const ImageView* source, const ImageView* destination, int32_t fade, InterruptFlag interrupt,
                        PixelOrder order)
{
    if (fade_is_full(source, destination, fade)) {
        return OK;
    }
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    if (is_interrupted(interrupt)) {
        if (order == PixelOrder::caller) {
            keep_source_rows(source, destination, 0, destination->height);
        }
        return OK;
    }
    const CurvePoint lift[] = {{0, 0}, {34, 0}, {174, 210}, {255, 255}};
    uint8_t table[256];
    set_identity(table);
    linear_curve_lut(lift, 4, table);
    // The lift, the lightening towards each channel's floor and the balance
    // with its levels each take one channel's byte alone: one pass through
    // their composition.
    const int32_t floor[3] = {101, 173, 196}, bend[3] = {137, -53, 85};
    uint8_t lightened[3][256];
    for (int c = 0; c < 3; ++c) {
        for (int32_t i = 0; i < 256; ++i) {
            const int32_t v = table[i];
            const int32_t e = (std::max(v, floor[c]) + 4 * v) / 5;
            lightened[c][i] = clamp_byte((11 * (e + (255 - e) * e * bend[c] / 65025) + 39 * e) / 50);
        }
    }
    const int16_t shadows[3] = {0, 0, 0}, midtones[3] = {-14, 0, 6}, highlights[3] = {0, 0, -3};
    uint8_t channels[3][256];
    color_balance_luts(shadows, midtones, highlights, true, channels[0], channels[1], channels[2]);
    uint8_t levels[256], toe[256];
    levels_lut(33, 0.97f, 255, 0, 255, levels);
    const CurvePoint toe_points[] = {{0, 0}, {9, 0}, {83, 65}, {255, 255}};
    set_identity(toe);
    linear_curve_lut(toe_points, 4, toe);
    for (int c = 0; c < 3; ++c) {
        remap_lut(channels[c], levels);
        remap_lut(channels[c], toe);
        // lightened[c] is applied first, then channels[c].
        remap_lut(lightened[c], channels[c]);
    }
    // The unsharp mask's rows are made as the tone's blur comes to them, and
    // the tone's saturation, the tables and the matrix go through each row as
    // the tone is done with it: one pass over the picture, each row in the
    // cache from the sharpening to the matrix. All run in the destination,
    // which the sharpening reads before it writes each row. In the caller's
    // order each source row is turned into the destination as the
    // sharpening's blur comes to it and turned back once done, so no pass
    // turns the whole picture.
    const int32_t w = destination->width;
    const bool turned = order == PixelOrder::caller;
    const ImageView* const sharpened_from = turned ? destination : source;
    const SourceRowFeed turn = [&](int32_t r) {
        reverse_pixel_bytes(row_view(source, r), row_view(destination, r));
    };
    const UnsharpForm sharpen = unsharp_form(77, 0.09f);
    ColourBlurStream sharpening_blur(sharpened_from, sharpen.window, sharpen.window, sharpen.passes,
                                           turned ? &turn : nullptr);
    const SourceRowFeed sharpened = [&](int32_t r) {
        if (sharpening_blur.code() == OK) {
            unsharp_row(sharpened_from->row(r), sharpening_blur.next_row(), destination->row(r), w, sharpen.factor);
        } else if (turned) {
            turn(r);
        } else if (source != destination) {
            // A picture the sharpening's blur refuses keeps its bytes.
            const ImageView in_row = row_view(source, r), out_row = row_view(destination, r);
            copy_image(&in_row, &out_row);
        }
    };
    const RowBuild build = best_row_build();
    int32_t reached = 0;
    shadow_highlight_rows(
        destination, destination, 2.69f, 8.11f, 1.98f, 4.94f, 30, 10, interrupt,
        [&](int32_t y, float saturation) {
            vibrant_matrix_row(destination->row(y), w, saturation, lightened, build);
            if (turned) {
                const ImageView row = row_view(destination, y);
                reverse_pixel_bytes(row, row);
            }
            reached = y + 1;
        },
        &sharpened);
    if (reached < destination->height || is_interrupted(interrupt)) {
        // A stopped call: in the caller's order the rows it did not finish
        // keep the source's.
        if (turned) {
            keep_source_rows(source, destination, reached, destination->height);
        }
        return OK;
    }
    return fade_tail(source, destination, fade);
}

int32_t apply_retro(const ImageView* source, const ImageView* destination, int32_t fade, InterruptFlag interrupt)
{
    return apply_retro(source, destination, fade, interrupt, PixelOrder::engine);
}

int32_t apply_retro(const ImageView* source, const ImageView* destination, int32_t fade, InterruptFlag interrupt,
                    PixelOrder order)
{
    if (fade_is_full(source, destination, fade)) {
        return OK;
    }
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    // Every stage takes a pixel alone (the radial gradient its position as
    // well): the whole look is one pass over the rows.
    const int32_t w = destination->width;
    auto t = std::make_unique<RetroTables>();

    uint8_t first[3][256];
    {
        const CurvePoint master[] = {{0, 0}, {111, 143}, {193, 219}, {255, 255}};
        const CurvePoint red[] = {{0, 0}, {123, 133}, {255, 255}};
        const CurvePoint green[] = {{0, 0}, {128, 129}, {255, 255}};
        const CurvePoint blue[] = {{0, 0}, {126, 129}, {255, 255}};
        uint8_t m[256];
        curves_luts({master, 4, m}, {red, 3, first[0]}, {green, 3, first[1]}, {blue, 3, first[2]});
        for (auto& table : first) {
            for (int32_t i = 0, i_end = 256; i < i_end; ++i) {
                table[i] = static_cast<uint8_t>((7 * table[i] + 3 * i) / 10);
            }
        }
    }
    {
        const CurvePoint master[] = {{0, 0}, {62, 62}, {123, 134}, {184, 196}, {255, 255}};
        const CurvePoint red[] = {{0, 0}, {129, 131}, {255, 255}};
        uint8_t m[256], r[256];
        linear_curves_luts({master, 5, m}, {red, 3, r}, {}, {});
        uint8_t hard[3][256];
        for (int32_t i = 0, i_end = 256; i < i_end; ++i) {
            hard[0][i] = static_cast<uint8_t>((hardlight_const(r[i], 113) + 3 * r[i]) >> 2);
            hard[1][i] = static_cast<uint8_t>((hardlight_const(m[i], 202) + 3 * m[i]) >> 2);
            hard[2][i] = static_cast<uint8_t>((hardlight_const(m[i], 97) + 3 * m[i]) >> 2);
        }
        std::memcpy(t->opening.curve, first, sizeof first);
        std::memcpy(t->opening.hard, hard, sizeof hard);
    }
    const int32_t c0[3] = {172, 42, 42}, c1[3] = {67, 63, 63};
    RadialGradient gradient(w, destination->height, c0, c1, 232.9f, 150, -3.8f, -3.7f, GradientBlend::SoftLight);
    // The three selective colours with the matrix and floors between them.
    const auto chain = std::make_unique<RetroSelectiveChain>();
    {
        uint8_t balance[3][256];
        const int16_t shadows[3] = {0, 0, 0}, midtones[3] = {-45, -10, 20}, highlights[3] = {0, 2, -8};
        color_balance_luts(shadows, midtones, highlights, true, balance[0], balance[1], balance[2]);
        for (int c = 0; c < 3; ++c) {
            for (int32_t i = 0, i_end = 256; i < i_end; ++i) {
                t->closing.balance[c][i] = static_cast<uint8_t>((balance[c][i] + i) / 2);
            }
        }
    }
    // The brown given the pixel's luma depends on that byte alone. Its
    // channels span 29, so set_luminosity clips at most one end and leaves
    // each channel in 0..255.
    for (int32_t l = 0; l < 256; ++l) {
        int32_t c[3] = {40, 27, 11};
        set_luminosity(c[0], c[1], c[2], l);
        for (int k = 0; k < 3; ++k) {
            t->closing.brown[k][l] = static_cast<uint8_t>(c[k]);
        }
    }
    find_brown_offsets(t->closing);
    // Each row goes through all the stages in pieces that stay in the
    // first-level cache, each stage in place on the destination's piece;
    // the radial gradient's weights and colours are made once per row.
    const RowBuild build = best_row_build();
    // The brown's planes by luma of a piece: its luma, then each channel's.
    uint8_t planes[4 * kPieceWidth];
    // In the caller's order the AVX2 steps take the pixels as they are;
    // where they do not, each piece of the source is turned into the
    // engine's in the first-level cache and the piece of the destination
    // turned back once done. Both save the usual frame's copy of the
    // source, its copy into the destination and the destination's turn, all
    // passes over the whole picture in memory.
    alignas(64) uint8_t turned[4 * kPieceWidth];
    int32_t reached = 0;
    const bool finished = checked_rows(destination->height, interrupt, [&](int32_t y) {
        reached = y + 1;
        const uint8_t* const source_row = source->row(y);
        uint8_t* row = destination->row(y);
        gradient.prepare_row(y);
        by_pieces(w, [&](int32_t piece_start, int32_t piece_n) {
            // The opening is the first stage to read the source and to
            // write the destination, and the stages after it run long
            // enough for the loads to wait on memory: the next piece's
            // lines (the next row's first piece at the row's end) are
            // asked for while this piece runs.
            const int32_t next = piece_start + piece_n;
            if (next < w) {
                fetch_lines(source_row, 4 * next, 4 * std::min(kPieceWidth, w - next));
                fetch_lines(row, 4 * next, 4 * std::min(kPieceWidth, w - next), true);
            } else if (y + 1 < destination->height) {
                fetch_lines(source->row(y + 1), 0, 4 * std::min(kPieceWidth, w));
                fetch_lines(destination->row(y + 1), 0, 4 * std::min(kPieceWidth, w), true);
            }
            const int32_t as_given =
                order == PixelOrder::caller
                    ? chain->retro_planes(source_row + 4 * piece_start, row + 4 * piece_start, piece_n,
                                          {t->opening, gradient.row_bytes(piece_start), t->closing}, build, order)
                    : 0;
            const int32_t start = piece_start + as_given, n = piece_n - as_given;
            if (n == 0) {
                return;
            }
            const uint8_t* in = source_row + 4 * start;
            if (order == PixelOrder::caller) {
                reverse_pixel_bytes(array_view(in, n, 1), array_view(turned, n, 1));
                in = turned;
            }
            // All the stages on planes where they can, the rest here.
            const int32_t planed = chain->retro_planes(
                in, row + 4 * start, n, {t->opening, gradient.row_bytes(start), t->closing}, build);
            const int32_t at = start + planed, left = n - planed;
            if (left > 0) {
                uint8_t* const pixels = row + 4 * at;
                retro_opening_row(in + 4 * planed, pixels, left, t->opening);
                gradient.blend_piece(at, left, pixels, build);
                chain->piece(pixels, left, build);
                const int32_t done = retro_closing_planes(pixels, left, t->closing);
                uint8_t* const rest = pixels + 4 * done;
                lookup_rgb(rest, left - done, t->closing.balance);
                luma_colours(ImageView{rest, 1, left - done, 4 * (left - done)}, t->closing.brown, planes);
                retro_brown_row(rest, planes, left - done);
            }
            if (order == PixelOrder::caller) {
                const ImageView piece{row + 4 * start, 1, n, 4 * n};
                reverse_pixel_bytes(piece, piece);
            }
        });
    });
    // A frame that leaves the destination unwritten gets the source's rows
    // where the call stopped.
    keep_source_rows(source, destination, reached, destination->height);
    return finished ? fade_tail(source, destination, fade) : OK;
}

int32_t apply_crisp4(const ImageView* source, const ImageView* destination, int32_t fade, InterruptFlag interrupt)
{
    if (fade_is_full(source, destination, fade)) {
        return OK;
    }
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    uint8_t first[3][256];
    {
        const int16_t shadows[3] = {-5, -5, 2}, midtones[3] = {-7, -2, 14}, highlights[3] = {-7, -2, 5};
        color_balance_luts(shadows, midtones, highlights, true, first[0], first[1], first[2]);
    }
    uint8_t curves[3][256];
    {
        const CurvePoint red[] = {{0, 4}, {53, 65}, {93, 129}, {129, 178}, {165, 214}, {200, 237}, {235, 255}, {255, 255}};
        const CurvePoint green[] = {{0, 32}, {12, 45}, {64, 114}, {103, 168}, {143, 205}, {187, 235}, {232, 255}, {255, 255}};
        const CurvePoint blue[] = {{0, 147}, {54, 187}, {107, 217}, {159, 237}, {213, 255}, {255, 255}};
        curves_luts({}, {red, 8, curves[0]}, {green, 8, curves[1]}, {blue, 6, curves[2]});
    }
    // The balance, the curves and their colour's soft light over the
    // balanced byte each take one channel's byte alone: after the soft light
    // of the picture over its high pass, one table per channel for the
    // picture and one for the curves' colour.
    uint8_t opening[3][256], colour[3][256];
    for (int c = 0; c < 3; ++c) {
        for (int32_t i = 0; i < 256; ++i) {
            const int32_t v = first[c][i];
            colour[c][i] = curves[c][v];
            opening[c][i] = static_cast<uint8_t>(crisp_curve_byte(v, curves[c][v], c));
        }
    }
    // The black-and-white mix's six weights, purple and magenta as in
    // bw_mixer6.
    const int32_t weights[8] = {40, 60, 40, 60, 20, 80, 80, 40};
    uint8_t last[3][256];
    {
        const int16_t shadows[3] = {4, -2, -9}, midtones[3] = {7, 14, 12}, highlights[3] = {-14, 0, 0};
        color_balance_luts(shadows, midtones, highlights, true, last[0], last[1], last[2]);
    }
    // The balance mixed 135 : 120 into each byte (mix_through), its tables
    // made once for all rows.
    uint8_t mixed[3][256];
    mixed_tables(last[0], last[1], last[2], 135, mixed);
    const int32_t w = destination->width;
    // Both high passes fit the picture and the picture is apart from the
    // source: each blur gives its rows as they come out, and the high pass
    // with its soft light and the stages after them, which each take a pixel
    // alone, go through each row at once, so neither a blur nor a high pass
    // fills a picture of its own. The second blur reads the destination row
    // by row and its rows are written back only after the blur has read them
    // for the last time. The high passes' alpha is 255 and their blurs'
    // alpha is not read: the colour alone is blurred.
    // In place the blurs stream their rows too: the first blur has read a
    // source row for the last time when it hands out that row's blur, before
    // the row is opened over it, and every later source row is still whole.
    const bool in_place = source->data == destination->data && source->stride_bytes == destination->stride_bytes;
    if (crisp4_streams(w, destination->height) && (in_place || !share_memory(source, destination))) {
        // The first blur's rows are made into the destination's as the
        // second blur comes to them, so the opened picture is not read back
        // from memory. Both blurs fit, so a code other than OK is a failed
        // allocation. Every row is written (its call frame leaves the
        // destination unwritten): rows not opened where the look stops or
        // fails take the source's.
        int32_t opened = 0;
        ColourBlurStream opening_blur(source, 11, 11, 2);
        int32_t code = opening_blur.code();
        if (code == OK) {
            code = box_blur_colour_rows(
                destination, 33, 33, 3, interrupt,
                [&](int32_t y, const uint8_t* blurred) {
                    crisp_detail_finish_row(destination->row(y), blurred, w, weights, mixed);
                },
                [&](int32_t r) {
                    crisp_opening_row(source->row(r), opening_blur.next_row(), destination->row(r), w, opening);
                    opened = r + 1;
                });
        }
        if (code != OK || is_interrupted(interrupt)) {
            if (!in_place) {
                keep_source_rows(source, destination, opened, destination->height);
            }
            return code;
        }
        return fade_tail(source, destination, fade);
    }
    // Otherwise in whole pictures, from a copy of the source. A high pass
    // the blur refuses leaves its destination as it was: the curves' colour
    // goes to the scratch picture, which keeps it where the second high pass
    // does not fit the picture.
    if (!share_memory(source, destination)) {
        copy_image(source, destination);
    }
    high_pass(source, destination, 5, 2, interrupt);
    if (is_interrupted(interrupt)) {
        return OK;
    }
    const PixelBuffer scratch = scratch_image(destination->width, destination->height, 4);
    const ImageView* s = scratch.get();
    if (!checked_rows(destination->height, interrupt, [&](int32_t y) {
            const ImageView in = row_view(source, y), out = row_view(destination, y), curve = row_view(s, y);
            blend_images(&out, &in, &out, kBlendSoftLight);
            apply_rgb(&out, &curve, colour[0], colour[1], colour[2]);
            apply_rgb(&out, &out, opening[0], opening[1], opening[2]);
        })) {
        return OK;
    }
    high_pass(destination, s, 16, 3, interrupt);
    if (is_interrupted(interrupt)) {
        return OK;
    }
    if (!checked_rows(destination->height, interrupt,
                      [&](int32_t y) {
                          uint8_t* out = destination->row(y);
                          crisp_detail_row(out, s->row(y), w);
                          crisp_finish_row(out, w, weights, mixed);
                      })) {
        return OK;
    }
    return fade_tail(source, destination, fade);
}

int32_t apply_sunny(const ImageView* source, const ImageView* destination, int32_t fade, InterruptFlag interrupt)
{
    if (is_interrupted(interrupt)) {
        return OK;
    }
    return apply_sunny(source, destination, fade, interrupt, PixelOrder::engine);
}

int32_t apply_sunny(const ImageView* source, const ImageView* destination, int32_t fade, InterruptFlag interrupt,
                    PixelOrder order)
{
    if (fade_is_full(source, destination, fade)) {
        return OK;
    }
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    const CurvePoint points[] = {{0, 0}, {43, 33}, {224, 235}, {255, 255}};
    uint8_t table[256], scurve[256];
    set_identity(table);
    linear_curve_lut(points, 4, table);
    contrast_scurve_lut(0, 10, scurve);
    remap_lut(table, scurve);
    const SunnyWarmColours warm = sunny_warm_colours();
    const int32_t w = destination->width;
    const RowBuild build = best_row_build();
    // The curve and the tint in one pass with their tables in registers
    // where the processor allows.
    const bool in_registers = sunny_curve_tint_available(build);
    // Every stage takes a pixel alone (the radial gradient its position as
    // well): one pass over the rows, each row's stages on pieces that stay
    // in the first-level cache, the gradient's screen last on each piece.
    const int32_t c0[3] = {255, 72, 0}, c1[3] = {255, 150, 0};
    RadialGradient gradient(destination->width, destination->height, c0, c1, 0, 150, 0, 0, GradientBlend::Screen);
    int32_t reached = 0;
    const bool done = checked_rows(destination->height, interrupt, [&](int32_t y) {
        uint8_t* row = destination->row(y);
        reached = y + 1;
        gradient.prepare_row(y);
        by_pieces(w, [&](int32_t start, int32_t n) {
            uint8_t curved[4 * kPieceWidth], planes[4 * kPieceWidth];
            if (order == PixelOrder::caller) {
                caller_order_matrices_row<kSunnyMatrices>(source->row(y) + 4 * start, curved, n);
                sunny_curve_tint_avx2_row(curved, row + 4 * start, n, table, warm.channel,
                                          gradient.row_bytes(start), PixelOrder::caller);
                return;
            }
            // The colour matrix with kept luminance and the saturation
            // matrix, then the curve.
            kept_luma_matrices_row<kSunnyMatrices>(source->row(y) + 4 * start, curved, n, build);
            // The tint by the warm colours (their planes by luma), then
            // the gradient.
            if (in_registers) {
                sunny_curve_tint_row(curved, row + 4 * start, n, table, warm.channel, gradient.row_bytes(start));
                return;
            }
            lookup_row4(curved, curved, n, nullptr, table, table, table);
            luma_colours(ImageView{curved, 1, n, 4 * n}, warm.channel, planes);
            tint_soft_light_row(curved, planes, row + 4 * start, n, build);
            gradient.blend_piece(start, n, row + 4 * start, build);
        });
    });
    // A frame that leaves the destination unwritten gets the source's rows
    // where the call stopped.
    keep_source_rows(source, destination, reached, destination->height);
    return done ? fade_tail(source, destination, fade) : OK;
}

int32_t apply_drama(const ImageView* source, const ImageView* destination, int32_t fade, InterruptFlag interrupt)
{
    if (fade_is_full(source, destination, fade)) {
        return OK;
    }
    uint8_t arc[256], curve[256];
    tone_arc_lut(0, 0.025f, 1, arc);
    const CurvePoint points[] = {{0, 0}, {56, 49}, {239, 243}, {255, 255}};
    set_identity(curve);
    spline_curve_lut(points, 4, curve);
    // The overlay, then the tone arc and the curve, which take one byte
    // alone: their composition as one table after the overlay.
    uint8_t tone[256];
    for (int32_t i = 0; i < 256; ++i) {
        tone[i] = curve[arc[i]];
    }
    // The six weights; purple and magenta as in bw_mixer6.
    const int32_t weights[8] = {40, 60, 40, -44, 20, 80, 80, 40};
    const int32_t w = destination->width;
    // Each stage takes a pixel alone: all of them on one piece of a row at a
    // time, between buffers that stay in the first-level cache.
    const bool done = checked_rows(destination->height, interrupt, [&](int32_t y) {
        by_pieces(w, [&](int32_t start, int32_t n) {
            uint8_t grey[kPieceWidth];
            bw_mix_greys(source->row(y) + 4 * start, grey, n, weights);
            overlay_tone_row(source->row(y) + 4 * start, grey, tone, destination->row(y) + 4 * start, n);
        });
    });
    return done ? fade_tail(source, destination, fade) : OK;
}

// Without a fade vibrant12 never reads the source again: it works on the
// caller's arrays, turning each row into the engine's order as it comes to
// it and back once done, which saves the frame's two passes over the
// picture. Where the arrays overlap, its passes run in place: the frame
// turns the caller's source straight into the destination and the look
// runs there, which saves the frame's picture of the source and its copy
// into the destination.
int32_t run_effect_vibrant12(StaticCall& call)
{
    const int32_t fade = fade_param(call, 0);
    if (fade != 0) {
        return run_fade_only(call, apply_vibrant12);
    }
    ImageView source, destination;
    if (const int32_t opened = open_caller_order(call, source, destination); opened != kOverlappingArrays) {
        return opened != OK ? opened
                            : apply_vibrant12(&source, &destination, fade, call.interrupt, PixelOrder::caller);
    }
    FrameSpec spec;
    spec.source_in_destination = true;
    return run_frame(call, spec,
                     [&](FrameImages& im) { return apply_vibrant12(im.src(), im.dst(), fade, im.interrupt); });
}
// Retro works on the caller's arrays in their own order, turning each piece
// of a row while it is in the cache.
int32_t run_effect_retro(StaticCall& call)
{
    const int32_t fade = fade_param(call, 0);
    return run_in_either_order(call, [&](const ImageView* source, const ImageView* destination, const ImageView*,
                                         InterruptFlag interrupt, PixelOrder order) {
        return apply_retro(source, destination, fade, interrupt, order);
    });
}
// crisp4 writes every pixel of the destination (or, where it stops early,
// the source's): its frame does not start the destination as a copy.
// Where its blurs stream their rows and without a fade (which mixes the
// source back in), it runs in place: the frame turns the caller's source
// straight into the destination, with no picture of the source's own. The
// whole-picture path for small pictures reads the source after writing.
int32_t run_effect_crisp4(StaticCall& call)
{
    const int32_t fade = fade_param(call, 0);
    const bool in_place =
        fade == 0 && crisp4_streams(call.at<int32_t>(StaticCall::kSrcWidth), call.at<int32_t>(StaticCall::kSrcHeight));
    FrameSpec spec;
    spec.source_in_destination = in_place;
    spec.start = in_place ? DestinationStart::CopyOfSource : DestinationStart::Unwritten;
    return run_frame(call, spec,
                     [&](FrameImages& im) { return apply_crisp4(im.src(), im.dst(), fade, im.interrupt); });
}
// Where the AVX2 curve and tint run, sunny works on the caller's arrays in
// their own order, which saves the usual frame's two conversions.
int32_t run_effect_sunny(StaticCall& call)
{
    if (!sunny_curve_tint_avx2_is_fastest()) {
        return run_fade_only(call, apply_sunny);
    }
    const int32_t fade = fade_param(call, 0);
    return run_in_either_order(call, [&](const ImageView* source, const ImageView* destination, const ImageView*,
                                         InterruptFlag interrupt, PixelOrder order) {
        return apply_sunny(source, destination, fade, interrupt, order);
    });
}
int32_t run_effect_drama(StaticCall& call) { return run_fade_only(call, apply_drama); }

}  // namespace Filterwerk
