#pragma once
// Gradient-domain tone mapping: the gradients of the log luminance are
// attenuated, large ones more than small ones, the field is integrated back
// by a Poisson solve, and the colours follow the new luminance.
#include <cstdint>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/Interrupt.h"
#include "effects-engine/src/lanes/PixelOrder.h"
#include "effects-engine/src/shared/OutputRows.h"

namespace Filterwerk {

class StaticCall;

// The approximate power of the tone mapper: the upper 32 bits of x's double
// scaled around those of 1.0, the lower 32 bits cleared.
double fast_pow(double x, double y);

// luminance and output: float planes of the same size, values 0..1. The new
// luminance, normalised between its 0.1 and 99.5 percentiles (values <= 0
// become 1e-4); a flat result keeps the input. 0, ERR_NO_MEMORY or a code of
// the shared float-plane operations.
int32_t fattal_solve(const ImageView* luminance, const ImageView* output, float alfa, float beta, float noise,
                     bool multi_scale, InterruptFlag interrupt);

// A working size may hold at most as many pixels as the picture or as the
// program's largest working picture, whichever is more.
inline constexpr int64_t kLargestWorkingPixels = int64_t{2048} * 2048;

// source and destination in the same order. 0 or a code of the shared
// operations (the destination is then not written); internal_width or
// internal_height <= 0 solves at the picture's size, a working size of more
// pixels than allowed above gives ERR_SIZE_MISMATCH. A stopped call leaves
// the source in the rows it did not reach.
int32_t apply_effect_fattal(const ImageView* source, const ImageView* destination, float alfa, float beta,
                            float saturation, float noise, int32_t mode, int32_t internal_width,
                            int32_t internal_height, int32_t fade, InterruptFlag interrupt,
                            PixelOrder order = PixelOrder::engine);

// At a working size the look is two steps. The first reads the whole
// picture: its grey resampled to the working size and solved there, into
// plane (a float plane of the working size, source in either order, with
// the working size's bound above). The second makes each output row from its
// own source row and the plane resampled to the picture's size, so any band
// of rows can be made alone: rows of the result as apply_effect_fattal gives
// them at plane's size (source and rows in the same order). A stopped call
// leaves the source in the rows it did not reach.
int32_t fattal_working_luminance(const ImageView* source, const ImageView* plane, float alfa, float beta,
                                 float noise, int32_t mode, InterruptFlag interrupt, PixelOrder order);
int32_t fattal_rows(const ImageView* source, const OutputRows& rows, const ImageView* plane, float saturation,
                    int32_t fade, InterruptFlag interrupt, PixelOrder order);

int32_t run_effect_fattal(StaticCall& call);
int32_t run_effect_fattal_luminance(StaticCall& call);
int32_t run_effect_fattal_rows(StaticCall& call);

}  // namespace Filterwerk
