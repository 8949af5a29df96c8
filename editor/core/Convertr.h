#pragma once

#include <cstdint>
#include <span>

namespace Quorbel::Editor {

// Pixel buffers as bytes (blue, green, red, alpha per pixel) or as one 32-bit
// value per pixel (0xAARRGGBB), so that whole pixels can be compared and
// replaced at once. The destination must already have the matching length
// (four bytes per integer); a mismatch throws std::invalid_argument before
// anything is written. The result does not depend on the machine's byte order.
class Convertr {
public:
    Convertr() = delete;

    static void ConvertForeByteToInt(std::span<const std::uint8_t> source, std::span<std::int32_t> destination);
    static void ConvertIntToForeByte(std::span<const std::int32_t> source, std::span<std::uint8_t> destination);
};

} // namespace Quorbel::Editor
