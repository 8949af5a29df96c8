#pragma once
// The focus zoom's stages after the zoom, a row at a time.
#include <cstdint>

namespace Filterwerk {

// The focus mask and what follows it on one row of w pixels: out holds the
// zoomed row, in the source's. The mask, from each pixel's distance d to
// (cx, cy) in floats (0 where d <= t, 255 where d >= e, between them
// trunc((d - t) / (e - t) 255)), becomes out's alpha; out is then laid over
// in and, for a blend mode other than 0, blended with it. With AVX2, a row
// apart from its source, whose source is opaque and a mode of 0 or 1 takes its eights in one pass
// in 16-bit lanes; the same bytes as the stages one after the other.
void focal_zoom_finish_row(int32_t y, int32_t w, int32_t cx, int32_t cy, float t, float e, const uint8_t* in,
                           uint8_t* out, int32_t blend_mode);

}  // namespace Filterwerk
