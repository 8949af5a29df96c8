#pragma once
// Noise reduction over a three-level Laplacian pyramid in a luma and chroma
// space: at each level the detail layer is smoothed where its local variance
// is small and kept where it is large.
#include <cstdint>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/Interrupt.h"

namespace Filterwerk {

class StaticCall;

// The destination is read as scratch memory before it receives the result.
// 0, ERR_NO_MEMORY, or the code of the final saturation matrix.
int32_t apply_pyramid_noisereduction(const ImageView* source, const ImageView* destination, float lumo_sigma,
                                     float chromo_sigma, float details, float contrast, float saturation,
                                     int32_t fade, InterruptFlag interrupt);

int32_t run_pyramid_noisereduction(StaticCall& call);

}  // namespace Filterwerk
