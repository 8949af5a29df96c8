#pragma once
// Painterly looks: the pencil drawing with strokes along the edge
// directions, the oil painting and the posterisation through a colour octree.
#include <cstdint>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/Interrupt.h"

namespace Filterwerk {

class StaticCall;

// Each returns 0 or the code of the shared operation that failed.
int32_t apply_effect_pencil(const ImageView* source, const ImageView* destination, float amount, float length,
                            float details, int32_t fade, InterruptFlag interrupt);
// scale is the sampling step of the window; a step of 0 or less has nothing
// to sample and leaves the source.
int32_t apply_effect_oil(const ImageView* source, const ImageView* destination, float scale, int32_t fade,
                         InterruptFlag interrupt);
int32_t apply_effect_posterize(const ImageView* source, const ImageView* destination, int32_t colors,
                               int32_t details, int32_t fade, InterruptFlag interrupt);

int32_t run_effect_pencil(StaticCall& call);
int32_t run_effect_oil(StaticCall& call);
int32_t run_effect_posterize(StaticCall& call);

}  // namespace Filterwerk
