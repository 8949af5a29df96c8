#pragma once
// Each 4-byte pixel's bytes reversed: pixels in the caller's byte order from
// the engine's, and back, for tests of passes that work in either order.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Filterwerk::Test {

inline std::vector<uint8_t> reversed_pixels(std::vector<uint8_t> bytes)
{
    for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
        std::reverse(bytes.begin() + static_cast<std::ptrdiff_t>(i), bytes.begin() + static_cast<std::ptrdiff_t>(i) + 4);
    }
    return bytes;
}

}  // namespace Filterwerk::Test
