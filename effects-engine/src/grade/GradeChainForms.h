#pragma once
// The forms of Seafoam's and vintage_ivory's chain of row stages: the plain
// row build, pass after pass over 256-pixel pieces; the x86-64-v4 row build
// of those passes; and the whole chain in one pass of 16-bit lanes, its
// table stages looked up in registers (x86-64-v4 with AVX-512 VBMI), and
// the same one pass with AVX2 on 256-bit registers. Every form gives the
// same bytes.
#include <cstdint>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/Interrupt.h"
#include "effects-engine/src/lanes/PixelOrder.h"

namespace Filterwerk {

enum class GradeChain { plain, wide, lanes, avx2 };

int32_t apply_seafoam(const ImageView* source, const ImageView* destination, int32_t fade, InterruptFlag interrupt,
                      GradeChain chain);
int32_t apply_vintage_ivory(const ImageView* source, const ImageView* destination, int32_t fade,
                            InterruptFlag interrupt, GradeChain chain);

// The same on pixels in the given byte order; the caller's order only in
// the AVX2 form. Rows the call does not reach keep the source's, for frames
// that leave the destination unwritten.
int32_t apply_seafoam(const ImageView* source, const ImageView* destination, int32_t fade, InterruptFlag interrupt,
                      GradeChain chain, PixelOrder order);
int32_t apply_vintage_ivory(const ImageView* source, const ImageView* destination, int32_t fade,
                            InterruptFlag interrupt, GradeChain chain, PixelOrder order);

}  // namespace Filterwerk
