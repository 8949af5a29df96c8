#pragma once
// The distortions: circle warps (caricature, fish-eye, swirl), the ripple,
// the column and fan shifts, the polar swap, the half mirror, the little
// planet, and the stroke painter and pixel jitter of effect_shear.
#include <cstdint>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/Interrupt.h"
#include "effects-engine/src/lanes/PixelOrder.h"
#include "effects-engine/src/shared/OutputRows.h"

namespace Filterwerk {

class StaticCall;

// A line by Bresenham's integer algorithm from (x0, y0) to (x1, y1), both
// ends included: visit(x, y) for every step.
template <class Visit>
void bresenham_line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Visit visit)
{
    const int32_t dx = x1 > x0 ? x1 - x0 : x0 - x1, sx = x0 < x1 ? 1 : -1;
    const int32_t dy = -(y1 > y0 ? y1 - y0 : y0 - y1), sy = y0 < y1 ? 1 : -1;
    int32_t err = dx + dy;
    while (true) {
        visit(x0, y0);
        if (x0 == x1 && y0 == y1) {
            return;
        }
        const int32_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

// Each returns 0 (effect_shear: or the code of its final resize). The
// destination starts as a copy of the source.
int32_t apply_effect_caricature(const ImageView* source, const ImageView* destination, float center_x_percent,
                                float center_y_percent, float radius_percent, InterruptFlag interrupt);
int32_t apply_effect_fisheye(const ImageView* source, const ImageView* destination, float center_x_percent,
                             float center_y_percent, float radius_percent, InterruptFlag interrupt);
int32_t apply_effect_swirled(const ImageView* source, const ImageView* destination, float center_x_percent,
                             float center_y_percent, float radius_percent, float angle, InterruptFlag interrupt);
// The centre and radius are fractions of the size, not percentages.
int32_t apply_effect_water(const ImageView* source, const ImageView* destination, float centre_x, float centre_y,
                           float radius, float wavebloom, float phase);
int32_t apply_effect_bathroom1(const ImageView* source, const ImageView* destination);
int32_t apply_effect_bathroom2(const ImageView* source, const ImageView* destination, float center_x_percent,
                               float center_y_percent, float radius_percent);
int32_t apply_effect_cylindermirror(const ImageView* source, const ImageView* destination);
int32_t apply_effect_mirrors(const ImageView* source, const ImageView* destination, int32_t flip_mode, int32_t mode,
                             int32_t offset_percent);
int32_t apply_effect_tiny_planet(const ImageView* source, const ImageView* destination, float scale,
                                 int32_t distance, InterruptFlag interrupt);
// Strokes come from the engine's generator seeded with 567 on every call, and
// so does the jitter of shape 4: the same picture always gives the same result.
int32_t apply_effect_shear(const ImageView* source, const ImageView* destination, int32_t shape, float angle,
                           float distance, float scale, InterruptFlag interrupt);

// The row forms: rows.first .. rows.end() - 1 of the result from the whole
// source, in either pixel order, the bytes of the one-call form's rows
// (which is the row form of all rows); ERR_SIZE_MISMATCH for rows of
// another width or beyond the source. The destination rows need no start.
int32_t caricature_rows(const ImageView* source, const OutputRows& rows, float center_x_percent,
                        float center_y_percent, float radius_percent, InterruptFlag interrupt, PixelOrder order);
int32_t fisheye_rows(const ImageView* source, const OutputRows& rows, float center_x_percent,
                     float center_y_percent, float radius_percent, InterruptFlag interrupt, PixelOrder order);
int32_t swirled_rows(const ImageView* source, const OutputRows& rows, float center_x_percent,
                     float center_y_percent, float radius_percent, float angle, InterruptFlag interrupt,
                     PixelOrder order);
// Moves whole pixels alone (either order) and runs to the end.
int32_t bathroom2_rows(const ImageView* source, const OutputRows& rows, float center_x_percent,
                       float center_y_percent, float radius_percent, InterruptFlag, PixelOrder);

int32_t run_effect_caricature(StaticCall& call);
int32_t run_effect_caricature_rows(StaticCall& call);
int32_t run_effect_fishEye_rows(StaticCall& call);
int32_t run_effect_swirled_rows(StaticCall& call);
int32_t run_effect_bathroom2_rows(StaticCall& call);
int32_t run_effect_fishEye(StaticCall& call);
int32_t run_effect_swirled(StaticCall& call);
int32_t run_effect_water(StaticCall& call);
int32_t run_effect_bathroom1(StaticCall& call);
int32_t run_effect_bathroom2(StaticCall& call);
int32_t run_effect_cylinderMirror(StaticCall& call);
int32_t run_effect_mirrors(StaticCall& call);
int32_t run_effect_tiny_planet(StaticCall& call);
int32_t run_effect_shear(StaticCall& call);

}  // namespace Filterwerk
