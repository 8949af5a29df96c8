#pragma once
// A picture in soft light with its own high pass, in one pass over a row of
// the picture and the row of its blur: h = clamp(v - blurred + 128) for each
// colour byte v, and t = trunc((255 - 2 h) (255 - v) v / 65025), the soft
// light's shift of v.
#include <cstdint>

namespace Filterwerk {

// out = clamp(v - t): the picture's soft light under its high pass (the
// high pass the top layer), alpha 255. out may be in or blurred.
void high_pass_soft_light_row(const uint8_t* in, const uint8_t* blurred, uint8_t* out, int32_t n,
                              bool vector = true);

// out = clamp((2 v - t) / 2): the high pass's soft light over the picture,
// mixed half and half with it, the division truncated; alpha of in. out may
// be in or blurred.
void high_pass_detail_row(const uint8_t* in, const uint8_t* blurred, uint8_t* out, int32_t n, bool vector = true);

}  // namespace Filterwerk
