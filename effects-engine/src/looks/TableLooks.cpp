#include "effects-engine/src/looks/TableLooks.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/primitives/LookupTables.h"
#include "effects-engine/src/statics/CallerOrderFrame.h"
#include "effects-engine/src/looks/DuskToneRow.h"
#include "effects-engine/src/tone/FadedLuts.h"
#include "effects-engine/src/looks/LookSupport.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "effects-engine/src/statics/SourceRows.h"
#include "effects-engine/src/statics/StaticFrame.h"
#include "effects-engine/src/tone/ToneCurves.h"
#include "effects-engine/src/looks/SharpenDodgerRow.h"

namespace Filterwerk {

namespace {

using Samples = uint8_t[17];

const Samples kDuskRed = {30, 42, 57, 72, 88, 103, 121, 136, 146, 160, 174, 189, 197, 200, 207, 214, 220};
const Samples kDuskGreen = {0, 18, 36, 54, 72, 90, 108, 127, 145, 164, 180, 187, 193, 201, 209, 218, 227};
const Samples kDuskBlue = {16, 27, 38, 49, 60, 72, 83, 94, 105, 116, 127, 137, 148, 160, 171, 181, 188};

// Cross-process table triples: mode 2, mode 3, any other mode.
const Samples kCrossTables[3][3] = {
    {{0, 3, 8, 15, 29, 48, 73, 101, 131, 162, 194, 222, 240, 254, 255, 255, 255},
     {0, 8, 18, 33, 50, 71, 93, 116, 138, 158, 178, 196, 212, 229, 238, 247, 255},
     {25, 36, 45, 54, 64, 73, 83, 92, 102, 112, 121, 131, 140, 150, 171, 192, 215}},
    {{0, 8, 17, 27, 39, 55, 73, 95, 118, 141, 164, 184, 202, 218, 231, 244, 255},
     {0, 9, 19, 34, 53, 78, 105, 132, 158, 181, 199, 212, 222, 229, 234, 238, 241},
     {0, 54, 96, 124, 140, 148, 153, 158, 163, 170, 177, 185, 193, 202, 211, 220, 228}},
    {{0, 8, 24, 50, 81, 116, 151, 182, 207, 223, 231, 237, 245, 252, 255, 255, 255},
     {0, 6, 13, 24, 40, 60, 83, 109, 136, 162, 188, 210, 228, 240, 248, 252, 255},
     {0, 1, 5, 12, 24, 43, 65, 91, 118, 146, 172, 197, 218, 235, 245, 252, 255}},
};

const Samples kTanRed = {0, 2, 14, 25, 36, 47, 59, 70, 81, 93, 106, 120, 136, 154, 175, 198, 220};
const Samples kTanBlue = {0, 1, 9, 16, 24, 30, 38, 45, 53, 60, 69, 78, 95, 120, 149, 179, 209};
// Green sets the strength of the tan: modes 2, 3, 4, 5 and any other.
const Samples kTanGreen[5] = {
    {0, 1, 10, 18, 27, 35, 44, 52, 61, 69, 79, 89, 106, 129, 156, 184, 212},
    {0, 2, 11, 19, 29, 37, 47, 55, 64, 74, 84, 95, 112, 134, 160, 186, 213},
    {0, 2, 12, 21, 30, 40, 49, 58, 68, 78, 89, 100, 117, 139, 163, 189, 215},
    {0, 2, 12, 22, 32, 42, 52, 62, 72, 83, 94, 106, 123, 143, 167, 192, 217},
    {0, 1, 10, 17, 26, 33, 41, 49, 57, 66, 75, 84, 102, 125, 153, 182, 210},
};

// The index of the vignette weight of the columns of a row in the gradient
// profile: the distance from the centre, sqrt(row_square + column_square),
// over the reach, scaled to 0 .. 255 and rounded; on float lanes (the same
// IEEE steps, so the bytes of the plain ones; table_index is selections only,
// so the loop needs no branch).
FILTERWERK_FORM_BODY void dodger_index_row_body(float row_square, const float* __restrict column_square, float reach,
                                                int32_t* __restrict index, int32_t n)
{
    for (int32_t x = 0; x < n; ++x) {
        const float d = std::sqrt(row_square + column_square[x]);
        index[x] = table_index(d / reach * 255 + 0.5f);
    }
}

FILTERWERK_FORMS_ENTRY
void dodger_index_row(float row_square, const float* __restrict column_square, float reach, int32_t* __restrict index,
                      int32_t n)
{
    FILTERWERK_IN_FORMS(dodger_index_row_body(row_square, column_square, reach, index, n));
}

// to[i] = from[n - 1 - i]: the weights of a row's right half from its left
// half's (separate ranges, so the loop vectorises).
FILTERWERK_FORM_BODY void reversed_copy_body(const int32_t* __restrict from, int32_t* __restrict to, int32_t n)
{
    for (int32_t i = 0; i < n; ++i) {
        to[i] = from[n - 1 - i];
    }
}

FILTERWERK_FORMS_ENTRY
void reversed_copy(const int32_t* __restrict from, int32_t* __restrict to, int32_t n)
{
    FILTERWERK_IN_FORMS(reversed_copy_body(from, to, n));
}

// The darkening of columns 0 .. n - 1 of a row dy from the centre: none
// within inner of it, -110 from outer on, linear in the distance between. The
// three cases are selections, so the loop vectorises on float lanes (the
// same steps, so the same bytes; a quotient computed for a case not taken is
// dropped).
FILTERWERK_FORM_BODY void dusk_darkening_row_body(float dy, int32_t half_w, int32_t inner, int32_t outer,
                                                  int32_t* __restrict darkening, int32_t n)
{
    const auto near = static_cast<float>(inner), far = static_cast<float>(outer);
    const auto span = static_cast<float>(outer - inner);
    for (int32_t j = 0; j < n; ++j) {
        const auto dx = static_cast<float>(j - half_w);
        const float t = std::sqrt(dx * dx + dy * dy);
        const float between = (t - near) / span;
        const float u = t <= near ? 0.0f : (t >= far ? 1.0f : between);
        darkening[j] = static_cast<int32_t>(-110.0f * u);
    }
}

FILTERWERK_FORMS_ENTRY
void dusk_darkening_row(float dy, int32_t half_w, int32_t inner, int32_t outer, int32_t* __restrict darkening,
                        int32_t n)
{
    FILTERWERK_IN_FORMS(dusk_darkening_row_body(dy, half_w, inner, outer, darkening, n));
}

// The darkening of a whole row from that of its quarter's columns 0 ..
// quarter_w: column x takes its own while its mirror w - 1 - x lies past the
// quarter, its mirror's from the column after the quarter on, and the
// larger of the two between (the columns where the halves meet).
void mirror_quarter_row(const int32_t* __restrict quarter, int32_t quarter_w, int32_t* __restrict row, int32_t w)
{
    const int32_t own_end = std::clamp(w - 1 - quarter_w, 0, w), meet_end = std::min(quarter_w + 1, w);
    std::copy(quarter, quarter + own_end, row);
    for (int32_t x = own_end; x < meet_end; ++x) {
        row[x] = quarter[std::max(x, w - 1 - x)];
    }
    for (int32_t x = meet_end; x < w; ++x) {
        row[x] = quarter[w - 1 - x];
    }
}

int32_t apply_sampled(const ImageView* source, const ImageView* destination, const uint8_t* red,
                      const uint8_t* green, const uint8_t* blue, int32_t fade)
{
    uint8_t r[256], g[256], b[256];
    sampled_table(red, r);
    sampled_table(green, g);
    sampled_table(blue, b);
    return apply_luts4_faded(source, destination, nullptr, r, g, b, fade);
}

}  // namespace

namespace {

// apply_sharpen_dodger on pictures in either byte order (PixelOrder.h). The
// look writes every row, or keeps the source in those it did not reach
// (SourceRows.h), so the destination need not start as a copy of the source.
int32_t sharpen_dodger(const ImageView* source, const ImageView* destination, int32_t fade, InterruptFlag interrupt,
                       PixelOrder order)
{
    if (fade_is_full(source, destination, fade)) {
        return OK;
    }
    // The lift, the dodger table, then a centre vignette in soft light
    // (SharpenDodgerRow). The vignette's weight is that of the pixel's
    // mirror image in the top-left quarter (row min(y, h - 1 - y), column
    // min(x, m - x)), measured from the centre row o and column m / 2; so
    // column x > m / 2 has the weight of column m - x.
    const int32_t w = destination->width, h = destination->height;
    const int32_t m = w - 1, o = (h - 1) / 2;
    std::vector<float> column_square(m / 2 + 1);
    for (int32_t x = 0; x <= m / 2; ++x) {
        const auto dx = static_cast<float>(m / 2 - x);
        column_square[x] = dx * dx;
    }
    std::vector<int32_t> weight(w);
    SharpenDodgerRow look_row;
    // Rows a and h - 1 - a, which share their weights, through the look
    // together, then each through the fade while it is in the cache.
    int32_t code = OK, pairs_done = 0;
    const auto fade_row = [&](int32_t y) {
        const ImageView in_row = row_view(source, y), out_row = row_view(destination, y);
        return fade_tail(&in_row, &out_row, fade);
    };
    const bool done = checked_rows((h + 1) / 2, interrupt, [&](int32_t a) {
        if (code != OK) {
            return;
        }
        const auto dy = static_cast<float>(a - o);
        dodger_index_row(dy * dy, column_square.data(), 0.75f * static_cast<float>(w), weight.data(), m / 2 + 1);
        gradient_profile_row(weight.data(), m / 2 + 1);
        reversed_copy(weight.data(), weight.data() + m / 2 + 1, m - m / 2);
        const int32_t partner = h - 1 - a;
        // The next pair's rows are a + 1 and partner - 1 (none after the
        // middle one).
        const auto next = [&](int32_t y, int32_t next_y) {
            return a + 1 < (h + 1) / 2 ? NextRow{source->row(next_y) - source->row(y),
                                                 destination->row(next_y) - destination->row(y)}
                                       : NextRow{};
        };
        look_row.run({{source->row(a), source->row(partner)},
                      {destination->row(a), destination->row(partner)},
                      partner != a ? 2 : 1,
                      {next(a, a + 1), next(partner, partner - 1)}},
                     weight.data(), w, order);
        code = fade_row(a);
        if (code == OK && partner != a) {
            code = fade_row(partner);
        }
        pairs_done = code == OK ? a + 1 : pairs_done;
    });
    // Rows pairs_done .. h - 1 - pairs_done were not reached.
    keep_source_rows(source, destination, pairs_done, h - pairs_done);
    return done ? code : OK;
}

}  // namespace

int32_t apply_sharpen_dodger(const ImageView* source, const ImageView* destination, int32_t fade,
                             InterruptFlag interrupt)
{
    return sharpen_dodger(source, destination, fade, interrupt, PixelOrder::engine);
}

int32_t apply_tranquil(const ImageView* source, const ImageView* destination, int32_t contrast, int32_t brightness,
                       int32_t fade, InterruptFlag interrupt)
{
    if (fade_is_full(source, destination, fade)) {
        return OK;
    }
    uint8_t tables[3][256];
    for (int32_t i = 0, i_end = 256; i < i_end; ++i) {
        const double x = i;
        const int32_t base[3] = {
            -static_cast<int32_t>(0.0049211006 * x * x - 2.7067721 * x + 111.83952),
            static_cast<int32_t>(1.408589 * x - 0.0019713987 * x * x),
            static_cast<int32_t>(0.65847158 * x - 0.00044460205 * x * x + 66),
        };
        for (int c = 0; c < 3; ++c) {
            const auto product = static_cast<double>(int64_t{base[c] - 128} * contrast);
            const double v = (product / 50 + 128) * brightness / 50;
            tables[c][i] = static_cast<uint8_t>(std::clamp(v, 0.0, 255.0));
        }
    }
    if (is_interrupted(interrupt)) {
        keep_source_rows(source, destination, 0, destination->height);
        return OK;
    }
    return apply_luts4_faded(source, destination, nullptr, tables[0], tables[1], tables[2], fade);
}

namespace {

// apply_dusk on pictures in either byte order (PixelOrder.h). The look
// writes every row, or keeps the source in those it did not reach
// (SourceRows.h), so the destination need not start as a copy of the source.
int32_t dusk(const ImageView* source, const ImageView* destination, float vignette, int32_t fade,
             InterruptFlag interrupt, PixelOrder order)
{
    if (fade_is_full(source, destination, fade)) {
        return OK;
    }
    const int32_t w = destination->width, h = destination->height;
    const float x = static_cast<float>(std::max(w, h)) * std::sqrt(2.0f) * vignette;
    const int32_t inner = clamp_to_int32(0.2f * x), outer = clamp_to_int32(0.45f * x);
    const int32_t half_w = static_cast<int32_t>(w * 0.5), half_h = static_cast<int32_t>(h * 0.5);
    // The darkening is measured in the top-left quarter, rows 0 .. (h + 1) / 2
    // - 1 and columns 0 .. (w + 1) / 2, and mirrored into the other three.
    // Row y takes the one of row min(y, h - 1 - y); where two mirrored
    // columns meet, column x takes the larger one of x and w - 1 - x that
    // lies in the quarter (the later one of the quarter's sweep).
    const int32_t quarter_w = (w + 1) / 2;
    // Rows a and h - 1 - a share their darkening: it is measured once for
    // bands of kBand such pairs, the band's upper rows then toned from top
    // to bottom, then its lower ones (runs of whole rows, so the streams do
    // not jump between the halves at every row).
    constexpr int32_t kBand = 8;
    const int32_t pairs = (h + 1) / 2;
    std::vector<int32_t> quarter_darkening(quarter_w + 1), darkening(static_cast<size_t>(kBand) * w);
    uint8_t r[256], g[256], b[256];
    sampled_table(kDuskRed, r);
    sampled_table(kDuskGreen, g);
    sampled_table(kDuskBlue, b);
    const uint8_t* const tables[3] = {r, g, b};
    // Each row through the darkening, the matrix and the tables (one pass),
    // then the fade while it is in the cache: the source is read and the
    // destination written once.
    int32_t code = OK, pairs_done = 0;
    const auto tone_row = [&](int32_t y, const int32_t* row_darkening) {
        const ImageView in_row = row_view(source, y), out_row = row_view(destination, y);
        dusk_look_row(in_row.row(0), out_row.row(0), row_darkening, tables, w, order);
        if (code == OK) {
            code = fade_tail(&in_row, &out_row, fade);
        }
    };
    const bool done = checked_rows((pairs + kBand - 1) / kBand, interrupt, [&](int32_t band) {
        if (code != OK) {
            return;
        }
        const int32_t first = band * kBand, end = std::min(pairs, first + kBand);
        for (int32_t a = first; a < end; ++a) {
            dusk_darkening_row(static_cast<float>(a - half_h), half_w, inner, outer, quarter_darkening.data(),
                               quarter_w + 1);
            mirror_quarter_row(quarter_darkening.data(), quarter_w, &darkening[static_cast<size_t>(a - first) * w],
                               w);
        }
        for (int32_t a = first; a < end; ++a) {
            tone_row(a, &darkening[static_cast<size_t>(a - first) * w]);
        }
        for (int32_t y = h - end; y < h - first; ++y) {
            if (const int32_t a = h - 1 - y; a != y) {
                tone_row(y, &darkening[static_cast<size_t>(a - first) * w]);
            }
        }
        pairs_done = code == OK ? end : pairs_done;
    });
    // Rows pairs_done .. h - 1 - pairs_done were not reached.
    keep_source_rows(source, destination, pairs_done, h - pairs_done);
    return done ? code : OK;
}

}  // namespace

int32_t apply_dusk(const ImageView* source, const ImageView* destination, float vignette, int32_t fade,
                   InterruptFlag interrupt)
{
    return dusk(source, destination, vignette, fade, interrupt, PixelOrder::engine);
}

int32_t apply_crossprocess(const ImageView* source, const ImageView* destination, int32_t mode, int32_t fade,
                           InterruptFlag interrupt)
{
    if (fade_is_full(source, destination, fade)) {
        return OK;
    }
    const Samples* set = kCrossTables[mode == 2 ? 0 : mode == 3 ? 1 : 2];
    if (is_interrupted(interrupt)) {
        keep_source_rows(source, destination, 0, destination->height);
        return OK;
    }
    return apply_sampled(source, destination, set[0], set[1], set[2], fade);
}

int32_t apply_sunlesstan(const ImageView* source, const ImageView* destination, int32_t mode, int32_t fade,
                         InterruptFlag interrupt)
{
    if (fade_is_full(source, destination, fade)) {
        return OK;
    }
    const uint8_t* green = kTanGreen[mode >= 2 && mode <= 5 ? mode - 2 : 4];
    if (is_interrupted(interrupt)) {
        keep_source_rows(source, destination, 0, destination->height);
        return OK;
    }
    return apply_sampled(source, destination, kTanRed, green, kTanBlue, fade);
}

int32_t run_effect_sharpen_dodger(StaticCall& call)
{
    const int32_t fade = fade_param(call, 0);
    return run_in_either_order(call, [&](const ImageView* source, const ImageView* destination,
                                         const ImageView*, InterruptFlag interrupt, PixelOrder order) {
        return sharpen_dodger(source, destination, fade, interrupt, order);
    });
}

int32_t run_effect_tranquil(StaticCall& call)
{
    const int32_t contrast = call.param<int32_t>(0), brightness = call.param<int32_t>(1);
    const int32_t fade = fade_param(call, 2);
    return run_pixel_effect(call, fade, [&](FrameImages& im) {
        return apply_tranquil(im.src(), im.dst(), contrast, brightness, fade, im.interrupt);
    });
}

int32_t run_effect_dusk(StaticCall& call)
{
    const float vignette = call.param<float>(0);
    const int32_t fade = fade_param(call, 1);
    return run_in_either_order(call, [&](const ImageView* source, const ImageView* destination,
                                         const ImageView*, InterruptFlag interrupt, PixelOrder order) {
        return dusk(source, destination, vignette, fade, interrupt, order);
    });
}

int32_t run_effect_crossprocess(StaticCall& call)
{
    const int32_t mode = call.param<int32_t>(0);
    const int32_t fade = fade_param(call, 1);
    return run_pixel_effect(call, fade, [&](FrameImages& im) {
        return apply_crossprocess(im.src(), im.dst(), mode, fade, im.interrupt);
    });
}

int32_t run_effect_sunlesstan(StaticCall& call)
{
    const int32_t mode = call.param<int32_t>(0);
    const int32_t fade = fade_param(call, 1);
    return run_pixel_effect(call, fade, [&](FrameImages& im) {
        return apply_sunlesstan(im.src(), im.dst(), mode, fade, im.interrupt);
    });
}

}  // namespace Filterwerk
