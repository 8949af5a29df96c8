#pragma once
// The engine generator's steps taken many at a time.
#include <cstdint>

namespace Filterwerk {

constexpr uint32_t kLcgMultiplier = 1103515245u, kLcgIncrement = 12345u;

// k steps of the generator, s -> 1103515245 s + 12345 (mod 2^32), composed
// into one affine map s -> a s + c.
struct LcgJump {
    uint32_t a = 1, c = 0;
};
constexpr LcgJump lcg_jump(int32_t k)
{
    LcgJump jump;
    for (int32_t i = 0; i < k; ++i) {
        jump = {jump.a * kLcgMultiplier, jump.c * kLcgMultiplier + kLcgIncrement};
    }
    return jump;
}
// The state one step before s: the step's multiplier is odd, so it has an
// inverse mod 2^32 (Newton's iteration doubles the correct low bits from the
// 3 that a x a = 1 mod 8 gives).
constexpr uint32_t lcg_step_back(uint32_t s)
{
    uint32_t inverse = kLcgMultiplier;
    for (int i = 0; i < 4; ++i) {
        inverse *= 2u - kLcgMultiplier * inverse;
    }
    return (s - kLcgIncrement) * inverse;
}
static_assert(lcg_step_back(12345u) == 0u && lcg_step_back(kLcgMultiplier * 77u + kLcgIncrement) == 77u);

// out[0 .. n-1] := n successive values of lcg_next(state), and state
// advanced by n steps, as n calls would leave it; the values are worked out
// sixteen lanes at a time (each lane jumps sixteen steps at once), so the
// chain of dependent multiplies is sixteen times shorter.
void lcg_values(uint32_t& state, int32_t* out, int32_t n);

}  // namespace Filterwerk
