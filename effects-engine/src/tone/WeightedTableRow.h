#pragma once
// A row through per-channel tables chosen by a weight of each pixel: the
// last step of the sharpen_dodger look.
#include <cstdint>

#include "effects-engine/src/lanes/PixelOrder.h"

namespace Filterwerk {

// Bytes of the channel tables: red, green and blue each have one 256-byte
// table for every weight 0 .. 255, followed by padding that the vector path
// may read (never use).
constexpr int32_t kWeightedTablesSize = 3 * 256 * 256 + 3;

// Red, green and blue (c = 0, 1, 2) of each pixel v replaced by
// tables[c][weight[x]][v], in place; alpha kept; pixels in either byte order
// (PixelOrder.h).
void weighted_table_row_plain(uint8_t* row, const int32_t* weight, const uint8_t* tables, int32_t n,
                              PixelOrder order = PixelOrder::engine);
// The same, eight pixels at a time with AVX2 gathers; only where the
// processor has AVX2.
void weighted_table_row_avx2(uint8_t* row, const int32_t* weight, const uint8_t* tables, int32_t n,
                             PixelOrder order = PixelOrder::engine);
bool weighted_table_row_has_avx2();
// The fastest of the two the processor runs.
void weighted_table_row(uint8_t* row, const int32_t* weight, const uint8_t* tables, int32_t n,
                        PixelOrder order = PixelOrder::engine);

}  // namespace Filterwerk
