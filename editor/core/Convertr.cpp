/*
 * Packs four bytes into a 32-bit pixel and unpacks them again by shifts, after checking that the
 * two buffers' lengths match.
 */
#include "editor/core/Convertr.h"

#include <stdexcept>

namespace Quorbel::Editor {
namespace {

void CheckLengths(std::size_t bytes, std::size_t integers)
{
    if (bytes != integers * 4)
        throw std::invalid_argument("a pixel byte buffer must hold exactly four bytes per integer pixel");
}

} // namespace

void Convertr::ConvertForeByteToInt(std::span<const std::uint8_t> source, std::span<std::int32_t> destination)
{
    CheckLengths(source.size(), destination.size());
    for (std::size_t i = 0; i < destination.size(); ++i) {
        // Widening to unsigned before the shift keeps a top byte of 0x80 or more from overflowing
        // a signed value; bytes 1, 2, 3, 4 give 0x04030201.
        const std::uint32_t value = std::uint32_t(source[4 * i]) | std::uint32_t(source[4 * i + 1]) << 8
                                    | std::uint32_t(source[4 * i + 2]) << 16 | std::uint32_t(source[4 * i + 3]) << 24;
        destination[i] = static_cast<std::int32_t>(value);
    }
}

void Convertr::ConvertIntToForeByte(std::span<const std::int32_t> source, std::span<std::uint8_t> destination)
{
    CheckLengths(destination.size(), source.size());
    for (std::size_t i = 0; i < source.size(); ++i) {
        const auto value = static_cast<std::uint32_t>(source[i]);
        // Byte k is bits 8k to 8k + 7, the reverse of the packing above.
        for (std::size_t k = 0; k < 4; ++k)
            destination[4 * i + k] = static_cast<std::uint8_t>(value >> (8 * k));
    }
}

} // namespace Quorbel::Editor
