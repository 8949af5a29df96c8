#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "cutout-engine/graph/GridCells.h"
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
// Nodes are stored in tiles of 8 x 8, so that most steps to a vertical
// neighbour stay within the same few cache lines and the same page; the node
// numbers follow the tiles, and for_each_node still visits the pixels in
// raster order, which is the only order the search depends on.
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

  // Whether a grid of this size fits in 32-bit arc handles (about 2^28 pixels).
  static bool fits(int32_t width, int32_t height);

  // The bytes of the cells of a grid of this size, which fits.
  static size_t cell_bytes(int32_t width, int32_t height);

  // Throws std::bad_alloc when the grid does not fit in memory or in 32-bit
  // arc handles. The cells come from GridCellStore::shared() and go back to
  // it zero again.
  GridFlowGraph(int32_t width, int32_t height);
  ~GridFlowGraph();
  GridFlowGraph(const GridFlowGraph&) = delete;
  GridFlowGraph& operator=(const GridFlowGraph&) = delete;

  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  int32_t node_of(int32_t x, int32_t y) const { return padded_index(x + 1, y + 1); }

  void set_terminal_weights(int32_t x, int32_t y, float source, float sink);
  // Links the pixel with its neighbour in the given direction, the same
  // capacity both ways.
  void set_link(int32_t x, int32_t y, Direction toward, float capacity);
  // The reference: one search over the whole grid, on the calling thread.
  float max_flow();
  // The same minimum cut, found by up to `bands` threads: the grid is cut
  // into bands of rows with about as many nodes each, and the flow of each
  // band alone is found on a thread of its own. Neighbouring spans are then
  // joined in pairs, side by side, until one is the whole grid: a search
  // carries on from the trees of the two halves, growing them across the
  // edge between them until no augmenting path is left. That is a maximum
  // flow of the whole grid, and the nodes with a residual path to the sink
  // are the same for every maximum flow, so on_source_side answers as after
  // max_flow() (the flow's sum may differ in its last bits). Throws what
  // max_flow() throws.
  float max_flow_in_bands(int32_t bands);
  // As FlowGraph::on_source_side.
  bool on_source_side(int32_t x, int32_t y) const { return Maskwright::on_source_side(cells_[node_of(x, y)].node); }

  // The graph concept of MaxFlow.h. Arc a leaves node a / 8 in direction a % 8.
  template <class F>
  void for_each_node(F f) const {
    for (int32_t y = 0; y < height_; ++y) {
      for (int32_t x = 0; x < width_; ++x) f(node_of(x, y));
    }
  }
  Node& node(int32_t v) { return cells_[v].node; }
  static int32_t first_arc(int32_t v) { return v * 8; }
  static int32_t next_arc(int32_t a) { return (a & 7) == 7 ? 0 : a + 1; }
  int32_t arc_dst(int32_t a) const { return (a >> 3) + offset_[(a & (kTileCells * 8 - 1))]; }
  int32_t reverse(int32_t a) const { return arc_dst(a) * 8 + kOpposite[a & 7]; }
  float& residual(int32_t a) { return cells_[a >> 3].residual[a & 7]; }
  float& flow() { return flow_; }

private:
  static constexpr std::array<int32_t, 8> kOpposite{UpLeft, Up, UpRight, Left, DownLeft, Down, DownRight, Right};

  static constexpr int32_t kTile = 8;
  static constexpr int32_t kTileCells = kTile * kTile;
  int32_t padded_index(int32_t px, int32_t py) const {
    return ((py / kTile) * tiles_across_ + px / kTile) * kTileCells + (py % kTile) * kTile + px % kTile;
  }

  int32_t width_;
  int32_t height_;
  int32_t tiles_across_;
  // The step to the neighbour in each direction, by position in the tile:
  // entry (position x 8 + direction), which is the low bits of an arc.
  std::array<int32_t, kTileCells * 8> offset_;
  // A node and the residual capacities of its eight arcs share one cache
  // line: the search walks from node to node and reads both at each step.
  struct alignas(64) Cell {
    Node node;
    float residual[8] = {};
  };
  // Rows of pixels given a terminal weight or a link, the only ones whose
  // cells the graph and its flow ever write: a search enters a node only
  // along an arc with capacity.
  // The first tile row of each band, and the end of the last, for about as
  // many nodes with a terminal weight in each band.
  std::vector<int32_t> band_tile_rows(int32_t bands) const;

  void touch_row(int32_t y) {
    if (y < first_row_) first_row_ = y;
    if (y > last_row_) last_row_ = y;
  }

  // All-zero cells are new nodes without arcs.
  std::unique_ptr<GridCells> memory_;
  Cell* cells_;
  float flow_ = 0;
  // Nodes given a terminal weight, by row: the bands are balanced by them.
  std::vector<int32_t> row_nodes_;
  int32_t first_row_ = INT32_MAX;
  int32_t last_row_ = -1;
};

}  // namespace Maskwright
