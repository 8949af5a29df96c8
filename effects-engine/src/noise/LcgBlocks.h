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

// The generator's next sixteen steps from a state, one a lane, in a value of
// GCC's generic vector type, which each clone of a row function lowers to its
// own registers (integer lanes: the same values in every clone). Lane l holds
// the state after l + 1 steps, whose high bits are that step's value; powers
// of one affine map commute, so every lane moves on sixteen steps with the
// one map of sixteen steps: one multiply a value, and no chain of dependent
// steps. (Vectors by reference: a vector argument or result would change with
// the clone's instruction set.)
class LcgLanes {
public:
    static constexpr int32_t kCount = 16;
    using Words = uint32_t __attribute__((vector_size(4 * kCount)));

    [[gnu::always_inline]] explicit LcgLanes(uint32_t state)
    {
        for (int32_t l = 0; l < kCount; ++l) {
            state = state * kLcgMultiplier + kLcgIncrement;
            states_[l] = state;
        }
    }
    // The next sixteen values of lcg_next (0 .. 32767) in step order; the
    // lanes move on to the sixteen after them.
    [[gnu::always_inline]] void next(Words& values)
    {
        constexpr LcgJump jump = lcg_jump(kCount);
        values = (states_ >> 16) & 0x7FFFu;
        states_ = states_ * jump.a + jump.c;
    }
    // The state as lcg_next leaves it after the last value given: lane 0 is
    // one step past that.
    [[gnu::always_inline]] uint32_t state() const { return lcg_step_back(states_[0]); }

private:
    Words states_;
};

// out[0 .. n-1] := n successive values of lcg_next(state), and state
// advanced by n steps, as n calls would leave it; the values are worked out
// in LcgLanes, so the chain of dependent multiplies is sixteen times shorter.
void lcg_values(uint32_t& state, int32_t* out, int32_t n);

}  // namespace Filterwerk
