#pragma once
// crisp4's rows: its opening (the soft light under the first high pass and
// the opening tables), and its stages after the second high pass (the
// saturation matrix, the fade a fifth of the way to the black-and-white mix,
// and the balance tables).
#include <cstdint>

namespace Filterwerk {

// The bytes of saturation_matrix(1.12), bw_mixer(weights) into a grey
// picture, fade_mix(grey, 51, row, row) and lookup_row4 through `tables`
// (alpha kept), n 4-byte pixels in place; `weights` are bw_mixer's eight.
// `vector` false runs those stages themselves, a piece of the row at a time
// (the tests hold both forms equal).
void crisp_finish_row(uint8_t* row, int32_t n, const int32_t* weights, const uint8_t (&tables)[3][256],
                      bool vector = true);

// The same after high_pass_detail_row(row, blurred, row, n), in the same
// pass over the row's pixels.
void crisp_detail_finish_row(uint8_t* row, const uint8_t* blurred, int32_t n, const int32_t* weights,
                             const uint8_t (&tables)[3][256], bool vector = true);

// high_pass_soft_light_row(in, blurred, out, n), then each colour byte
// through its channel's table; out may be in or blurred.
void crisp_opening_row(const uint8_t* in, const uint8_t* blurred, uint8_t* out, int32_t n,
                       const uint8_t (&tables)[3][256], bool vector = true);

}  // namespace Filterwerk
