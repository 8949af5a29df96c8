#pragma once
// Quotients of products of two bytes (0 .. 65025) by 255 and by 127 with a
// 16-bit multiply-high and shifts, the form 16-bit vector lanes can take;
// both equal the truncated integer quotient over that whole range (a test
// checks every input).
#include <cstdint>

namespace Filterwerk {

inline constexpr uint32_t kMaxByteProduct = 255u * 255u;

// x / 255 for x <= 65025: 32897 / 2^23 lies just above 1 / 255.
constexpr uint32_t div255_of_product(uint32_t x) { return (x * 32897u >> 16) >> 7; }

// The same quotient in 16-bit steps, the multiply's high half and then the
// shift: vectorised loops keep it in 16-bit lanes, where the form above
// has the compiler join the shifts and widen every product to 32 bits.
constexpr uint16_t div255_of_product16(uint16_t x)
{
    const auto high = static_cast<uint16_t>(uint32_t{x} * 32897u >> 16);
    return static_cast<uint16_t>(high >> 7);
}

// x / 127 for x <= 65025: the multiplier 2^23 / 127 needs 17 bits, so its
// low 16 bits (517) are used and the missing x is added back halved (the
// usual form of an unsigned division by a constant in 16 bits).
constexpr uint32_t div127_of_product(uint32_t x)
{
    const uint32_t t = x * 517u >> 16;
    return (t + ((x - t) >> 1)) >> 6;
}

}  // namespace Filterwerk

namespace Filterwerk {

// a / d for 0 <= a < 2^24 and 0 < d < 2^24 as (a multiplier) >> shift, the
// form of an unsigned division by a constant: with 2^l >= d, multiplier =
// ceil(2^(24 + l) / d) (below 2^25) and shift = 24 + l give the truncated
// quotient for every such a (a product below 2^49 in 64 bits).
struct ByteQuotient {
    uint64_t multiplier;
    int shift;
};

constexpr ByteQuotient byte_quotient_of(uint32_t d)
{
    int l = 0;
    while ((uint64_t{1} << l) < d) {
        ++l;
    }
    const uint64_t power = uint64_t{1} << (24 + l);
    return {(power + d - 1) / d, 24 + l};
}

constexpr uint32_t quotient(uint32_t a, const ByteQuotient& q)
{
    return static_cast<uint32_t>(a * q.multiplier >> q.shift);
}

}  // namespace Filterwerk
