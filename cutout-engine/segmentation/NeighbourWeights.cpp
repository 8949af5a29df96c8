/*
 * Measures the average colour contrast between neighbouring pixels, then tabulates edge weights
 * that fall exponentially with squared colour distance. The largest distance found sets the table
 * size, so the tables suit only the image that was measured.
 */
#include "cutout-engine/segmentation/NeighbourWeights.h"

#include <algorithm>
#include <cmath>

namespace Maskwright {

Contrast contrast_beta(const Filterwerk::ImageView& lab) {
  const int32_t w = lab.width;
  const int32_t h = lab.height;
  uint64_t total = 0;
  int32_t max_distance2 = 0;
  auto add = [&](const uint8_t* a, const uint8_t* b) {
    const int32_t d2 = colour_distance2(a, b);
    total += static_cast<uint64_t>(d2);
    max_distance2 = std::max(max_distance2, d2);
  };
  for (int32_t y = 0; y < h; ++y) {
    const uint8_t* row = lab.row(y);
    const uint8_t* up = y > 0 ? lab.row(y - 1) : nullptr;
    for (int32_t x = 0; x < w; ++x) {
      const uint8_t* p = row + 3 * static_cast<ptrdiff_t>(x);
      // Looking only left and up visits each of the 8-connected pairs exactly once.
      if (x > 0) add(p, p - 3);
      if (up) {
        const uint8_t* q = up + 3 * static_cast<ptrdiff_t>(x);
        if (x > 0) add(p, q - 3);
        add(p, q);
        if (x < w - 1) add(p, q + 3);
      }
    }
  }
  Contrast contrast;
  contrast.max_distance2 = max_distance2;
  const auto sum = static_cast<double>(total);
  if (sum > 1.1920928955078125e-07) {
    // Number of pairs visited: a 2 x 2 image gives 16 - 6 - 6 + 2 = 6. A single pixel gives 0, but
    // its sum is 0 too, so the check above prevents the division.
    const double pairs = 4.0 * w * h - 3.0 * w - 3.0 * h + 2.0;
    contrast.beta = 1.0 / (2.0 * sum / pairs);
  }
  return contrast;
}

NeighbourWeights::NeighbourWeights(const Contrast& contrast, double gamma) {
  const double diagonal_scale = gamma / static_cast<double>(std::sqrt(2.0f));
  // One extra entry makes max_distance2 itself a valid index.
  const auto size = static_cast<size_t>(contrast.max_distance2) + 1;
  straight_.resize(size);
  diagonal_.resize(size);
  for (size_t d2 = 0; d2 < size; ++d2) {
    const double e = std::exp(-contrast.beta * static_cast<double>(static_cast<float>(d2)));
    straight_[d2] = static_cast<float>(gamma * e);
    diagonal_[d2] = static_cast<float>(diagonal_scale * e);
  }
}

}  // namespace Maskwright
