#pragma once
// Quotients of the small non-negative sums of byte arithmetic by fixed
// divisors as one multiply and one shift in 32 bits. The compiler's own form
// of a signed 32-bit division by a constant needs the high half of 64-bit
// products, several instructions per lane in vector code; these need two.
//
// x / D = (x M) >> S for 0 <= x <= limit, with M = ceil(2^S / D) and
// e = D M - 2^S: (x M) / 2^S exceeds x / D by x e / (D 2^S), which is less
// than 1 / D (the distance of a quotient that is not whole from the next
// whole number) while x e < 2^S; and limit M < 2^31 keeps the product in
// range. The static assertions check both conditions, a test every x.
#include <cstdint>

namespace Filterwerk {

template <int32_t D>
struct ByteQuotient;
template <>
struct ByteQuotient<255> {
    static constexpr int32_t multiplier = 32897, shift = 23, limit = 65279;
};
template <>
struct ByteQuotient<127> {
    static constexpr int32_t multiplier = 33027, shift = 22, limit = 33554;
};
template <>
struct ByteQuotient<100> {
    static constexpr int32_t multiplier = 41944, shift = 22, limit = 43690;
};
template <>
struct ByteQuotient<85> {
    static constexpr int32_t multiplier = 24673, shift = 21, limit = 39568;
};
template <>
struct ByteQuotient<60> {
    static constexpr int32_t multiplier = 34953, shift = 21, limit = 61439;
};

// x / D for 0 <= x <= ByteQuotient<D>::limit.
template <int32_t D>
constexpr int32_t quotient(int32_t x)
{
    using Q = ByteQuotient<D>;
    constexpr int64_t excess = int64_t{D} * Q::multiplier - (int64_t{1} << Q::shift);
    static_assert(excess >= 0 && Q::multiplier == ((int64_t{1} << Q::shift) + D - 1) / D);
    static_assert(int64_t{Q::limit} * excess < (int64_t{1} << Q::shift));
    static_assert(int64_t{Q::limit} * Q::multiplier < (int64_t{1} << 31));
    return (x * Q::multiplier) >> Q::shift;
}

}  // namespace Filterwerk
