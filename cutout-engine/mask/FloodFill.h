#pragma once

#include <cstdint>
#include <vector>

#include "effects-engine/primitives/ImageView.h"

namespace Maskwright {

// Scanline fill of the 4-connected region of `old_value` that contains
// (x, y), with `new_value`, in a 1-byte plane. A seed whose pixel is not
// `old_value` fills nothing. The stack grows as needed (std::bad_alloc when
// memory runs out), so a fill always covers its whole region; pass the same
// stack to many fills to reuse its memory.
void flood_fill(const Filterwerk::ImageView& plane, int32_t x, int32_t y, uint8_t new_value, uint8_t old_value,
                std::vector<int32_t>& stack);

}  // namespace Maskwright
