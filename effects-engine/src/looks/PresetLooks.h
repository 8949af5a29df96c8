#pragma once
// Fixed curve-and-blend looks: recipes of tone tables, colour balance,
// matrices, selective colour and blend passes (the radial gradient two of
// them share is in RadialGradient.h).
#include <cstdint>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/Interrupt.h"
#include "effects-engine/src/lanes/PixelOrder.h"

namespace Filterwerk {

class StaticCall;

int32_t apply_vibrant12(const ImageView* source, const ImageView* destination, int32_t fade, InterruptFlag interrupt);
// The same on pixels in the given byte order, the rows a stopped call does
// not reach keeping the source's in the caller's, for the arrays of a call
// that do not overlap.
int32_t apply_vibrant12(const ImageView* source, const ImageView* destination, int32_t fade, InterruptFlag interrupt,
                        PixelOrder order);
int32_t apply_retro(const ImageView* source, const ImageView* destination, int32_t fade, InterruptFlag interrupt);
// The same on pixels in the given byte order, the rows a stopped call does
// not reach keeping the source's, for frames that leave the destination
// unwritten.
int32_t apply_retro(const ImageView* source, const ImageView* destination, int32_t fade, InterruptFlag interrupt,
                    PixelOrder order);
int32_t apply_crisp4(const ImageView* source, const ImageView* destination, int32_t fade, InterruptFlag interrupt);
int32_t apply_sunny(const ImageView* source, const ImageView* destination, int32_t fade, InterruptFlag interrupt);
// The same on pixels in the given byte order (the caller's only where
// sunny_curve_tint_avx2_is_fastest()), the rows a stopped call does not reach
// keeping the source's, for frames that leave the destination unwritten.
int32_t apply_sunny(const ImageView* source, const ImageView* destination, int32_t fade, InterruptFlag interrupt,
                    PixelOrder order);
int32_t apply_drama(const ImageView* source, const ImageView* destination, int32_t fade, InterruptFlag interrupt);

int32_t run_effect_vibrant12(StaticCall& call);
int32_t run_effect_retro(StaticCall& call);
int32_t run_effect_crisp4(StaticCall& call);
int32_t run_effect_sunny(StaticCall& call);
int32_t run_effect_drama(StaticCall& call);

}  // namespace Filterwerk
