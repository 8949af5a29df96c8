#pragma once

#include <cstdint>

#include "effects-engine/primitives/ImageView.h"

namespace Maskwright {

// The side of the box kernel for a smoothing amount: amount / 100 x 17 in
// single precision, cut toward zero, made odd by subtracting 1 when even;
// 0 when that leaves less than 1 (no smoothing).
int64_t smoothing_kernel_size(uint32_t amount);

// The largest kernel side whose k x k divisor fits in 32 bits.
inline constexpr int64_t kMaxKernelSize = 46340;

// destination(x, y) = the sum of source over the k x k square centred on
// (x, y), border pixels repeated outward, divided by k x k and cut toward
// zero. k is odd, 1 <= k <= kMaxKernelSize; the planes have one size and may
// be the same plane (the source is read whole before the first write).
// Running sums: the cost does not grow with k. Throws std::bad_alloc, before
// anything is written, when scratch memory runs out.
void box_filter_u8(const Filterwerk::ImageView& source, const Filterwerk::ImageView& destination, int32_t k);

}  // namespace Maskwright
