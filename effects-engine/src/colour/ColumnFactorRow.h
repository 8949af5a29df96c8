#pragma once
// Red, green and blue of each pixel of a row times the factor of its column
// (0 .. 1), truncated; alpha kept; for pixels in either order (alpha the
// first byte or the last). lomo's darkening; in and out do not overlap.
#include <cstdint>

#include "effects-engine/src/lanes/NextRow.h"
#include "effects-engine/src/lanes/PixelOrder.h"
#include "effects-engine/src/lanes/RowBuild.h"

namespace Filterwerk {

void scale_by_column(const uint8_t* in, uint8_t* out, const double* factor, int32_t n,
                     PixelOrder order = PixelOrder::engine);

// The same with each column's factor as its code of ScaleCodes.h: byte c
// becomes scaled_byte(c, code[x]).
void scale_by_codes(const uint8_t* in, uint8_t* out, const uint16_t* code, int32_t n, RowBuild build,
                    PixelOrder order = PixelOrder::engine);

// The same after a look-up of each colour byte in its channel's table
// (red, green, blue): byte c becomes scaled_byte(table[c], code[x]), in one
// pass of registers where the processor has the byte permutes, which also
// fetches the next row's lines as it goes (NextRow.h).
struct ColourTables {
    const uint8_t* red;
    const uint8_t* green;
    const uint8_t* blue;
};
void scale_looked_up_by_codes(const uint8_t* in, uint8_t* out, const ColourTables& tables, const uint16_t* code,
                              int32_t n, RowBuild build, PixelOrder order = PixelOrder::engine,
                              NextRow next = {});

}  // namespace Filterwerk
