#pragma once
// Where the pixels of the next row a row pass will work lie, in bytes from
// those of the row it works now (its first input and its output): a pass
// given them fetches those lines into the cache as it goes, so that the
// next row's first pixels need not wait for the memory (the hardware's
// prefetch finds a row's start only after a few misses). A hint alone: the
// bytes are the same whatever the offsets (0, 0: nothing is fetched).
#include <cstddef>
#include <cstdint>

#include "effects-engine/src/lanes/CacheLines.h"

namespace Filterwerk {

struct NextRow {
    std::ptrdiff_t first = 0;
    std::ptrdiff_t out = 0;

    bool any() const { return first != 0 || out != 0; }
};

// Fetches the next row's 128 bytes at first + next.first and at out +
// next.out (two lines of each; the output's for writing), for a step of 32
// pixels.
inline void fetch_next_row(const uint8_t* first, const uint8_t* out, NextRow next)
{
    fetch_lines(first, next.first, 128);
    fetch_lines(out, next.out, 128, true);
}

}  // namespace Filterwerk
