#pragma once
// The low-poly mosaic: feature points where the grey gradient is strong,
// thinned by a repeatable random draw, triangulated, and every triangle
// filled with the mean colour of the source pixels it covers.
#include <cstdint>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/Interrupt.h"

namespace Filterwerk {

class StaticCall;

// 0, or the code of the final fade mix.
int32_t apply_effect_polygonize(const ImageView* source, const ImageView* destination, float density, int32_t fade,
                                InterruptFlag interrupt);

int32_t run_effect_polygonize(StaticCall& call);

}  // namespace Filterwerk
