#pragma once

#include <cstdint>

#include "cutout-engine/color/ColourCache.h"
#include "effects-engine/primitives/ImageView.h"

namespace Maskwright {

// The Lab bytes of one colour: L* x 2.55, a* + 127, b* + 127, each clamped
// to 0..255 and cut toward zero. All arithmetic in single precision.
struct LabBytes {
  uint8_t l, a, b;
};
LabBytes lab_bytes(uint8_t red, uint8_t green, uint8_t blue);

// Converts row `row` of the 4-byte engine-order image `source` into the same
// row of `destination`: width triples (L, a, b) from the row's first byte;
// the rest of the destination row is left as it is. Alpha is not read.
// The destination may be the source itself (the triples never overtake the
// pixels still to be read).
// `cache` remembers conversions across the rows of one picture.
void lab_row(const Filterwerk::ImageView& source, const Filterwerk::ImageView& destination, int32_t row,
             ColourCache<LabBytes>& cache);

}  // namespace Maskwright
