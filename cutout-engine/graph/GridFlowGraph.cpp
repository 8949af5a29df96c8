#include "cutout-engine/graph/GridFlowGraph.h"

#include <new>

#include "cutout-engine/graph/MaxFlow.h"
#include "cutout-engine/graph/TerminalWeights.h"

namespace Maskwright {

GridFlowGraph::GridFlowGraph(int32_t width, int32_t height)
    : width_(width), height_(height), padded_width_(width + 2) {
  // Arc handles (node × 8 + direction) must stay below 2^31.
  const int64_t padded = (int64_t{width} + 2) * (int64_t{height} + 2);
  if (width <= 0 || height <= 0 || padded > (int64_t{1} << 28)) throw std::bad_alloc();
  const int32_t pw = padded_width_;
  offset_ = {pw + 1, pw, pw - 1, 1, 1 - pw, -pw, -pw - 1, -1};
  nodes_.resize(static_cast<size_t>(padded));
  residual_.resize(static_cast<size_t>(padded) * 8);
}

void GridFlowGraph::set_terminal_weights(int32_t x, int32_t y, float source, float sink) {
  fold_terminal_weights(nodes_[node_of(x, y)].weight, flow_, source, sink);
}

void GridFlowGraph::set_link(int32_t x, int32_t y, Direction toward, float capacity) {
  const int32_t arc = node_of(x, y) * 8 + toward;
  residual_[arc] = capacity;
  residual_[reverse(arc)] = capacity;
}

float GridFlowGraph::max_flow() { return run_max_flow(*this); }

}  // namespace Maskwright
