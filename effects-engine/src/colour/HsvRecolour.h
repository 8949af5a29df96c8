#pragma once
// The recolouring of the layered grades: each channel mixed 1 : 4 with the
// pixel's base colour (its value, and that value less its saturation, less
// 28/30 of it), then through its curve.
#include <array>
#include <cstdint>

#include "effects-engine/src/lanes/RowBuild.h"

namespace Filterwerk {

// tables[c][v] for red, green, blue.
using ChannelTables = std::array<std::array<uint8_t, 256>, 3>;
using RecolourCurves = ChannelTables;

// One row of 4-byte pixels from in to out (which may be the same row),
// alpha kept: each channel through its table of before, then recoloured, in
// the given build of the mix's pass (both give the same bytes).
void hsv_recolour_row(const ChannelTables& before, const RecolourCurves& curves, const uint8_t* in, uint8_t* out,
                      int32_t n, RowBuild build);

}  // namespace Filterwerk
