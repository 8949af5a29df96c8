#pragma once
// Looks that first measure the picture: a luminance stretch and gamma from
// the histogram of a reduced copy, then fixed tables and grain; and the
// enhance tool's histogram stretch with a saturation factor.
#include <cstdint>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/Interrupt.h"

namespace Filterwerk {

class StaticCall;

// The automatic tone step from source to destination; a picture of one grey
// level is left as it is. 0, a primitive's code, or 0 when interrupted (then
// *stopped is set).
int32_t automatic_tone(const ImageView* source, const ImageView* destination, InterruptFlag interrupt,
                       bool* stopped);

int32_t apply_cinerama(const ImageView* source, const ImageView* destination, int32_t fade, InterruptFlag interrupt);
int32_t apply_yestercolor(const ImageView* source, const ImageView* destination, int32_t color,
                          int32_t draw_round_corner, int32_t fade, InterruptFlag interrupt);
int32_t apply_custom_enhance(const ImageView* source, const ImageView* destination, float hist_s, float saturation,
                             int32_t fade, InterruptFlag interrupt);

int32_t run_effect_cinerama(StaticCall& call);
int32_t run_effect_yestercolor(StaticCall& call);
int32_t run_effect_custom_enhance(StaticCall& call);

}  // namespace Filterwerk
