#pragma once
// Fixed curve-and-blend looks: recipes of tone tables, colour balance,
// matrices, selective colour and blend passes (the radial gradient two of
// them share is in RadialGradient.h).
#include <cstdint>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/Interrupt.h"

namespace Filterwerk {

class StaticCall;

int32_t apply_vibrant12(const ImageView* source, const ImageView* destination, int32_t fade, InterruptFlag interrupt);
int32_t apply_retro(const ImageView* source, const ImageView* destination, int32_t fade, InterruptFlag interrupt);
int32_t apply_crisp4(const ImageView* source, const ImageView* destination, int32_t fade, InterruptFlag interrupt);
int32_t apply_sunny(const ImageView* source, const ImageView* destination, int32_t fade, InterruptFlag interrupt);
int32_t apply_drama(const ImageView* source, const ImageView* destination, int32_t fade, InterruptFlag interrupt);

int32_t run_effect_vibrant12(StaticCall& call);
int32_t run_effect_retro(StaticCall& call);
int32_t run_effect_crisp4(StaticCall& call);
int32_t run_effect_sunny(StaticCall& call);
int32_t run_effect_drama(StaticCall& call);

}  // namespace Filterwerk
