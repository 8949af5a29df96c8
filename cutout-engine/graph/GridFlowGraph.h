#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "cutout-engine/graph/MaxFlow.h"

namespace Maskwright {

// The flow graph of an 8-connected pixel grid, stored compactly: one node
// and eight residual capacities per pixel, no edge list. It has exactly the
// arcs, capacities and per-node visiting order that a FlowGraph gets when its
// nodes are added in raster order and each pixel then links to its left,
// up-left, up and up-right neighbours in that order: the most recently added
// arc first, so down-right, down, down-left, right, up-right, up, up-left,
// left. The maximum-flow run is the same code (MaxFlow.h), so the cut is
// identical.
//
// The grid is padded by one ring of unused nodes whose arcs have no capacity;
// a search never enters them, which spares border tests in the inner loops.
class GridFlowGraph {
public:
  struct Node {
    int32_t next = 0;
    int32_t parent = 0;
    int32_t ts = 0;
    int32_t dist = 0;
    float weight = 0;
    uint8_t t = 0;
  };

  enum Direction : int32_t {
    DownRight, Down, DownLeft, Right, UpRight, Up, UpLeft, Left
  };

  // Throws std::bad_alloc when the grid does not fit in memory or in 32-bit
  // arc handles.
  GridFlowGraph(int32_t width, int32_t height);

  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  int32_t node_of(int32_t x, int32_t y) const { return (y + 1) * padded_width_ + x + 1; }

  void set_terminal_weights(int32_t x, int32_t y, float source, float sink);
  // Links the pixel with its neighbour in the given direction, the same
  // capacity both ways.
  void set_link(int32_t x, int32_t y, Direction toward, float capacity);
  float max_flow();
  // As FlowGraph::on_source_side.
  bool on_source_side(int32_t x, int32_t y) const { return Maskwright::on_source_side(nodes_[node_of(x, y)]); }

  // The graph concept of MaxFlow.h. Arc a leaves node a / 8 in direction a % 8.
  int32_t node_count() const { return static_cast<int32_t>(nodes_.size()); }
  Node& node(int32_t v) { return nodes_[v]; }
  static int32_t first_arc(int32_t v) { return v * 8; }
  static int32_t next_arc(int32_t a) { return (a & 7) == 7 ? 0 : a + 1; }
  int32_t arc_dst(int32_t a) const { return (a >> 3) + offset_[a & 7]; }
  int32_t reverse(int32_t a) const { return arc_dst(a) * 8 + kOpposite[a & 7]; }
  float& residual(int32_t a) { return residual_[a]; }
  float& flow() { return flow_; }

private:
  static constexpr std::array<int32_t, 8> kOpposite{UpLeft, Up, UpRight, Left, DownLeft, Down, DownRight, Right};

  int32_t width_;
  int32_t height_;
  int32_t padded_width_;
  std::array<int32_t, 8> offset_;
  std::vector<Node> nodes_;
  std::vector<float> residual_;
  float flow_ = 0;
};

}  // namespace Maskwright
