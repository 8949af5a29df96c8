#pragma once
// The sunny look's stages after its colour matrices in one pass where the
// processor has AVX-512 VBMI beside x86-64-v4, or AVX2: the curve, the tint
// by the warm colour at each pixel's luma, then the radial gradient's screen.
#include <cstdint>

#include "effects-engine/src/lanes/PixelOrder.h"
#include "effects-engine/src/blend/RadialGradient.h"
#include "effects-engine/src/lanes/RowBuild.h"

namespace Filterwerk {

// Whether sunny_curve_tint_row runs here: the wide build and the VBMI byte
// look-ups, or AVX2.
bool sunny_curve_tint_available(RowBuild build);
// n pixels from in to out (apart), alpha kept: each colour byte through
// curve, then channel c's byte v becomes tint_soft_light(v, warm[c][luma])
// with luma the curved pixel's luma_of, then screen_gradient(that byte,
// weight[x], colour[c][x]) with the gradient's bytes of pixel x. The same
// bytes as lookup_row4, luma_colours, tint_soft_light_row and a gradient's
// screen blend_piece in turn; only where sunny_curve_tint_available. The
// VBMI form where the processor has it, else the AVX2 one.
void sunny_curve_tint_row(const uint8_t* in, uint8_t* out, int32_t n, const uint8_t* curve,
                          const uint8_t (&warm)[3][256], const RadialGradient::RowBytes& gradient);
// Whether sunny_curve_tint_row runs the AVX2 form here: the processor has
// AVX2 and not the VBMI form.
bool sunny_curve_tint_avx2_is_fastest();
// The same in its AVX2 form on pixels in the given byte order; only where
// isa_available(InstructionSet::avx2).
void sunny_curve_tint_avx2_row(const uint8_t* in, uint8_t* out, int32_t n, const uint8_t* curve,
                               const uint8_t (&warm)[3][256], const RadialGradient::RowBytes& gradient,
                               PixelOrder order);

}  // namespace Filterwerk
