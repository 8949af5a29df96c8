#pragma once

#include <functional>

namespace LumetraC {

// Runs body(first, last) over [0, count) cut into contiguous bands, one per
// core, the calling thread taking a band too; returns when every band is
// done. Bands must not write what another band reads, nor call ParallelRows
// themselves. Short ranges (under two bands of minimumBand) run on the caller
// alone.
void ParallelRows(int count, const std::function<void(int first, int last)>& body, int minimumBand = 32);

} // namespace LumetraC
