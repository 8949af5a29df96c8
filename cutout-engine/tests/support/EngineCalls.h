#pragma once

#include <cstdint>
#include <vector>

#include "Maskwright/WrappCutOut.h"

namespace Maskwright::Testing {

// The statics interface of the linked libMaskwright.so, as the program
// obtains it (the reference is released at exit).
IWrappCutOutStatics& engine();

struct Refinement {
  int32_t read_code = 0;
  int32_t shrink_code = 0;
  int32_t smooth_code = 0;
  std::vector<uint8_t> lab;
  std::vector<uint8_t> refined;  // after shrinkMaskInBuffer
  std::vector<uint8_t> smoothed;  // after smoothBufferW
};

// The caller's call chain: readFromImage, shrinkMaskInBuffer, smoothBufferW
// with amount 30, one width and height throughout.
Refinement refine(const std::vector<uint8_t>& bgra, const std::vector<uint8_t>& paint, int32_t width, int32_t height,
                  int32_t brush_size);

}  // namespace Maskwright::Testing
