#pragma once

#include <array>
#include <cstdint>

#include "cutout-engine/color/ColorGmm.h"
#include "cutout-engine/segmentation/SeedSource.h"
#include "effects-engine/primitives/ImageView.h"

namespace Maskwright {

// The colour of pixel (x, y) of a Lab image: its triple at 3 x in row y.
inline ColorSample lab_sample(const uint8_t* row, int32_t x) {
  const uint8_t* p = row + 3 * static_cast<ptrdiff_t>(x);
  return {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
}

// Labels 0 and 2 are background samples, every other label foreground.
inline bool is_background_label(uint8_t label) { return label == 0 || label == 2; }

using Seeds = std::array<ColorSample, ColorGmm::kComponents>;

// Draws the component seeds of one side: for each, a new 32-bit Mersenne
// twister seeded with one value of the source draws one sample index
// uniformly from 0 .. count - 1. count must be positive.
std::array<int64_t, ColorGmm::kComponents> seed_components(int64_t count, SeedSource& source);

// The seed nearest to the sample, by the squared distance of the differences
// x 100; on equal distances the later seed wins.
int nearest_seed(const ColorSample& sample, const Seeds& seeds);

struct SampleCounts {
  int64_t background = 0;
  int64_t foreground = 0;
};

// Builds the first pair of models from the labels: each side's samples go to
// the component of their nearest random seed. A side without samples is
// reported on standard output ("fgdSamples is empty", then "bgdSamples is
// empty") and its model stays empty.
SampleCounts init_models(const Filterwerk::ImageView& lab, const Filterwerk::ImageView& labels, ColorGmm& background,
                         ColorGmm& foreground, SeedSource& source);

}  // namespace Maskwright
