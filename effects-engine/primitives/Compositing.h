#pragma once
// Mixing two 4-byte images.
#include <cstdint>

#include "effects-engine/primitives/ImageView.h"

namespace Filterwerk {

// Straight-alpha "top over bottom" into output; colour bytes are clamped to
// 255, so a light top over a light bottom never wraps round to dark.
int32_t alpha_over(const ImageView* top, const ImageView* bottom, const ImageView* output);

// Every byte, alpha included: output = (a x w + b x (255 - w)) / 255, truncated.
int32_t fade_mix(const ImageView* a, uint8_t weight, const ImageView* b, const ImageView* output);

// The 8-bit weight of the fade tail: the low 8 bits of
// trunc((1 - fade / 100) x 255) in 32-bit floats.
uint8_t fade_weight(int32_t fade);

}  // namespace Filterwerk
