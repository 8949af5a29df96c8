#pragma once

#include <cstdint>
#include <vector>

#include "cutout-engine/graph/MaxFlow.h"

namespace Maskwright {

// One node of a flow graph; the maximum-flow run keeps its search state here.
struct FlowNode {
  int32_t next = 0;    // queue link (see MaxFlow.h); 0 when not queued
  int32_t parent = 0;  // arc to the parent; -1 on a terminal, -2 orphan, 0 free
  int32_t first = 0;   // first outgoing edge; 0 when there is none
  int32_t ts = 0;      // time stamp of the last distance computed
  int32_t dist = 0;    // distance to the terminal along the tree
  float weight = 0;    // net terminal capacity: > 0 toward the source
  uint8_t t = 0;       // 0 source tree, 1 sink tree
};

struct FlowEdge {
  int32_t dst = 0;
  int32_t next = 0;  // next outgoing edge of the same node; 0 ends the list
  float weight = 0;  // residual capacity
};

// A general s-t flow graph. Edges come in pairs e and e ^ 1; the pair 0/1 is
// reserved so that 0 can mean "no edge". A node lists its most recently
// added edge first.
class FlowGraph {
public:
  // Reserves room; throws std::bad_alloc when it cannot.
  void reserve(int32_t nodes, int64_t edges);
  int32_t add_node();
  void add_edge_pair(int32_t i, int32_t j, float capacity, float reverse_capacity);
  void set_terminal_weights(int32_t i, float source, float sink);
  float max_flow();
  // Every node outside the sink tree: that side is a minimum cut. (The tree
  // mark alone is stale on nodes that fell out of the sink tree.)
  bool on_source_side(int32_t i) const { return Maskwright::on_source_side(nodes_[i]); }

  // The graph concept of MaxFlow.h.
  template <class F>
  void for_each_node(F f) const {
    for (int32_t v = 0; v < static_cast<int32_t>(nodes_.size()); ++v) f(v);
  }
  FlowNode& node(int32_t v) { return nodes_[v]; }
  int32_t first_arc(int32_t v) const { return nodes_[v].first; }
  int32_t next_arc(int32_t a) const { return edges_[a].next; }
  int32_t arc_dst(int32_t a) const { return edges_[a].dst; }
  static int32_t reverse(int32_t a) { return a ^ 1; }
  float& residual(int32_t a) { return edges_[a].weight; }
  float& flow() { return flow_; }

private:
  std::vector<FlowNode> nodes_;
  std::vector<FlowEdge> edges_;
  float flow_ = 0;
};

}  // namespace Maskwright
