#pragma once
// The zoom blur a row at a time.
#include <cstdint>
#include <functional>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/Interrupt.h"

namespace Filterwerk {

// The zoom blur of source about (centre_x, centre_y) into destination's red,
// green and blue (alpha left as it was), rows 0 .. h - 1 in order, each
// handed to row_done (if any) once written, so a caller can finish a row
// while it is still in cache; the interrupt is tested before every row and
// stops the rows. Level k of the n = clamp(strength + 5, 1, 30) levels is the
// picture magnified about the centre by (w + m) / w, m = (k + 1) strength w /
// 200 n, to the nearest pixel below; the pixel weighs 255 x 0.85^n, level k
// 38.25 x 0.85^k, each truncated, and the sum is divided by 255. With a
// destination apart from the source, eight pixels at a time with AVX2 or
// four with the baseline's SSE2, in 16-bit sums; the same bytes.
void zoom_blur_rows(const ImageView* source, const ImageView* destination, int32_t centre_x, int32_t centre_y,
                    int32_t strength, InterruptFlag interrupt, const std::function<void(int32_t)>& row_done);

}  // namespace Filterwerk
