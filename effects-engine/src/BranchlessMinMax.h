#pragma once
// Maxima and minima of ints by masks rather than comparisons: scalar passes
// over noisy colours that GCC would compile into branches (mispredicted about
// half the time) run without them. (a - b) >> 31 is all ones exactly when
// a < b (for |a - b| < 2^31; the shift is arithmetic), so a - ((a - b) & mask)
// is the larger and b + ((a - b) & mask) the smaller.
#include <cstdint>

namespace Filterwerk {

inline int32_t branchless_max(int32_t a, int32_t b)
{
    const int32_t d = a - b;
    return a - (d & (d >> 31));
}
inline int32_t branchless_min(int32_t a, int32_t b)
{
    const int32_t d = a - b;
    return b + (d & (d >> 31));
}
inline int32_t branchless_max3(int32_t a, int32_t b, int32_t c) { return branchless_max(branchless_max(a, b), c); }
inline int32_t branchless_min3(int32_t a, int32_t b, int32_t c) { return branchless_min(branchless_min(a, b), c); }

}  // namespace Filterwerk
