/*
 * Builds the starting background and foreground colour models from a labelled Lab image. A first
 * pass counts each side's samples, random sample numbers are drawn from those counts, a second
 * pass looks up their colours, and a third assigns each pixel to its nearest seed before both
 * models are estimated.
 */
#include "cutout-engine/segmentation/ColorModels.h"

#include <cstdio>

#include "cutout-engine/color/ColourCache.h"

namespace Maskwright {

std::array<int64_t, ColorGmm::kComponents> seed_components(int64_t count, SeedSource& source) {
  std::array<int64_t, ColorGmm::kComponents> picks{};
  // The draws are independent, so one index can come up twice. The earlier component then gets no
  // samples, because nearest_seed gives ties to the later one.
  for (auto& pick : picks) {
    std::mt19937 generator(source.next());
    pick = std::uniform_int_distribution<int64_t>(0, count - 1)(generator);
  }
  return picks;
}

int nearest_seed(const ColorSample& sample, const Seeds& seeds) {
  int best = 0;
  double best_distance = 0;
  for (int i = 0; i < ColorGmm::kComponents; ++i) {
    float distance = 0;
    for (int j = 0; j < 3; ++j) {
      const float d = (sample[j] - seeds[i][j]) * 100.0f;
      distance += d * d;
    }
    // The first seed must be taken unconditionally, since best_distance starts at 0 and would
    // otherwise beat it.
    if (i == 0 || distance <= best_distance) {
      best = i;
      best_distance = distance;
    }
  }
  return best;
}

SampleCounts init_models(const Filterwerk::ImageView& lab, const Filterwerk::ImageView& labels, ColorGmm& background,
                         ColorGmm& foreground, SeedSource& source) {
  const int32_t w = labels.width;
  const int32_t h = labels.height;
  SampleCounts counts;
  for (int32_t y = 0; y < h; ++y) {
    const uint8_t* row = labels.row(y);
    for (int32_t x = 0; x < w; ++x) ++(is_background_label(row[x]) ? counts.background : counts.foreground);
  }
  if (counts.foreground == 0) std::fputs("fgdSamples is empty", stdout);
  if (counts.background == 0) std::fputs("bgdSamples is empty", stdout);

  // The seed indices of both sides, then one pass to find their colours.
  std::array<int64_t, ColorGmm::kComponents> picks[2] = {};
  // A count of 0 would ask for the invalid range 0 to -1. Background draws from the source first,
  // so swapping these lines changes the result for a fixed seed.
  if (counts.background > 0) picks[0] = seed_components(counts.background, source);
  if (counts.foreground > 0) picks[1] = seed_components(counts.foreground, source);
  Seeds seeds[2] = {};
  int64_t seen[2] = {0, 0};
  for (int32_t y = 0; y < h; ++y) {
    const uint8_t* row = labels.row(y);
    const uint8_t* colours = lab.row(y);
    for (int32_t x = 0; x < w; ++x) {
      const int side = is_background_label(row[x]) ? 0 : 1;
      for (int i = 0; i < ColorGmm::kComponents; ++i) {
        // A pick is a sample's rank within its own side in row order, not a pixel index, so it is
        // compared before seen advances. The loop runs on after a match because picks may repeat.
        if (picks[side][i] == seen[side]) seeds[side][i] = lab_sample(colours, x);
      }
      ++seen[side];
    }
  }

  background.clear_stats();
  foreground.clear_stats();
  ColorGmm* models[2] = {&background, &foreground};
  const int bits = ColourCache<uint8_t>::bits_for(int64_t{w} * h);
  ColourCache<uint8_t> nearest[2] = {ColourCache<uint8_t>(bits), ColourCache<uint8_t>(bits)};
  for (int32_t y = 0; y < h; ++y) {
    const uint8_t* row = labels.row(y);
    const uint8_t* colours = lab.row(y);
    for (int32_t x = 0; x < w; ++x) {
      const int side = is_background_label(row[x]) ? 0 : 1;
      const ColorSample c = lab_sample(colours, x);
      const uint8_t* p = colours + 3 * static_cast<ptrdiff_t>(x);
      // The answer depends only on the colour and that side's seeds, so the two sides cannot share
      // a cache.
      const uint8_t component = nearest[side].get(
          p[0], p[1], p[2], [&] { return static_cast<uint8_t>(nearest_seed(c, seeds[side])); });
      models[side]->accumulate(component, c);
    }
  }
  background.estimate();
  foreground.estimate();
  return counts;
}

}  // namespace Maskwright
