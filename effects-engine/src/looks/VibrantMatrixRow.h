#pragma once
// Vibrant12's last stages on one row: the tone's saturation, its composed
// tables, then its matrix.
#include <cstdint>

#include "effects-engine/src/lanes/RowBuild.h"

namespace Filterwerk {

// saturation_matrix(saturation)'s bytes, then each colour byte through its
// channel's table, then red (100 r - 2 g + 2 b) / 100, green (2 r + 100 g -
// 2 b) / 100, blue (-2 r + 2 g + 100 b) / 100, each quotient truncated and
// clamped; alpha kept. In place, n pixels.
void vibrant_matrix_row(uint8_t* row, int32_t n, float saturation, const uint8_t (&tables)[3][256], RowBuild build);

}  // namespace Filterwerk
