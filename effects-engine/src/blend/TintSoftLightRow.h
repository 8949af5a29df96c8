#pragma once
// Four tenths of the soft light of a colour given per pixel over a row
// (tint_soft_light of BlendArithmetic.h on each channel), in the two builds
// RowBuild names; both give the same bytes (TintSoftLightRowTest compares
// them with the formula).
#include <cstdint>

#include "effects-engine/src/lanes/RowBuild.h"

namespace Filterwerk {

// n pixels from in to out (the same row or not overlapping), alpha kept:
// channel c of pixel x takes tint_soft_light(its byte, colour[(1 + c) n +
// x]), the colour's planes as luma_colours lays them out after the luma.
void tint_soft_light_row(const uint8_t* in, const uint8_t* colour, uint8_t* out, int32_t n, RowBuild build);

}  // namespace Filterwerk
