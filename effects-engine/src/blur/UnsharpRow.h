#pragma once
// A row of the unsharp mask.
#include <cstdint>

namespace Filterwerk {

// out = clamp(v + (v - blurred) d / 255) for red, green and blue of n 4-byte
// pixels (v the input byte, the quotient truncated), out's alpha kept; out
// may be in. `vector` false runs the plain loops alone (the tests hold both
// forms equal).
// The unsharp mask of a size and an amount: the box blur's window and passes
// over the rows, and the factor d of unsharp_row.
struct UnsharpForm {
    int32_t window, passes, factor;
};
inline UnsharpForm unsharp_form(int32_t size, float amount)
{
    return {size | 1, 3, static_cast<int32_t>(2.0f * amount * 255.0f)};
}

void unsharp_row(const uint8_t* in, const uint8_t* blurred, uint8_t* out, int32_t n, int32_t d, bool vector = true);

}  // namespace Filterwerk
