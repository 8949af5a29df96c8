/*
 * Builds a graph whose per-node edge lists are chained by index through one shared array; nodes
 * must be added before the edges and terminal weights that name them, and the flow run then
 * changes the residual capacities in place.
 */
#include "cutout-engine/graph/FlowGraph.h"

#include "cutout-engine/graph/MaxFlow.h"
#include "cutout-engine/graph/TerminalWeights.h"

namespace Maskwright {

void FlowGraph::reserve(int32_t nodes, int64_t edges) {
  nodes_.reserve(static_cast<size_t>(nodes));
  edges_.reserve(static_cast<size_t>(edges));
  flow_ = 0;
}

int32_t FlowGraph::add_node() {
  nodes_.emplace_back();
  return static_cast<int32_t>(nodes_.size()) - 1;
}

void FlowGraph::add_edge_pair(int32_t i, int32_t j, float capacity, float reverse_capacity) {
  // Starting real edges at 2 keeps each forward index even, so 2 ^ 1 = 3 finds its reverse.
  if (edges_.empty()) edges_.resize(2);
  const auto forward = static_cast<int32_t>(edges_.size());
  edges_.push_back({j, nodes_[i].first, capacity});
  nodes_[i].first = forward;
  edges_.push_back({i, nodes_[j].first, reverse_capacity});
  nodes_[j].first = forward + 1;
}

void FlowGraph::set_terminal_weights(int32_t i, float source, float sink) {
  fold_terminal_weights(nodes_[i].weight, flow_, source, sink);
}

float FlowGraph::max_flow() { return run_max_flow(*this); }

}  // namespace Maskwright
