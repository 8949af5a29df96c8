#pragma once
// crisp4's stages after its second high pass, on one row: the saturation
// matrix, the fade a fifth of the way to the black-and-white mix, and the
// balance tables.
#include <cstdint>

namespace Filterwerk {

// The bytes of saturation_matrix(1.12), bw_mixer(weights) into a grey
// picture, fade_mix(grey, 51, row, row) and lookup_row4 through `tables`
// (alpha kept), n 4-byte pixels in place; `weights` are bw_mixer's eight.
// `vector` false runs those stages themselves, a piece of the row at a time
// (the tests hold both forms equal).
void crisp_finish_row(uint8_t* row, int32_t n, const int32_t* weights, const uint8_t (&tables)[3][256],
                      bool vector = true);

}  // namespace Filterwerk
