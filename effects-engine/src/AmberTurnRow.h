#pragma once
// A row pass of Warming_Amber's hue turn (AmberTurn).
#include <cstdint>

#include "effects-engine/src/RowBuild.h"

namespace Filterwerk {

// AmberTurn over n pixels from in to out (which must not overlap), alpha
// copied: in the x86-64-v4 build a hand-written AVX-512BW loop, 32 pixels a
// step, in the plain build the stage's own loop; both give the stage's bytes.
void amber_turn_row(RowBuild build, const uint8_t* in, uint8_t* out, int32_t n);

}  // namespace Filterwerk
