/*
 * Runs each look over a whole picture, either directly or with parameters read by position from a
 * StaticCall. An interrupted look still returns OK, its unreached rows holding the source.
 */
#pragma once
// Looks whose character lies in fixed per-channel tone tables, some with a
// radial darkening or gradient pass.
#include <cstdint>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/Interrupt.h"

namespace Filterwerk {

class StaticCall;

int32_t apply_sharpen_dodger(const ImageView* source, const ImageView* destination, int32_t fade,
                             InterruptFlag interrupt);
// Contrast 50 and brightness 50 leave the look's base curves as they are, clamped to 0 .. 255.
int32_t apply_tranquil(const ImageView* source, const ImageView* destination, int32_t contrast, int32_t brightness,
                       int32_t fade, InterruptFlag interrupt);
// vignette scales both radii: at 1, a longer side of 1000 darkens between roughly 283 and 636
// pixels from the centre.
int32_t apply_dusk(const ImageView* source, const ImageView* destination, float vignette, int32_t fade,
                   InterruptFlag interrupt);
int32_t apply_crossprocess(const ImageView* source, const ImageView* destination, int32_t mode, int32_t fade,
                           InterruptFlag interrupt);
// Modes 2 to 5 change only the green table; any other mode takes a fifth one.
int32_t apply_sunlesstan(const ImageView* source, const ImageView* destination, int32_t mode, int32_t fade,
                         InterruptFlag interrupt);

int32_t run_effect_sharpen_dodger(StaticCall& call);
int32_t run_effect_tranquil(StaticCall& call);
int32_t run_effect_dusk(StaticCall& call);
int32_t run_effect_crossprocess(StaticCall& call);
int32_t run_effect_sunlesstan(StaticCall& call);

}  // namespace Filterwerk
