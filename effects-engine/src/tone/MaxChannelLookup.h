#pragma once
// A 256-entry table of words looked up by each pixel's largest colour byte.
#include <cstdint>

namespace Filterwerk {

// out[x] = table[max(red, green, blue)] of pixel x, for n 4-byte pixels.
// `vector` false runs the plain loop alone (the tests hold both forms equal).
void max_channel_lookup(const uint8_t* pixels, int32_t n, const int32_t* table, int32_t* out, bool vector = true);

}  // namespace Filterwerk
