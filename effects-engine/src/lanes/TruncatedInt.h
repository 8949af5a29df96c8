#pragma once
// A float truncated to an int for every float, where the plain conversion
// is undefined outside the int's range: NaN and values outside it give the
// int's lowest value, as the processor's own conversion does, so results
// that depended on that stay the same.
#include <cstdint>

namespace Filterwerk {

inline int32_t truncated_int(float v)
{
    return v >= -2147483648.0f && v < 2147483648.0f ? static_cast<int32_t>(v) : INT32_MIN;
}

}  // namespace Filterwerk
