#pragma once
// The mean of a box window as the box blur rounds it: trunc(sum x (1 / k))
// with 1 / k a float, for window sums of 0..255 taps.
#include <cstdint>

namespace Filterwerk {

struct WindowMean {
    float factor = 1.0f;
    // When set, ((sum x multiplier) >> 16) >> shift equals the float form for
    // every sum of 0..255 taps (checked one by one when the mean is made), a
    // form whose vectors hold 16 sums where the float form holds 8.
    bool has_multiplier = false;
    uint16_t multiplier = 0;
    int32_t shift = 0;

    int32_t of(int32_t sum) const { return static_cast<int32_t>(static_cast<float>(sum) * factor); }
};

// The mean of windows of `taps` elements divided by k (k > 0, taps <= 257 for
// the multiplier form).
WindowMean window_mean(int32_t k, int32_t taps);

}  // namespace Filterwerk
