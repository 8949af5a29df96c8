#pragma once
// crisp4's stages after its second high pass, on one row: the saturation
// matrix, the fade half a fifth towards the black-and-white mix, and the
// balance tables, each piece of the row through all of them while it is in
// the first-level cache.
#include <cstdint>

namespace Filterwerk {

// The bytes of saturation_matrix(1.12), bw_mixer6(weights) into a grey
// picture, fade_mix(grey, 51, row, row) and lookup_row4 through `tables`
// (alpha kept), n 4-byte pixels in place. `weights` are bw_mixer's eight.
void crisp_finish_row(uint8_t* row, int32_t n, const int32_t* weights, const uint8_t (&tables)[3][256]);

// The fade alone: every byte b of the n pixels becomes (51 G + 204 b) / 255
// with G the pixel's grey, 255 for alpha (fade_mix of the grey pixel over
// the row with weight 51).
void crisp_fade_to_grey(uint8_t* row, const uint8_t* grey, int32_t n);

}  // namespace Filterwerk
