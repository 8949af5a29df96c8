#include "cutout-engine/segmentation/Segmentation.h"

#include <cmath>
#include <algorithm>
#include <limits>
#include <thread>
#include <vector>

#include "cutout-engine/color/ColorGmm.h"
#include "cutout-engine/color/ColourCache.h"
#include "cutout-engine/graph/GridFlowGraph.h"
#include "cutout-engine/mask/Trimap.h"
#include "cutout-engine/segmentation/ColorModels.h"
#include "cutout-engine/segmentation/NeighbourWeights.h"

namespace Maskwright {
namespace {

using Filterwerk::ImageView;

bool is_probable(uint8_t label) { return label == kProbableBackground || label == kProbableForeground; }

bool any_probable_foreground(const ImageView& labels) {
  for (int32_t y = 0; y < labels.height; ++y) {
    const uint8_t* row = labels.row(y);
    for (int32_t x = 0; x < labels.width; ++x) {
      if (row[x] == kProbableForeground) return true;
    }
  }
  return false;
}

bool any_probable(const ImageView& labels) {
  for (int32_t y = 0; y < labels.height; ++y) {
    const uint8_t* row = labels.row(y);
    for (int32_t x = 0; x < labels.width; ++x) {
      if (is_probable(row[x])) return true;
    }
  }
  return false;
}

// Relearns both models from the components their current parameters give.
void relearn_models(const ImageView& lab, const ImageView& labels, ColorGmm& background, ColorGmm& foreground,
                    std::vector<uint8_t>& components) {
  const int32_t w = labels.width;
  ColorGmm* models[2] = {&background, &foreground};
  const int bits = ColourCache<uint8_t>::bits_for(int64_t{w} * labels.height);
  ColourCache<uint8_t> caches[2] = {ColourCache<uint8_t>(bits), ColourCache<uint8_t>(bits)};
  for (int32_t y = 0; y < labels.height; ++y) {
    const uint8_t* row = labels.row(y);
    const uint8_t* colours = lab.row(y);
    uint8_t* out = components.data() + static_cast<size_t>(y) * w;
    for (int32_t x = 0; x < w; ++x) {
      const int side = is_background_label(row[x]) ? 0 : 1;
      const uint8_t* p = colours + 3 * static_cast<ptrdiff_t>(x);
      out[x] = caches[side].get(p[0], p[1], p[2], [&] {
        return static_cast<uint8_t>(models[side]->best_component(lab_sample(colours, x)));
      });
    }
  }
  // Each component sums its pixels in raster order, so one raster pass gives
  // the same sums as a pass per component.
  background.clear_stats();
  foreground.clear_stats();
  for (int32_t y = 0; y < labels.height; ++y) {
    const uint8_t* row = labels.row(y);
    const uint8_t* colours = lab.row(y);
    const uint8_t* component = components.data() + static_cast<size_t>(y) * w;
    for (int32_t x = 0; x < w; ++x) {
      models[is_background_label(row[x]) ? 0 : 1]->accumulate(component[x], lab_sample(colours, x));
    }
  }
  background.estimate();
  foreground.estimate();
}

// Only the probable pixels are nodes of the cut. A sure pixel is tied to its
// terminal by more than all its links can carry (8 links of at most gamma
// each, the diagonal ones gamma / sqrt(2): 341 < 450), so in every minimum
// cut it lies on its own side: moving it there always lowers the cost. Its
// links to probable neighbours therefore act as terminal capacities of those
// neighbours (toward the source for sure foreground, the sink for sure
// background), and the cut of the probable pixels alone is the same. The
// search then never enters the far larger sure regions.
void build_graph(const ImageView& lab, const ImageView& labels, const ColorGmm& background,
                 const ColorGmm& foreground, const NeighbourWeights& weights, GridFlowGraph& graph) {
  const int32_t w = labels.width;
  const int32_t h = labels.height;
  struct Costs {
    float source, sink;
  };
  // The eight neighbours; the first four come before the pixel in raster
  // order, so a link between two probable pixels is set once, by the later.
  struct Step {
    int32_t dx, dy;
    GridFlowGraph::Direction direction;
    bool diagonal;
  };
  static constexpr Step kSteps[8] = {
      {-1, 0, GridFlowGraph::Left, false},     {-1, -1, GridFlowGraph::UpLeft, true},
      {0, -1, GridFlowGraph::Up, false},       {1, -1, GridFlowGraph::UpRight, true},
      {1, 0, GridFlowGraph::Right, false},     {-1, 1, GridFlowGraph::DownLeft, true},
      {0, 1, GridFlowGraph::Down, false},      {1, 1, GridFlowGraph::DownRight, true},
  };
  ColourCache<Costs> costs(ColourCache<Costs>::bits_for(int64_t{w} * h));
  for (int32_t y = 0; y < h; ++y) {
    const uint8_t* row = labels.row(y);
    const uint8_t* colours = lab.row(y);
    for (int32_t x = 0; x < w; ++x) {
      if (!is_probable(row[x])) continue;
      const uint8_t* p = colours + 3 * static_cast<ptrdiff_t>(x);
      const Costs c = costs.get(p[0], p[1], p[2], [&] {
        const ColorSample sample = lab_sample(colours, x);
        return Costs{data_cost(background.density(sample)), data_cost(foreground.density(sample))};
      });
      float source = c.source;
      float sink = c.sink;
      for (int k = 0; k < 8; ++k) {
        const Step& step = kSteps[k];
        const int32_t nx = x + step.dx;
        const int32_t ny = y + step.dy;
        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
        const uint8_t neighbour = labels.row(ny)[nx];
        const bool earlier = k < 4;
        if (is_probable(neighbour) && !earlier) continue;
        const int32_t d2 = colour_distance2(p, lab.row(ny) + 3 * static_cast<ptrdiff_t>(nx));
        const float weight = step.diagonal ? weights.diagonal(d2) : weights.straight(d2);
        if (is_probable(neighbour)) {
          graph.set_link(x, y, step.direction, weight);
        } else if (neighbour == kSureBackground) {
          sink += weight;
        } else {
          source += weight;
        }
      }
      graph.set_terminal_weights(x, y, source, sink);
    }
  }
}

}  // namespace

// A band a core: the searches that join the bands halve in number at each
// step and run side by side too, so more bands cost little.
int32_t machine_cut_bands() {
  const auto cores = static_cast<int32_t>(std::thread::hardware_concurrency());
  return std::clamp(cores, 1, 16);
}

float data_cost(double likelihood) {
  if (!(likelihood > 0)) {
    likelihood = std::numeric_limits<double>::denorm_min();
  } else if (likelihood > std::numeric_limits<double>::max()) {
    likelihood = std::numeric_limits<double>::max();
  }
  return static_cast<float>(-std::log(likelihood));
}

bool segment_foreground(const ImageView& lab, const ImageView& labels, int32_t iterations, SeedSource& source) {
  ColorGmm background;
  ColorGmm foreground;
  const SampleCounts counts = init_models(lab, labels, background, foreground, source);
  if (iterations < 1 || counts.background == 0 || counts.foreground == 0 || !any_probable(labels)) {
    return any_probable_foreground(labels);
  }

  const NeighbourWeights weights(contrast_beta(lab), kLinkGamma);
  std::vector<uint8_t> components(static_cast<size_t>(labels.width) * static_cast<size_t>(labels.height));
  bool any_foreground = false;
  for (int32_t iteration = 0; iteration < iterations; ++iteration) {
    relearn_models(lab, labels, background, foreground, components);

    any_foreground = cut_probable_pixels(lab, labels, background, foreground, weights);
  }
  return any_foreground;
}

bool cut_probable_pixels(const ImageView& lab, const ImageView& labels, const ColorGmm& background,
                         const ColorGmm& foreground, const NeighbourWeights& weights, int32_t bands) {
  GridFlowGraph graph(labels.width, labels.height);
  build_graph(lab, labels, background, foreground, weights, graph);
  graph.max_flow_in_bands(bands);

  bool any_foreground = false;
  for (int32_t y = 0; y < labels.height; ++y) {
    uint8_t* row = labels.row(y);
    for (int32_t x = 0; x < labels.width; ++x) {
      if (!is_probable(row[x])) continue;
      row[x] = graph.on_source_side(x, y) ? kProbableForeground : kProbableBackground;
      any_foreground = any_foreground || row[x] == kProbableForeground;
    }
  }
  return any_foreground;
}

}  // namespace Maskwright
