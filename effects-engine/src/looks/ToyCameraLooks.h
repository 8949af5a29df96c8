#pragma once
// Double-exposure toy-camera looks: shifted copies recombined in hard light.
#include <cstdint>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/Interrupt.h"

namespace Filterwerk {

class StaticCall;

int32_t apply_holgaart1(const ImageView* source, const ImageView* destination, int32_t left, int32_t right,
                        int32_t fade, InterruptFlag interrupt);
// right is limited to 0 and up (100 and more skips the second exposure).
int32_t apply_holgaart4(const ImageView* source, const ImageView* destination, int32_t left, int32_t right,
                        int32_t v, const ImageView* overlay, int32_t fade, InterruptFlag interrupt);

int32_t run_effect_holgaart1(StaticCall& call);
int32_t run_effect_holgaart4(StaticCall& call);

}  // namespace Filterwerk
