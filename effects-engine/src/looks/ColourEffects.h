#pragma once
// Parametric colour effects: film levels, grey conversions, sepia, whitening,
// hue replacement, linear vintage tables, contrast-curve cross processing,
// the lomo look, luminance recombination and the bare fade.
#include <cstdint>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/Interrupt.h"

#include "effects-engine/src/lanes/PixelOrder.h"

namespace Filterwerk {

class StaticCall;

int32_t apply_film(const ImageView* source, const ImageView* destination, float low_level, float high_level,
                   float low_output_level, float high_output_level, float gamma, int32_t desaturate, int32_t fade);
// Writes every row, or keeps the source's in those an interrupt left
// (SourceRows.h); the pictures may be in either byte order.
int32_t apply_blackandwhite(const ImageView* source, const ImageView* destination, int32_t mode, int32_t fade,
                            InterruptFlag interrupt, PixelOrder order = PixelOrder::engine);
int32_t apply_blackandwhite_8(const ImageView* source, const ImageView* destination, const uint8_t* colors,
                              uint32_t colors_length, int32_t fade, InterruptFlag interrupt);
int32_t apply_sepia(const ImageView* source, const ImageView* destination, int32_t fade);
int32_t apply_teethwhiten(const ImageView* source, const ImageView* destination, int32_t fade);
int32_t apply_invert(const ImageView* source, const ImageView* destination, float delta_saturation, float hue,
                     bool invert, InterruptFlag interrupt);
int32_t apply_vintage(const ImageView* source, const ImageView* destination, float amount, int32_t mode,
                      int32_t fade, InterruptFlag interrupt);
int32_t apply_crossprocessing(const ImageView* source, const ImageView* destination, float contrast, float amount,
                              int32_t mode, int32_t fade, InterruptFlag interrupt);
int32_t apply_lomo(const ImageView* source, const ImageView* destination, float v, float contrast, float amount,
                   int32_t mode, int32_t fade, InterruptFlag interrupt);
// The chroma of the source with the luma the destination holds; source and
// destination must be different images.
int32_t apply_colors_preserved(const ImageView* source, const ImageView* destination);
int32_t apply_fade(const ImageView* source, const ImageView* destination, int32_t fade);

int32_t run_effect_Film(StaticCall& call);
int32_t run_effect_blackandwhite(StaticCall& call);
int32_t run_effect_blackandwhite_8(StaticCall& call);
int32_t run_effect_sepia(StaticCall& call);
int32_t run_effect_teethWhiten(StaticCall& call);
int32_t run_effect_invert(StaticCall& call);
int32_t run_effect_vintage(StaticCall& call);
int32_t run_effect_crossprocessing(StaticCall& call);
int32_t run_effect_lomo(StaticCall& call);
int32_t run_effect_colors_preserved(StaticCall& call);
int32_t run_fade_Effects(StaticCall& call);

}  // namespace Filterwerk
