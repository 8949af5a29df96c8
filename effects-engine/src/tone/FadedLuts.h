#pragma once
// A look made of per-channel tables, with its fade tail folded into them.
#include <cstdint>

#include "effects-engine/primitives/ImageView.h"

namespace Filterwerk {

// apply_luts4 followed by fade_tail: the mix of a table's output with the
// byte it came from is a function of that byte alone, so for 0 < fade < 100
// the tables are mixed first and the picture makes one pass. A null table
// is the identity. Codes of apply_luts4.
int32_t apply_luts4_faded(const ImageView* source, const ImageView* destination, const uint8_t* alpha,
                          const uint8_t* red, const uint8_t* green, const uint8_t* blue, int32_t fade);

}  // namespace Filterwerk
