#pragma once
// Red, green and blue of each pixel of a row times the factor of its column
// (0 .. 1), truncated; alpha kept. lomo's darkening.
#include <cstdint>

namespace Filterwerk {

void scale_by_column(uint8_t* row, const double* factor, int32_t n);

}  // namespace Filterwerk
