#pragma once
// Asking for cache lines ahead of their use. A hint alone: a prefetch reads
// nothing and never faults, so the address may lie past an array's end (it
// is worked out as an integer, never as a pointer out of its array), and no
// byte of any result depends on it.
#include <cstddef>
#include <cstdint>

namespace Filterwerk {

// The lines of bytes bytes from offset bytes past p (for writing where
// write).
inline void fetch_lines(const void* p, std::ptrdiff_t offset, int32_t bytes, bool write = false)
{
    constexpr int32_t kLine = 64;
    const uintptr_t at = reinterpret_cast<uintptr_t>(p) + static_cast<uintptr_t>(offset);
    for (int32_t i = 0; i < bytes; i += kLine) {
        const auto* line = reinterpret_cast<const char*>(at + static_cast<uintptr_t>(i));
        if (write) {
            __builtin_prefetch(line, 1);
        } else {
            __builtin_prefetch(line, 0);
        }
    }
}

}  // namespace Filterwerk
