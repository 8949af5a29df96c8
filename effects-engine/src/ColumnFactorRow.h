#pragma once
// Red, green and blue of each pixel of a row times the factor of its column
// (0 .. 1), truncated; alpha kept. lomo's darkening.
#include <cstdint>

namespace Filterwerk {

// The fastest path this processor has.
void scale_by_column(uint8_t* row, const double* factor, int32_t n);

// The plain loop, and the AVX-512 one (call it only when it is available);
// both give the same bytes.
void scale_by_column_plain(uint8_t* row, const double* factor, int32_t n);
bool scale_by_column_fast_available();
void scale_by_column_fast(uint8_t* row, const double* factor, int32_t n);

}  // namespace Filterwerk
