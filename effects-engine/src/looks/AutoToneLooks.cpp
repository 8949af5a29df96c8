#include "effects-engine/src/looks/AutoToneLooks.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/ByteLookup.h"
#include "effects-engine/primitives/LookupTables.h"
#include "effects-engine/src/tone/AutoLevels.h"
#include "effects-engine/src/grade/GradedPixels.h"
#include "effects-engine/src/grade/GradedRow.h"
#include "effects-engine/src/noise/GrainNoise.h"
#include "effects-engine/src/looks/LookSupport.h"
#include "effects-engine/src/colour/LumaRows.h"
#include "effects-engine/src/tone/ReducedLumaHistogram.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "effects-engine/src/statics/CallerOrderFrame.h"
#include "effects-engine/src/statics/SourceRows.h"
#include "effects-engine/src/statics/StaticFrame.h"
#include "effects-engine/src/tone/ToneCurves.h"
#include "effects-engine/src/lanes/WideRows.h"

namespace Filterwerk {

namespace {

using Samples = uint8_t[17];

const Samples kCineramaCurve = {0, 9, 22, 43, 69, 98, 127, 153, 175, 192, 206, 217, 226, 234, 241, 248, 255};
const Samples kCineramaRed = {0, 22, 44, 65, 86, 106, 124, 142, 158, 173, 187, 200, 212, 223, 234, 245, 255};
const Samples kCineramaBlue = {0, 13, 27, 40, 54, 68, 82, 97, 113, 129, 146, 164, 182, 200, 218, 237, 255};
const Samples kYesterCurve = {0, 7, 13, 21, 29, 39, 50, 63, 79, 97, 117, 140, 166, 193, 221, 250, 255};
const Samples kYesterRed = {59, 76, 92, 109, 125, 141, 156, 171, 185, 199, 213, 227, 240, 253, 255, 255, 255};
const Samples kYesterGreen = {22, 40, 57, 74, 91, 107, 122, 137, 150, 162, 172, 182, 190, 197, 204, 210, 216};
const Samples kYesterBlue = {9, 19, 29, 40, 50, 62, 74, 86, 100, 114, 129, 145, 162, 179, 197, 214, 231};

// The sampled curve on every channel and then the sampled tables (null:
// that channel as the curve left it), composed into one table per channel,
// since each step takes one channel's byte alone.
class SampledTables {
public:
    SampledTables(const uint8_t* curve, const uint8_t* red, const uint8_t* green, const uint8_t* blue)
    {
        uint8_t first[256];
        sampled_table(curve, first);
        const uint8_t* samples[3] = {red, green, blue};
        for (int c = 0; c < 3; ++c) {
            std::copy(first, first + 256, tables_[c]);
            if (samples[c] != nullptr) {
                uint8_t then[256];
                sampled_table(samples[c], then);
                remap_lut(tables_[c], then);
            }
        }
    }
    // Channel c's table (0 red .. 2 blue).
    const uint8_t* table(int c) const { return tables_[c]; }

private:
    uint8_t tables_[3][256];
};


// Cinerama's grade; its alpha weight is 255 / 255, which keeps alpha.
constexpr ChannelMix kCineramaMix = {{{211, 39, 5}, {20, 230, 5}, {20, 39, 196}}};
static_assert(fits_bytes(kCineramaMix));

// The weights saturation_matrix gives color_matrix4x4 for factor, as a mix
// when they fit one; alpha, which its matrix keeps, the mix keeps too. Only
// a factor of at most 1 can fit (above it the weights across go negative),
// and there every weight lies in 0 .. 255.
bool saturation_mix(float factor, ChannelMix* mix)
{
    if (!(factor <= 1.0f)) {
        return false;
    }
    const auto weights = saturation_weights(factor);
    for (int j = 0; j < 3; ++j) {
        for (int k = 0; k < 3; ++k) {
            const int16_t weight = weights[j][k];
            if (weight < 0) {
                return false;
            }
            mix->weight[k][j] = static_cast<uint16_t>(weight);
        }
    }
    return fits_bytes(*mix);
}

// The automatic tone step: measure() counts the picture's resampled luma and
// builds the luminance table; rows then tone each row while it is in the
// cache, together with a look's own stages.
class AutomaticTone {
public:
    // OK with *stopped false when rows may follow; when interrupted, OK with
    // *stopped true; else a primitive's code. The source's pixels are in
    // the given order.
    int32_t measure(const ImageView* source, InterruptFlag interrupt, bool* stopped,
                    PixelOrder order = PixelOrder::engine);
    // A picture of one grey level has nothing to tone: it stays as it is.
    bool flat() const { return flat_; }
    // A hash of the picture's size and of the measured histogram (which
    // every row of the picture's reduced copy counts into): the same picture
    // gets it in every call, at every instruction level and in either byte
    // order.
    uint32_t picture_hash() const { return picture_hash_; }
    // The toned luma of each luma (not flat).
    const uint8_t* table() const { return table_; }
    // The luma of n source pixels and its toned bytes (not flat).
    void toned_luma(const uint8_t* in, uint8_t* luma, uint8_t* toned, int32_t n, RowBuild build) const
    {
        luma_row(in, luma, n, build);
        lookup_row1(luma, toned, n, table_);
    }

private:
    bool flat_ = false;
    uint32_t picture_hash_ = 0;
    uint8_t table_[256] = {};
};

int32_t AutomaticTone::measure(const ImageView* source, InterruptFlag interrupt, bool* stopped, PixelOrder order)
{
    const LumaHistogram histogram = reduced_luma_histogram(source, interrupt, order);
    *stopped = histogram.stopped;
    if (histogram.code != OK || histogram.stopped) {
        return histogram.code;
    }
    const int32_t* counts = histogram.counts;
    picture_hash_ = grain_mix(grain_mix(static_cast<uint32_t>(source->width)) + static_cast<uint32_t>(source->height));
    for (int32_t k = 0; k < 256; ++k) {
        picture_hash_ = grain_mix(picture_hash_ + static_cast<uint32_t>(counts[k]));
    }
    const int32_t lo = std::max(0, histogram_low_cut(counts, 0));
    const int32_t hi = std::max(0, histogram_high_cut(counts, 0));
    if (hi <= lo) {
        // One grey level: nothing to measure, and stretching it would make it black.
        flat_ = true;
        return OK;
    }
    double weighted = 0, total = 0;
    for (int32_t k = lo; k <= hi; ++k) {
        weighted += double{static_cast<double>(k)} * counts[k];
        total += counts[k];
    }
    const double mean = weighted / total;
    const int32_t m = std::min(160, std::max(96, static_cast<int32_t>(mean)));
    const double gamma = std::log(0.5) / std::log(m / 255.0);
    for (int32_t k = 0, k_end = 256; k < k_end; ++k) {
        const int32_t e = k < lo ? 0 : k > hi ? 255 : (k - lo) * 255 / std::max(hi - lo, 1);
        table_[k] = clamp_byte(static_cast<int32_t>(std::pow(e / 255.0, gamma) * 255 + 0.5));
    }
    return OK;
}

// Rows of scratch for the stages of one row, kept in the cache.
struct RowScratch {
    explicit RowScratch(int32_t width)
        : luma(static_cast<size_t>(width)),
          toned(static_cast<size_t>(width)),
          pixels(4 * static_cast<size_t>(width))
    {
    }
    std::vector<uint8_t> luma, toned, pixels;
};

// The grading looks: the tone step, then the channel mix (null: none), the
// tables, the grain and the fade. Each takes a pixel alone, the grain's
// value from the pixel's place and a seed of the picture and the look
// (GrainNoise.h), so all run in one pass over the rows: graded_row takes a
// source row through them into the destination row, the fade follows on
// that. The seed leaves out the fade, which only mixes the source back in,
// so the grain stands still while the fade changes; yestercolor's colour
// and corner settings change nothing, the grain included. Pixels in the caller's order only where
// caller_order_grading_available(); rows the call does not reach keep the
// source's, for frames that leave the destination unwritten.
template <int32_t GrainLow, int32_t GrainHigh>
int32_t toned_grade(const ImageView* source, const ImageView* destination, const ChannelMix* mix,
                    const SampledTables& tables, int32_t fade, InterruptFlag interrupt,
                    PixelOrder order = PixelOrder::engine)
{
    if (fade_is_full(source, destination, fade)) {
        return OK;
    }
    AutomaticTone tone;
    bool stopped = false;
    if (const int32_t code = tone.measure(source, interrupt, &stopped, order); code != OK || stopped) {
        if (code == OK) {
            keep_source_rows(source, destination, 0, destination->height);
        }
        return code;
    }
    const int32_t w = destination->width;
    GradeStages stages;
    stages.tone = tone.flat() ? nullptr : tone.table();
    stages.mix = mix;
    for (int c = 0; c < 3; ++c) {
        stages.tables[c] = tables.table(c);
    }
    const uint32_t seed = grain_mix(tone.picture_hash() + static_cast<uint32_t>(GrainLow << 8 | GrainHigh));
    int32_t fade_code = OK, reached = 0;
    checked_rows(destination->height, interrupt, [&](int32_t y) {
        reached = y + 1;
        const uint32_t start = grain_row_start(seed, y, w);
        if (order == PixelOrder::caller) {
            caller_graded_row<GrainLow, GrainHigh>(source->row(y), destination->row(y), w, stages, start);
        } else {
            graded_row<GrainLow, GrainHigh>(source->row(y), destination->row(y), w, stages, start);
        }
        if (fade_code == OK) {
            const ImageView in_row = row_view(source, y), out_row = row_view(destination, y);
            fade_code = fade_tail(&in_row, &out_row, fade);
        }
    });
    keep_source_rows(source, destination, reached, destination->height);
    return fade_code;
}

// The grading looks' run: where graded_row's AVX2 build runs, on the
// caller's arrays in their own order, which saves the usual frame's two
// conversions of the picture; otherwise in the usual frame.
template <class Grade>
int32_t run_grade(StaticCall& call, int32_t fade_at, Grade grade)
{
    const int32_t fade = fade_param(call, fade_at);
    if (!caller_order_grading_available()) {
        return run_effect(call, [&](FrameImages& im) {
            return grade(im.src(), im.dst(), fade, im.interrupt, PixelOrder::engine);
        });
    }
    return run_in_either_order(call, [&](const ImageView* source, const ImageView* destination, const ImageView*,
                                         InterruptFlag interrupt, PixelOrder order) {
        return grade(source, destination, fade, interrupt, order);
    });
}

}  // namespace

int32_t automatic_tone(const ImageView* source, const ImageView* destination, InterruptFlag interrupt, bool* stopped)
{
    AutomaticTone tone;
    if (const int32_t code = tone.measure(source, interrupt, stopped); code != OK || *stopped) {
        return code;
    }
    const int32_t w = destination->width;
    RowScratch scratch(w);
    const RowBuild build = best_row_build();
    *stopped = !checked_rows(destination->height, interrupt, [&](int32_t y) {
        const uint8_t* in = source->row(y);
        uint8_t* out = destination->row(y);
        if (tone.flat()) {
            std::memmove(out, in, 4 * static_cast<size_t>(w));
            return;
        }
        tone.toned_luma(in, scratch.luma.data(), scratch.toned.data(), w, build);
        graded_pixels(in, scratch.luma.data(), scratch.toned.data(), nullptr, scratch.pixels.data(), w, build);
        std::memcpy(out, scratch.pixels.data(), 4 * static_cast<size_t>(w));
    });
    return OK;
}

namespace {

int32_t cinerama(const ImageView* source, const ImageView* destination, int32_t fade, InterruptFlag interrupt,
                 PixelOrder order)
{
    return toned_grade<225, 245>(source, destination, &kCineramaMix,
                                 SampledTables(kCineramaCurve, kCineramaRed, nullptr, kCineramaBlue), fade, interrupt,
                                 order);
}

int32_t yestercolor(const ImageView* source, const ImageView* destination, int32_t fade, InterruptFlag interrupt,
                    PixelOrder order)
{
    return toned_grade<235, 255>(source, destination, nullptr,
                                 SampledTables(kYesterCurve, kYesterRed, kYesterGreen, kYesterBlue), fade, interrupt,
                                 order);
}

}  // namespace

int32_t apply_cinerama(const ImageView* source, const ImageView* destination, int32_t fade, InterruptFlag interrupt)
{
    return cinerama(source, destination, fade, interrupt, PixelOrder::engine);
}

int32_t apply_yestercolor(const ImageView* source, const ImageView* destination, int32_t /*color*/,
                          int32_t /*draw_round_corner*/, int32_t fade, InterruptFlag interrupt)
{
    return yestercolor(source, destination, fade, interrupt, PixelOrder::engine);
}

int32_t apply_custom_enhance(const ImageView* source, const ImageView* destination, float hist_s, float saturation,
                             int32_t fade, InterruptFlag interrupt)
{
    if (fade_is_full(source, destination, fade)) {
        return OK;
    }
    if (hist_s >= 0.0f && hist_s <= 1.0f) {
        const LevelsTable levels = auto_levels_table(source, nullptr, hist_s, interrupt);
        if (!levels.ready || is_interrupted(interrupt)) {
            return levels.code;
        }
        // The levels table, the saturation matrix and the fade each take a
        // pixel alone: one pass over the rows, the matrix in 16-bit lanes
        // where its sums fit them.
        const uint8_t* table = levels.table;
        ChannelMix mix{};
        const bool mixed = saturation != 1.0f && saturation_mix(saturation, &mix);
        RowScratch scratch(mixed ? std::min(destination->width, kPieceWidth) : 0);
        const RowBuild build = best_row_build();
        int32_t code = OK;
        if (!checked_rows(destination->height, interrupt, [&](int32_t y) {
                const ImageView in = row_view(source, y), out = row_view(destination, y);
                if (mixed) {
                    by_pieces(out.width, [&](int32_t start, int32_t n) {
                        lookup_row4(in.data + 4 * start, scratch.pixels.data(), n, nullptr, table, table, table);
                        graded_pixels(scratch.pixels.data(), nullptr, nullptr, &mix, out.data + 4 * start, n, build);
                    });
                } else {
                    lookup_row4(in.data, out.data, out.width, nullptr, table, table, table);
                    if (code == OK && saturation != 1.0f) {
                        code = saturation_matrix(&out, &out, saturation);
                    }
                }
                if (code == OK) {
                    code = fade_tail(&in, &out, fade);
                }
            })) {
            return OK;
        }
        return code;
    } else {
        copy_image(source, destination);
        if (saturation != 1.0f) {
            if (const int32_t code = saturation_matrix(destination, destination, saturation); code != OK) {
                return code;
            }
        }
    }
    return fade_tail(source, destination, fade);
}

int32_t run_effect_cinerama(StaticCall& call) { return run_grade(call, 0, cinerama); }

// yestercolor's colour and round-corner parameters change nothing.
int32_t run_effect_yestercolor(StaticCall& call) { return run_grade(call, 2, yestercolor); }

int32_t run_effect_custom_enhance(StaticCall& call)
{
    const float hist_s = call.param<float>(0), saturation = call.param<float>(1);
    const int32_t fade = fade_param(call, 2);
    return run_effect(call, [&](FrameImages& im) {
        return apply_custom_enhance(im.src(), im.dst(), hist_s, saturation, fade, im.interrupt);
    });
}

}  // namespace Filterwerk
