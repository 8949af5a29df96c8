#pragma once
// Asks for the cache line holding p ahead of its use. An asm statement, as
// the compiler drops the prefetch builtin in some loops as work without
// effect.
#include <cstdint>

namespace Filterwerk {

inline void prefetch_line(const void* p) { asm volatile("prefetcht0 %0" : : "m"(*static_cast<const uint8_t*>(p))); }

}  // namespace Filterwerk
