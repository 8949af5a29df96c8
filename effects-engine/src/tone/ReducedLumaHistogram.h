#pragma once
// The histogram the automatic tone and levels steps measure: the picture's
// luma plane resampled to at most 640 x 640 as resize_plane does it, counted
// without building either plane.
#include <cstdint>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/Interrupt.h"
#include "effects-engine/src/lanes/PixelOrder.h"

namespace Filterwerk {

// The largest side of the resampled plane; a side of the picture at most
// this long keeps its length.
inline constexpr int32_t kMeasuredSide = 640;

struct LumaHistogram {
    int32_t code = 0;        // ERR_BAD_IMAGE for null data or an empty picture
    bool stopped = false;    // interrupted (code 0, counts incomplete)
    int64_t total = 0;       // elements of the resampled plane
    int32_t counts[256] = {};
};

// counts[v] = elements of value v in resize_plane(gray_plane(source)) of
// min(width, 640) x min(height, 640). Only the source rows the resampler's
// taps reach are read, each once; the interrupt is tested before every
// resampled row. The source's pixels are in the given order.
LumaHistogram reduced_luma_histogram(const ImageView* source, InterruptFlag interrupt,
                                     PixelOrder order = PixelOrder::engine);

}  // namespace Filterwerk
