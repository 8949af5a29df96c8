#pragma once
// What the effect cores of the looks share: the fade convention, checked row
// passes, tables given at sample points and the statics' parameter reading.
#include <cstdint>
#include <initializer_list>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/Interrupt.h"
#include "effects-engine/primitives/PixelBuffer.h"
#include "effects-engine/primitives/RowDriver.h"
#include "effects-engine/src/statics/StaticCall.h"

namespace Filterwerk {

// fade = 100: copies the source into the destination and answers true (the
// core is done).
bool fade_is_full(const ImageView* source, const ImageView* destination, int32_t fade);
// The opening most cores share: the destination must have the source's size
// (else code is that check's); fade 100 (after clamping to 0..100) copies the
// source; then each scratch buffer gets an image of the source's size with
// its bytes per pixel (ERR_NO_MEMORY, before any pixel is touched, when one
// cannot be had). done: the core has nothing more to do and returns code.
struct CoreOpening {
    int32_t code = 0;
    bool done = false;
};
struct Scratch {
    PixelBuffer* buffer;
    int32_t bytes_per_pixel;
};
CoreOpening open_core(const ImageView* source, const ImageView* destination, int32_t fade,
                      std::initializer_list<Scratch> scratch = {});
// An image for a core's intermediate results; a failed allocation throws
// std::bad_alloc, which the static answers with ERR_NO_MEMORY.
PixelBuffer scratch_image(int32_t width, int32_t height, int32_t bytes_per_pixel);

// The fade tail: for 0 < fade < 100 the destination is mixed with the source
// (fade_mix with fade_weight(fade)); its code, else 0.
int32_t fade_tail(const ImageView* source, const ImageView* destination, int32_t fade);

// Row y of the image alone, as an image one row high: chains of stages that
// each take a pixel alone run row by row over such views, so a row goes
// through all of them while it is in the cache.
inline ImageView row_view(const ImageView* image, int32_t y)
{
    return {image->row(y), 1, image->width, image->stride_bytes};
}

// A row pass that tests the interrupt flag at the start of every row; false
// when it was interrupted.
template <class PerRow>
bool checked_rows(int32_t rows, InterruptFlag interrupt, PerRow&& per_row)
{
    bool stopped = false;
    for_each_row(rows, [&](int32_t y) {
        if (stopped || (stopped = is_interrupted(interrupt))) {
            return;
        }
        per_row(y);
    });
    return !stopped;
}

// The image through the three tables, then mixed into itself with weight:
// (T weight + image (255 - weight)) / 255 per channel is a function of the
// channel's byte alone, so this is one pass through the three mixed tables
// (alpha, mixed with itself, stays as it is). Codes of apply_luts4.
int32_t mix_through(const ImageView* image, const uint8_t* red, const uint8_t* green, const uint8_t* blue,
                    uint8_t weight);
// The tables of that mix, one per channel: mixed[c][v] = mixed_byte(table c
// [v], v, weight), for callers that run it on many rows.
void mixed_tables(const uint8_t* red, const uint8_t* green, const uint8_t* blue, uint8_t weight,
                  uint8_t (&mixed)[3][256]);
// One byte of that mix: (t weight + v (255 - weight)) / 255.
inline uint8_t mixed_byte(uint32_t t, uint32_t v, uint32_t weight)
{
    return static_cast<uint8_t>((t * weight + v * (255u - weight)) / 255u);
}

// clamp(trunc(v), 0, 255) of any float, NaN giving 0: a scaled distance as
// the index of a 256-entry table, without a call per pixel.
inline int32_t table_index(float v) { return v >= 255.0f ? 255 : (v > 0.0f ? static_cast<int32_t>(v) : 0); }

// A fixed monotone table given by its values at 0, 16, ..., 240 and 255. The
// entries between two samples are interpolated linearly (rounded to the
// nearest integer), so the table rises monotonically from sample to sample.
constexpr void sampled_table(const uint8_t* samples17, uint8_t* lut)
{
    for (int32_t k = 0; k < 16; ++k) {
        const int32_t x0 = 16 * k;
        const int32_t x1 = k == 15 ? 255 : 16 * (k + 1);
        const int32_t y0 = samples17[k], y1 = samples17[k + 1];
        for (int32_t x = x0; x <= x1; ++x) {
            const int32_t num = (y1 - y0) * (x - x0);
            const int32_t den = x1 - x0;
            lut[x] = static_cast<uint8_t>(y0 + (num >= 0 ? (2 * num + den) / (2 * den) : -((-2 * num + den) / (2 * den))));
        }
    }
}

// The fade parameter k (after the common six), limited to 0..100.
int32_t fade_param(const StaticCall& call, int32_t k);

// A core of the form core(source, destination, fade, interrupt).
using FadeCore = int32_t (*)(const ImageView*, const ImageView*, int32_t, InterruptFlag);
// The static of a look whose parameters are (fade, interruptable, instanceID).
int32_t run_fade_only(StaticCall& call, FadeCore core);

}  // namespace Filterwerk
