#pragma once
// Layered colour-grade looks: long chains of tone tables (built once per
// process and then only read), two-class selective colour, HSV recolouring,
// matrices and partial-opacity mixes.
#include <cstdint>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/Interrupt.h"
#include "effects-engine/src/lanes/PixelOrder.h"
#include "effects-engine/src/lanes/RowBuild.h"

namespace Filterwerk {

class StaticCall;

int32_t apply_seafoam(const ImageView* source, const ImageView* destination, int32_t fade, InterruptFlag interrupt);
int32_t apply_vintage_ivory(const ImageView* source, const ImageView* destination, int32_t fade,
                            InterruptFlag interrupt);
int32_t apply_warming_amber(const ImageView* source, const ImageView* destination, int32_t fade,
                            InterruptFlag interrupt);

// The same in a given build of the looks' own row passes (the ones above use
// best_row_build()); every build gives the same bytes.
int32_t apply_seafoam(const ImageView* source, const ImageView* destination, int32_t fade, InterruptFlag interrupt,
                      RowBuild build);
int32_t apply_vintage_ivory(const ImageView* source, const ImageView* destination, int32_t fade,
                            InterruptFlag interrupt, RowBuild build);
int32_t apply_warming_amber(const ImageView* source, const ImageView* destination, int32_t fade,
                            InterruptFlag interrupt, RowBuild build);

// The same on pixels in the given byte order, the rows a stopped call does
// not reach keeping the source's, for frames that leave the destination
// unwritten.
int32_t apply_warming_amber(const ImageView* source, const ImageView* destination, int32_t fade,
                            InterruptFlag interrupt, RowBuild build, PixelOrder order);

int32_t run_effect_Seafoam(StaticCall& call);
int32_t run_effect_vintage_ivory(StaticCall& call);
int32_t run_effect_Warming_Amber(StaticCall& call);

}  // namespace Filterwerk
