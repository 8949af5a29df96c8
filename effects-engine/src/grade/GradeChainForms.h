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

// What an instruction level gives the chain: AVX2, the rest of x86-64-v4,
// and VBMI's byte permutes (the look-ups in registers of the one pass of
// 16-bit lanes).
struct GradeChainSets {
    bool avx2 = false;
    bool x86_64_v4 = false;
    bool vbmi = false;
};

// The sets in force: the processor's, under the cap.
GradeChainSets grade_chain_sets();

// The fastest chain the sets run: the one pass of 16-bit lanes where the
// look-ups are in registers, else the AVX2 pass, else the plain passes. The
// x86-64-v4 build of the separate passes is never the choice: without the
// look-ups in registers it runs slower than the AVX2 pass.
GradeChain grade_chain(const GradeChainSets& sets);

// The chain both looks' calls take here: grade_chain of the sets in force.
GradeChain grade_chain_in_force();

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
