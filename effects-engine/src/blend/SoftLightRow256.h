#pragma once
// The radial gradient's soft light (RadialGradient's soft light row) on 16
// pixels a step with AVX2 (SoftLightLanes256.h), the plain row's bytes.
#include <cstdint>

namespace Filterwerk {

// The whole steps of 16 pixels of n in place, at the weights and the
// gradient colour's red, green and blue bytes given per pixel, alpha kept,
// where isa_available(InstructionSet::avx2); returns how many pixels it did
// (0 elsewhere), the caller does the rest.
int32_t soft_light_steps_avx2(uint8_t* row, const uint8_t* weight, int32_t n, const uint8_t* red,
                              const uint8_t* green, const uint8_t* blue);

}  // namespace Filterwerk
