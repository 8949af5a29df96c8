#pragma once
// The box blur of red, green and blue alone, for callers that read no alpha
// of the blurred rows.
#include <cstdint>

#include "effects-engine/src/SharedFilters.h"

namespace Filterwerk {

// box_blur_rows without alpha: the handed-out rows' colour bytes are
// box_blur_rows' exactly, their alpha bytes unspecified (0, or the
// four-channel blur's where the processor lacks AVX-512); codes and
// interrupts as box_blur_rows'. A quarter fewer sums per pass, and rows of 3
// bytes a pixel between the passes.
int32_t box_blur_colour_rows(const ImageView* source, int32_t window_height, int32_t window_width, int32_t passes,
                             InterruptFlag interrupt, const BlurredRow& rows);

}  // namespace Filterwerk
