#pragma once
// The benchmark's real photos: each with its hand-traced outline, the truth
// inside it, and the paint a user would brush along it.
#include <cstdint>
#include <string>
#include <vector>

namespace Maskwright::Bench {

struct PhotoScene {
  std::string name;
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> bgra;   // blue, green, red, alpha
  std::vector<uint8_t> truth;  // 255 inside the outline
  std::vector<uint8_t> paint;  // 255 along the outline, one brush wide
  int32_t brush_size = 0;      // in the picture's pixels
};

// The photos in order: coffee, motorcycle, rocket.
int photo_count();

// Photo `index` at its own size, or enlarged (bicubic) to about `pixels`
// pixels when pixels > 0; the outline and the brush grow with it.
PhotoScene load_photo(int index, int64_t pixels = 0);

// The size the cut-out page reduces a picture to within its budget of
// budget pixels, or the picture's own when it fits.
void working_size(int32_t width, int32_t height, int64_t budget, int32_t& out_width, int32_t& out_height);

}  // namespace Maskwright::Bench
