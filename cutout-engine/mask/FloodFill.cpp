/*
 * Repaints a region one horizontal run at a time: a pixel index popped from the stack is widened
 * to its run, and each stretch of old colour touching that run above or below is pushed once.
 */
#include "cutout-engine/mask/FloodFill.h"

namespace Maskwright {

void flood_fill(const Filterwerk::ImageView& plane, int32_t x, int32_t y, uint8_t new_value, uint8_t old_value,
                std::vector<int32_t>& stack) {
  // Repainted pixels would still match, so neighbouring rows would push each other forever.
  if (new_value == old_value) return;
  const int32_t w = plane.width;
  const int32_t h = plane.height;
  stack.clear();
  stack.push_back(y * w + x);
  while (!stack.empty()) {
    const int32_t p = stack.back();
    stack.pop_back();
    const int32_t py = p / w;
    int32_t px = p % w;
    uint8_t* row = plane.row(py);
    // A run can be pushed more than once, from different neighbours, and may already be repainted.
    if (row[px] != old_value) continue;
    while (px > 0 && row[px - 1] == old_value) --px;

    uint8_t* above = py > 0 ? plane.row(py - 1) : nullptr;
    uint8_t* below = py < h - 1 ? plane.row(py + 1) : nullptr;
    bool pushed_above = false;
    bool pushed_below = false;
    for (; px < w && row[px] == old_value; ++px) {
      row[px] = new_value;
      if (above) {
        if (above[px] == old_value) {
          if (!pushed_above) stack.push_back((py - 1) * w + px);
          pushed_above = true;
        } else {
          pushed_above = false;
        }
      }
      if (below) {
        if (below[px] == old_value) {
          if (!pushed_below) stack.push_back((py + 1) * w + px);
          pushed_below = true;
        } else {
          pushed_below = false;
        }
      }
    }
  }
}

}  // namespace Maskwright
