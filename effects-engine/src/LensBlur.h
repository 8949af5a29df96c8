#pragma once
// The out-of-focus lens blur: every pixel becomes the mean of a polygonal
// neighbourhood in a luma and colour-difference space, with a luma band of
// highlights amplified first so that they spread into bright discs.
#include <cstdint>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/Interrupt.h"

namespace Filterwerk {

class StaticCall;

// Kernel shapes of the lens blur; any other value leaves the copy.
enum LensShape : int32_t { LensOctagon = 0, LensDiamond = 1, LensTriangle = 2 };

// Always 0 (also when interrupted, which can happen between any two rows);
// ERR_NO_MEMORY when its tables cannot be allocated.
int32_t apply_effect_lens_blur(const ImageView* source, const ImageView* destination, int32_t fade,
                               int32_t threshold_lm, int32_t threshold_rm, int32_t R, int32_t shape, int32_t multi,
                               InterruptFlag interrupt);

int32_t run_effect_lens_blur(StaticCall& call);

}  // namespace Filterwerk
