#include "cutout-engine/segmentation/Segmentation.h"

#include <cmath>
#include <limits>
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

void build_graph(const ImageView& lab, const ImageView& labels, const ColorGmm& background,
                 const ColorGmm& foreground, const NeighbourWeights& weights, GridFlowGraph& graph) {
  const int32_t w = labels.width;
  struct Costs {
    float source, sink;
  };
  ColourCache<Costs> costs(ColourCache<Costs>::bits_for(int64_t{w} * labels.height));
  for (int32_t y = 0; y < labels.height; ++y) {
    const uint8_t* row = labels.row(y);
    const uint8_t* colours = lab.row(y);
    const uint8_t* up = y > 0 ? lab.row(y - 1) : nullptr;
    for (int32_t x = 0; x < w; ++x) {
      const uint8_t label = row[x];
      const uint8_t* p = colours + 3 * static_cast<ptrdiff_t>(x);
      if (is_probable(label)) {
        const Costs c = costs.get(p[0], p[1], p[2], [&] {
          const ColorSample sample = lab_sample(colours, x);
          return Costs{data_cost(background.density(sample)), data_cost(foreground.density(sample))};
        });
        graph.set_terminal_weights(x, y, c.source, c.sink);
      } else if (label == kSureBackground) {
        graph.set_terminal_weights(x, y, 0, kSureCapacity);
      } else {
        graph.set_terminal_weights(x, y, kSureCapacity, 0);
      }

      if (x > 0) graph.set_link(x, y, GridFlowGraph::Left, weights.straight(colour_distance2(p, p - 3)));
      if (up) {
        const uint8_t* q = up + 3 * static_cast<ptrdiff_t>(x);
        if (x > 0) graph.set_link(x, y, GridFlowGraph::UpLeft, weights.diagonal(colour_distance2(p, q - 3)));
        graph.set_link(x, y, GridFlowGraph::Up, weights.straight(colour_distance2(p, q)));
        if (x < w - 1) graph.set_link(x, y, GridFlowGraph::UpRight, weights.diagonal(colour_distance2(p, q + 3)));
      }
    }
  }
}

}  // namespace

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

    GridFlowGraph graph(labels.width, labels.height);
    build_graph(lab, labels, background, foreground, weights, graph);
    graph.max_flow();

    any_foreground = false;
    for (int32_t y = 0; y < labels.height; ++y) {
      uint8_t* row = labels.row(y);
      for (int32_t x = 0; x < labels.width; ++x) {
        if (!is_probable(row[x])) continue;
        row[x] = graph.on_source_side(x, y) ? kProbableForeground : kProbableBackground;
        any_foreground = any_foreground || row[x] == kProbableForeground;
      }
    }
  }
  return any_foreground;
}

}  // namespace Maskwright
