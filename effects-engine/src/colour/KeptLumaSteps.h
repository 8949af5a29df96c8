#pragma once
// Bounds of a kept-luma matrix that its lane forms (KeptLumaRow.h,
// KeptLumaLanes256.h) check or rely on.
#include <array>
#include <cstdint>

namespace Filterwerk {

namespace kept_luma_steps {

constexpr bool weights_fit_16_bits(const std::array<std::array<int32_t, 3>, 3>& m)
{
    for (const auto& row : m) {
        for (const int32_t weight : row) {
            if (weight < -32768 || weight > 32767) {
                return false;
            }
        }
    }
    return true;
}

// Whether a row's sum can pass 255999 (its positive weights times 255 do):
// only then does the sum need the stage's upper limit.
constexpr bool row_can_pass_limit(const std::array<int32_t, 3>& row)
{
    int32_t most = 0;
    for (const int32_t weight : row) {
        most += weight > 0 ? 255 * weight : 0;
    }
    return most > 255999;
}

}  // namespace kept_luma_steps

}  // namespace Filterwerk
