#pragma once
// Local retouch: red-eye removal inside a circle, iris recolouring inside
// discs and blemish healing with a blurred, shrunk copy of the surroundings.
#include <cstdint>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/Interrupt.h"

namespace Filterwerk {

class StaticCall;

int32_t apply_redeye(const ImageView* source, const ImageView* destination, int32_t center_x, int32_t center_y,
                     float radius);
int32_t apply_coloreye(const ImageView* source, const ImageView* destination, float hue, float delta_saturation,
                       const int32_t* xs, const int32_t* ys, const float* radii, int32_t count,
                       InterruptFlag interrupt);
// Spots whose centre lies outside the picture are skipped.
int32_t apply_blemishfix(const ImageView* source, const ImageView* destination, const int32_t* xs, const int32_t* ys,
                         const int32_t* radii, const int32_t* amounts, int32_t count, int32_t fade,
                         InterruptFlag interrupt);

int32_t run_effect_redeye(StaticCall& call);
int32_t run_effect_coloreye(StaticCall& call);
int32_t run_effect_blemishfix(StaticCall& call);

}  // namespace Filterwerk
