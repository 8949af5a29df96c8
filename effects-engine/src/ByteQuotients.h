#pragma once
// Quotients of the small non-negative sums of byte arithmetic by fixed
// divisors as one multiply and one shift in 32 bits. The compiler's own form
// of a signed 32-bit division by a constant needs the high half of 64-bit
// products, several instructions per lane in vector code; these need two.
//
// x / 255 = (x 32897) >> 23 for 0 <= x <= 65279: 255 x 32897 = 2^23 + 127, so
// the product over 2^23 exceeds x / 255 by x 127 / (255 2^23), less than
// 1 / 255 (the distance of a quotient that is not whole from the next whole
// number) for x < 66052; and 65279 x 32897 < 2^31.
// x / 100 = (x 41944) >> 22 for 0 <= x <= 43689: 100 x 41944 = 2^22 + 96, so
// the excess x 96 / (100 2^22) stays below 1 / 100 for x < 43691; and
// 43689 x 41944 < 2^31.
// A test checks both over their whole domains.
#include <cstdint>

namespace Filterwerk {

inline constexpr int32_t kQuotient255Limit = 65279;
inline constexpr int32_t kQuotient100Limit = 43689;

// x / 255 for 0 <= x <= kQuotient255Limit.
inline int32_t quotient_255(int32_t x) { return (x * 32897) >> 23; }
// x / 100 for 0 <= x <= kQuotient100Limit.
inline int32_t quotient_100(int32_t x) { return (x * 41944) >> 22; }

}  // namespace Filterwerk
