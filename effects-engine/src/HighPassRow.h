#pragma once
// A row of the high pass: the picture less its blur around 128, alpha 255.
#include <cstdint>

namespace Filterwerk {

// out = clamp(in - blurred + 128, 0, 255) for red, green and blue and 255 for
// alpha, n 4-byte pixels; out may be in or blurred. `vector` false runs the
// plain loops alone (the tests hold both forms equal).
void high_pass_row(const uint8_t* in, const uint8_t* blurred, uint8_t* out, int32_t n, bool vector = true);

}  // namespace Filterwerk
