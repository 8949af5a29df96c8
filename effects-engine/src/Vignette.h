#pragma once
// The vignette engine: the border tinted towards a colour with a
// rounded-rectangle fall-off.
#include <cstdint>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/Interrupt.h"

namespace Filterwerk {

class StaticCall;

// colour 0xRRGGBB; radius in percent of half the shorter side (limited to
// 0..100, so the band never passes the middle); algorithm 1 root, 2 linear,
// 3 (and unknown) square, 4 cube, 5 sine. Source and destination must be
// different images.
int32_t apply_vignette(const ImageView* source, const ImageView* destination, int32_t colour, int32_t radius,
                       int32_t algorithm, int32_t fade, InterruptFlag interrupt);

int32_t run_effect_vignette(StaticCall& call);

}  // namespace Filterwerk
