#pragma once
// Rows of the black-and-white mix with eight class weights (bw_mix_pixel):
// alpha 255 and the grey in the three colour channels.
#include <cstdint>

namespace Filterwerk {

// One row; in and out may be the same row. Takes the AVX-512 or the AVX2
// path when the processor has it and bw_mix_fast_path(weights) holds, else
// the plain loop; all give the same bytes.
void bw_mix_row(const uint8_t* in, uint8_t* out, int32_t n, const int32_t* weights);
// The plain loop, whatever the processor (tests compare both paths).
void bw_mix_row_plain(const uint8_t* in, uint8_t* out, int32_t n, const int32_t* weights);
// The greys alone, one byte a pixel (for looks that go on from the grey);
// the same dispatch as bw_mix_row.
void bw_mix_greys(const uint8_t* in, uint8_t* grey, int32_t n, const int32_t* weights);
void bw_mix_greys_plain(const uint8_t* in, uint8_t* grey, int32_t n, const int32_t* weights);
// Whether bw_mix_row and bw_mix_greys take a vector path for these weights.
bool bw_mix_fast_path(const int32_t* weights);

}  // namespace Filterwerk
