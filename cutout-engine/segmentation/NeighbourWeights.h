#pragma once

#include <cstdint>
#include <vector>

#include "effects-engine/primitives/ImageView.h"

namespace Maskwright {

// The squared colour distance of two Lab triples (at most 3 x 255²).
inline int32_t colour_distance2(const uint8_t* a, const uint8_t* b) {
  const int32_t d0 = a[0] - b[0];
  const int32_t d1 = a[1] - b[1];
  const int32_t d2 = a[2] - b[2];
  return d0 * d0 + d1 * d1 + d2 * d2;
}

struct Contrast {
  double beta = 0;             // 1 / (2 x the mean squared neighbour distance), or 0
  int32_t max_distance2 = 0;   // the largest squared distance of any pair
};

// Over the pairs of every pixel with its left, up-left, up and up-right
// neighbours. The squared distances are integers, so their sum is exact.
Contrast contrast_beta(const Filterwerk::ImageView& lab);

// The link weights of the segmentation graph: gamma x exp(-beta x d²) for
// straight neighbours, gamma / sqrt(2) x exp(-beta x d²) for diagonal ones.
// A squared distance is an integer, so the weights are looked up in a table
// of exactly the values the formula gives.
class NeighbourWeights {
public:
  NeighbourWeights(const Contrast& contrast, double gamma);
  float straight(int32_t distance2) const { return straight_[distance2]; }
  float diagonal(int32_t distance2) const { return diagonal_[distance2]; }

private:
  std::vector<float> straight_;
  std::vector<float> diagonal_;
};

}  // namespace Maskwright
