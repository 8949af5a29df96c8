#pragma once
// The engine generator's steps taken many at a time.
#include <cstdint>

namespace Filterwerk {

// out[0 .. n-1] := n successive values of lcg_next(state), and state
// advanced by n steps, as n calls would leave it; the values are worked out
// sixteen lanes at a time (each lane jumps sixteen steps at once), so the
// chain of dependent multiplies is sixteen times shorter.
void lcg_values(uint32_t& state, int32_t* out, int32_t n);

}  // namespace Filterwerk
