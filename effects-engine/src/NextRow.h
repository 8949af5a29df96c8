#pragma once
// Where the pixels of the next row a row pass will work lie, in bytes from
// those of the row it works now (its first input and its output): a pass
// given them fetches those lines into the cache as it goes, so that the
// next row's first pixels need not wait for the memory (the hardware's
// prefetch finds a row's start only after a few misses). A hint alone: the
// bytes are the same whatever the offsets (0, 0: nothing is fetched).
#include <xmmintrin.h>

#include <cstddef>
#include <cstdint>

namespace Filterwerk {

struct NextRow {
    std::ptrdiff_t first = 0;
    std::ptrdiff_t out = 0;

    bool any() const { return first != 0 || out != 0; }
};

// Fetches the next row's 128 bytes at first + next.first and at out +
// next.out (two lines of each; the output's for writing), for a step of 32
// pixels. Addresses alone: a prefetch reads nothing and never faults.
inline void fetch_next_row(const uint8_t* first, const uint8_t* out, NextRow next)
{
    const auto first_next = reinterpret_cast<uintptr_t>(first) + static_cast<uintptr_t>(next.first);
    const auto out_next = reinterpret_cast<uintptr_t>(out) + static_cast<uintptr_t>(next.out);
    _mm_prefetch(reinterpret_cast<const char*>(first_next), _MM_HINT_T0);
    _mm_prefetch(reinterpret_cast<const char*>(first_next + 64), _MM_HINT_T0);
    _mm_prefetch(reinterpret_cast<const char*>(out_next), _MM_HINT_ET0);
    _mm_prefetch(reinterpret_cast<const char*>(out_next + 64), _MM_HINT_ET0);
}

}  // namespace Filterwerk
