#pragma once
// Painterly looks: the pencil drawing with strokes along the edge
// directions, the oil painting and the posterisation through a colour octree.
#include <cstdint>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/Interrupt.h"
#include "effects-engine/src/lanes/PixelOrder.h"
#include "effects-engine/src/shared/OutputRows.h"

namespace Filterwerk {

class StaticCall;

// Each returns 0 or the code of the shared operation that failed.
int32_t apply_effect_pencil(const ImageView* source, const ImageView* destination, float amount, float length,
                            float details, int32_t fade, InterruptFlag interrupt);
// The pencil in three row forms, of which the one call is each over all
// rows in turn. Its field: for each picture row, the smoothed orientation
// field's x components (width floats), its y components (width floats) and
// the row's sum of their squares (a double): pencil_field_cells four-byte
// cells a row.
inline int32_t pencil_field_cells(int32_t width) { return 2 * width + 2; }
// Its strokes: for each picture row, each pixel's stroke as its half vector,
// the rows of every pixel (width int32), the columns of every pixel (width
// int32), then the row's largest |rows| and a cell of zero: a plane as wide
// as the field.
inline int32_t pencil_stroke_cells(int32_t width) { return 2 * width + 2; }
// Rows first .. first + field->height - 1 of the field of the whole source
// (either pixel order); each reads the source rows within four of it.
int32_t pencil_field_rows(const ImageView* source, int32_t first, const ImageView* field, InterruptFlag interrupt,
                          PixelOrder order);
// Rows first .. first + strokes->height - 1 of the strokes, from the whole
// picture's field (the rows' sums taken in row order give the field's root
// mean square, by which each row's field is divided).
int32_t pencil_stroke_rows(const ImageView* field, int32_t first, const ImageView* strokes, float length,
                           float details, InterruptFlag interrupt);
// Rows rows.first .. rows.end() - 1 of the pencil from the whole picture's
// strokes: each pixel darkened once by every stroke over it, then the fade.
int32_t pencil_rows(const ImageView* source, const OutputRows& rows, const ImageView* strokes, float amount,
                    int32_t fade, InterruptFlag interrupt, PixelOrder order);
// scale is the sampling step of the window; a step of 0 or less has nothing
// to sample and leaves the source.
int32_t apply_effect_oil(const ImageView* source, const ImageView* destination, float scale, int32_t fade,
                         InterruptFlag interrupt);
int32_t apply_effect_posterize(const ImageView* source, const ImageView* destination, int32_t colors,
                               int32_t details, int32_t fade, InterruptFlag interrupt);

int32_t run_effect_pencil(StaticCall& call);
int32_t run_effect_pencil_field(StaticCall& call);
int32_t run_effect_pencil_strokes(StaticCall& call);
int32_t run_effect_pencil_rows(StaticCall& call);
int32_t run_effect_oil(StaticCall& call);
int32_t run_effect_posterize(StaticCall& call);

}  // namespace Filterwerk
