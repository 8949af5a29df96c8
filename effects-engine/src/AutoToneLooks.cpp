#include "effects-engine/src/AutoToneLooks.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/ColorMatrix.h"
#include "effects-engine/primitives/LookupTables.h"
#include "effects-engine/src/AutoLevels.h"
#include "effects-engine/src/ImageOverlap.h"
#include "effects-engine/src/LookSupport.h"
#include "effects-engine/src/Resampler.h"
#include "effects-engine/src/SharedFilters.h"
#include "effects-engine/src/StaticFrame.h"
#include "effects-engine/src/ToneCurves.h"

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
    // In place.
    void apply(const ImageView* image) const { apply_luts4(image, image, nullptr, tables_[0], tables_[1], tables_[2]); }

private:
    uint8_t tables_[3][256];
};

// The automatic tone step in two halves: measure() reads the whole picture
// (its grey plane, reduced for the histogram) and builds the luminance table;
// row() then tones one row, so that a look can run its own per-pixel stages
// on the row while it is in the cache, in one pass over the picture.
class AutomaticTone {
public:
    // OK with *stopped false when row() may follow; when interrupted, OK with
    // *stopped true; else a primitive's code.
    int32_t measure(const ImageView* source, const ImageView* destination, InterruptFlag interrupt, bool* stopped);
    // Source row y toned into destination row y: the source's chroma around
    // the toned luma, alpha kept; a picture of one grey level is copied.
    // Rows go in order, as the grey plane may live in the destination.
    void row(const ImageView* source, const ImageView* destination, int32_t y);

private:
    PixelBuffer own_grey_;
    ImageView grey_;
    bool flat_ = false;
    uint8_t table_[256] = {};
    std::vector<uint8_t> old_luma_, toned_;
};

int32_t AutomaticTone::measure(const ImageView* source, const ImageView* destination, InterruptFlag interrupt,
                               bool* stopped)
{
    *stopped = true;
    const int32_t w = source->width, h = source->height;
    if (share_memory(source, destination)) {
        own_grey_ = scratch_image(w, h, 1);
        grey_ = *own_grey_.get();
    } else {
        // The grey plane in the first w bytes of each destination row: the
        // destination is written row by row only after its row's grey has
        // been read, and no fresh picture-sized buffer is touched.
        grey_ = ImageView{destination->data, h, w, destination->stride_bytes};
    }
    gray_plane(source, &grey_);
    if (is_interrupted(interrupt)) {
        return OK;
    }
    PixelBuffer reduced(std::min(w, 640), std::min(h, 640), 1);
    if (reduced.empty()) {
        throw std::bad_alloc();
    }
    if (const int32_t code = resize_plane(&grey_, reduced.get()); code != OK) {
        *stopped = false;
        return code;
    }
    if (is_interrupted(interrupt)) {
        return OK;
    }
    int32_t counts[256];
    histogram256(reduced.get(), counts);
    reduced.reset();
    const int32_t lo = std::max(0, histogram_low_cut(counts, 0));
    const int32_t hi = std::max(0, histogram_high_cut(counts, 0));
    *stopped = false;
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
    old_luma_.resize(static_cast<size_t>(w));
    toned_.resize(static_cast<size_t>(w));
    return OK;
}

void AutomaticTone::row(const ImageView* source, const ImageView* destination, int32_t y)
{
    const ImageView in = row_view(source, y), out = row_view(destination, y);
    if (flat_) {
        copy_image(&in, &out);
        return;
    }
    const int32_t w = source->width;
    const ImageView old_luma{old_luma_.data(), 1, w, w}, new_luma{toned_.data(), 1, w, w};
    std::memcpy(old_luma_.data(), grey_.row(y), static_cast<size_t>(w));
    apply_lut8(&old_luma, &new_luma, table_);
    copy_image(&in, &out);
    replace_luma(&in, &out, &old_luma, &new_luma);
}

// The tone step, then stages(in, out) on every source row and its toned
// destination row in the same pass. OK when done or interrupted, else a primitive's code;
// *finished is true only when every row went through.
template <class Stages>
int32_t toned_rows(const ImageView* source, const ImageView* destination, InterruptFlag interrupt, bool* finished,
                   Stages&& stages)
{
    *finished = false;
    AutomaticTone tone;
    bool stopped = false;
    if (const int32_t code = tone.measure(source, destination, interrupt, &stopped); code != OK || stopped) {
        return code;
    }
    *finished = checked_rows(destination->height, interrupt, [&](int32_t y) {
        tone.row(source, destination, y);
        const ImageView in = row_view(source, y), out = row_view(destination, y);
        stages(&in, &out);
    });
    return OK;
}

// The grading looks: the tone step, then the colour matrix (null: none),
// the tables, the grain and the fade. Each takes a pixel alone (the grain's
// generator steps once per pixel in row order either way), so all run in
// one pass over the rows.
int32_t toned_grade(const ImageView* source, const ImageView* destination, const int16_t* matrix,
                    const SampledTables& tables, Grain&& grain, int32_t fade, InterruptFlag interrupt)
{
    if (fade_is_full(source, destination, fade)) {
        return OK;
    }
    bool finished = false;
    int32_t fade_code = OK;
    const int32_t code = toned_rows(source, destination, interrupt, &finished,
                                    [&](const ImageView* in, const ImageView* out) {
                                        if (matrix != nullptr) {
                                            color_matrix4x4(out, out, matrix, 255);
                                        }
                                        tables.apply(out);
                                        grain.apply(out, out);
                                        if (fade_code == OK) {
                                            fade_code = fade_tail(in, out, fade);
                                        }
                                    });
    return code != OK || !finished ? code : fade_code;
}

}  // namespace

int32_t automatic_tone(const ImageView* source, const ImageView* destination, InterruptFlag interrupt, bool* stopped)
{
    bool finished = false;
    const int32_t code = toned_rows(source, destination, interrupt, &finished, [](const ImageView*, const ImageView*) {});
    *stopped = code == OK && !finished;
    return code;
}

int32_t apply_cinerama(const ImageView* source, const ImageView* destination, int32_t fade, InterruptFlag interrupt)
{
    const int16_t matrix[16] = {255, 0, 0, 0, 0, 211, 20, 20, 0, 39, 230, 39, 0, 5, 5, 196};
    return toned_grade(source, destination, matrix, SampledTables(kCineramaCurve, kCineramaRed, nullptr, kCineramaBlue),
                       Grain(225, 245), fade, interrupt);
}

int32_t apply_yestercolor(const ImageView* source, const ImageView* destination, int32_t /*color*/,
                          int32_t /*draw_round_corner*/, int32_t fade, InterruptFlag interrupt)
{
    return toned_grade(source, destination, nullptr,
                       SampledTables(kYesterCurve, kYesterRed, kYesterGreen, kYesterBlue), Grain(235, 255), fade,
                       interrupt);
}

int32_t apply_custom_enhance(const ImageView* source, const ImageView* destination, float hist_s, float saturation,
                             int32_t fade, InterruptFlag interrupt)
{
    if (fade_is_full(source, destination, fade)) {
        return OK;
    }
    if (hist_s >= 0.0f && hist_s <= 1.0f) {
        const LevelsTable levels = auto_levels_table(source, nullptr, hist_s, interrupt, destination);
        if (!levels.ready || is_interrupted(interrupt)) {
            return levels.code;
        }
        // The levels table, the saturation matrix and the fade each take a
        // pixel alone: one pass over the rows.
        const uint8_t* table = levels.table;
        int32_t code = OK;
        if (!checked_rows(destination->height, interrupt, [&](int32_t y) {
                const ImageView in = row_view(source, y), out = row_view(destination, y);
                if (code == OK) {
                    code = apply_luts4(&in, &out, nullptr, table, table, table);
                }
                if (code == OK && saturation != 1.0f) {
                    code = saturation_matrix(&out, &out, saturation);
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

int32_t run_effect_cinerama(StaticCall& call) { return run_fade_only(call, apply_cinerama); }

int32_t run_effect_yestercolor(StaticCall& call)
{
    const int32_t color = call.param<int32_t>(0), corner = call.param<int32_t>(1);
    const int32_t fade = fade_param(call, 2);
    return run_effect(call, [&](FrameImages& im) {
        return apply_yestercolor(im.src(), im.dst(), color, corner, fade, im.interrupt);
    });
}

int32_t run_effect_custom_enhance(StaticCall& call)
{
    const float hist_s = call.param<float>(0), saturation = call.param<float>(1);
    const int32_t fade = fade_param(call, 2);
    return run_effect(call, [&](FrameImages& im) {
        return apply_custom_enhance(im.src(), im.dst(), hist_s, saturation, fade, im.interrupt);
    });
}

}  // namespace Filterwerk
