#pragma once
// Line art: the cartoon look and the two-colour sketch, drawn from the
// difference of two box-blurred grey planes, and the grey contours and neon
// edges, drawn from the Sobel edge strength.
#include <cstdint>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/Interrupt.h"
#include "effects-engine/src/lanes/PixelOrder.h"
#include "effects-engine/src/shared/OutputRows.h"

namespace Filterwerk {

class StaticCall;

// The Sobel terms of a grey plane at (x, y), rows and columns beyond the
// edge clamped into the plane.
void sobel_clamped(const ImageView& grey, int32_t x, int32_t y, int32_t& gx, int32_t& gy);

class PixelBuffer;

// A new picture of like's size in one colour: alpha 255 and red, green, blue
// from 0xRRGGBB. 0, ERR_NO_MEMORY or the code of the fill.
int32_t solid_picture(const ImageView* like, PixelBuffer& out, int32_t packed);

// Each returns 0 or the code of the shared operation that failed.
int32_t apply_effect_cartoonizer(const ImageView* source, const ImageView* destination, int32_t dog1_width,
                                 int32_t dog2_width, int32_t lower_intensity, int32_t upper_intensity,
                                 int32_t median_width, int32_t fade, InterruptFlag interrupt);
// The cartoon look's settings, as its statics take them.
struct CartoonSettings {
    int32_t dog1_width, dog2_width, lower_intensity, upper_intensity, median_width, fade;
};
// The range of the cartoon look's line plane (the difference of the two
// blurs) over the whole picture, which stretches it.
struct LineRange {
    uint8_t lo = 255, hi = 0;
};
// That range over rows first .. end - 1 of the whole source's line plane, in
// either pixel order; 0 or a code (ERR_SIZE_MISMATCH for no rows or rows
// beyond the source). The whole picture's range is the least lo and the
// greatest hi of any cut of it into bands.
int32_t cartoon_line_range(const ImageView* source, int32_t first, int32_t end, int32_t dog1_width,
                           int32_t dog2_width, LineRange& range, InterruptFlag interrupt, PixelOrder order);
// Rows rows.first .. rows.end() - 1 of the cartoon look from the whole
// source and the whole picture's line range, in either pixel order: with the
// range of cartoon_line_range, the bytes the one-call form writes there.
// Each output row reads the source rows within its windows alone.
// ERR_SIZE_MISMATCH for rows of another width or beyond the source.
int32_t cartoonizer_rows(const ImageView* source, const OutputRows& rows, const CartoonSettings& settings,
                         LineRange range, InterruptFlag interrupt, PixelOrder order);
// Colours packed as 0xRRGGBB; 0 and 0xFFFFFF give a grey picture.
int32_t apply_effect_sketcher(const ImageView* source, const ImageView* destination, int32_t dog1_width,
                              int32_t dog2_width, int32_t lower_intensity, int32_t upper_intensity, int32_t color1,
                              int32_t color2, int32_t mode, int32_t fade, InterruptFlag interrupt);
int32_t apply_effect_contours(const ImageView* source, const ImageView* destination, int32_t lines,
                              int32_t brightness, int32_t contrast, int32_t fade, InterruptFlag interrupt);
int32_t apply_effect_neoncola(const ImageView* source, const ImageView* destination, int32_t lines,
                              int32_t brightness, int32_t contrast, int32_t fade, InterruptFlag interrupt);

int32_t run_effect_cartoonizer(StaticCall& call);
int32_t run_effect_cartoonizer_levels(StaticCall& call);
int32_t run_effect_cartoonizer_rows(StaticCall& call);
int32_t run_effect_sketcher(StaticCall& call);
int32_t run_effect_contours(StaticCall& call);
int32_t run_effect_neoncola(StaticCall& call);

}  // namespace Filterwerk
