#include "cutout-engine/graph/GridFlowGraph.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <new>
#include <thread>

#include "cutout-engine/graph/MaxFlow.h"
#include "cutout-engine/graph/TerminalWeights.h"

namespace Maskwright {

namespace {

struct TileGrid {
  int64_t across;
  int64_t cells;
};

// Arc handles (node x 8 + direction) must stay below 2^31.
constexpr int64_t kMaxCells = int64_t{1} << 28;

TileGrid tile_grid(int32_t width, int32_t height, int64_t tile) {
  const int64_t across = (int64_t{width} + 2 + tile - 1) / tile;
  const int64_t down = (int64_t{height} + 2 + tile - 1) / tile;
  return {across, across * down * tile * tile};
}

TileGrid checked_tile_grid(int32_t width, int32_t height, int64_t tile) {
  const TileGrid grid = tile_grid(width, height, tile);
  if (width <= 0 || height <= 0 || grid.cells > kMaxCells) throw std::bad_alloc();
  return grid;
}

// The nodes of a band of tile rows, with only the arcs between them: the
// graph concept of MaxFlow.h over the grid's own cells. Tile rows lie one
// after the other in memory, so a band's nodes are one range of numbers.
// Searches in different bands touch different cells and run side by side.
class GridBand {
public:
  GridBand(GridFlowGraph& grid, int32_t first_row, int32_t end_row, int32_t first_node, int32_t end_node)
      : grid_(grid), first_row_(first_row), end_row_(end_row), first_node_(first_node), end_node_(end_node) {}

  template <class F>
  void for_each_node(F f) const {
    for (int32_t y = first_row_; y < end_row_; ++y) {
      for (int32_t x = 0; x < grid_.width(); ++x) f(grid_.node_of(x, y));
    }
  }
  GridFlowGraph::Node& node(int32_t v) { return grid_.node(v); }
  int32_t first_arc(int32_t v) const { return inside_from(GridFlowGraph::first_arc(v)); }
  int32_t next_arc(int32_t a) const { return (a & 7) == 7 ? 0 : inside_from(a + 1); }
  int32_t arc_dst(int32_t a) const { return grid_.arc_dst(a); }
  int32_t reverse(int32_t a) const { return grid_.reverse(a); }
  float& residual(int32_t a) { return grid_.residual(a); }
  float& flow() { return flow_; }

private:
  // The first arc from `a` on, of the same node, that stays in the band.
  int32_t inside_from(int32_t a) const {
    for (;;) {
      const int32_t dst = grid_.arc_dst(a);
      if (dst >= first_node_ && dst < end_node_) return a;
      if ((a & 7) == 7) return 0;
      ++a;
    }
  }

  GridFlowGraph& grid_;
  int32_t first_row_;
  int32_t end_row_;
  int32_t first_node_;
  int32_t end_node_;
  float flow_ = 0;
};

}  // namespace

bool GridFlowGraph::fits(int32_t width, int32_t height) {
  return width > 0 && height > 0 && tile_grid(width, height, kTile).cells <= kMaxCells;
}

size_t GridFlowGraph::cell_bytes(int32_t width, int32_t height) {
  return static_cast<size_t>(tile_grid(width, height, kTile).cells) * sizeof(Cell);
}

GridFlowGraph::GridFlowGraph(int32_t width, int32_t height)
    : width_(width),
      height_(height),
      tiles_across_(static_cast<int32_t>(checked_tile_grid(width, height, kTile).across)),
      memory_(GridCellStore::shared().take(static_cast<size_t>(checked_tile_grid(width, height, kTile).cells) *
                                           sizeof(Cell))),
      cells_(static_cast<Cell*>(memory_->data())),
      row_nodes_(static_cast<size_t>(height)) {
  constexpr int32_t dx[8] = {1, 0, -1, 1, 1, 0, -1, -1};
  constexpr int32_t dy[8] = {1, 1, 1, 0, -1, -1, -1, 0};
  for (int32_t ly = 0; ly < kTile; ++ly) {
    for (int32_t lx = 0; lx < kTile; ++lx) {
      for (int32_t d = 0; d < 8; ++d) {
        // From a cell of the tile in the middle of a 3 x 3 block of tiles.
        const int32_t from = padded_index(kTile + lx, kTile + ly);
        const int32_t to = padded_index(kTile + lx + dx[d], kTile + ly + dy[d]);
        offset_[(ly * kTile + lx) * 8 + d] = to - from;
      }
    }
  }
}

GridFlowGraph::~GridFlowGraph() {
  if (last_row_ >= 0) {
    // The tile rows of the written rows, with one more on either side to
    // spare, zeroed: they lie one after the other in memory.
    const int32_t tiles_down = static_cast<int32_t>(memory_->bytes() / sizeof(Cell) / kTileCells / tiles_across_);
    const int32_t first = std::max(0, (first_row_ + 1) / kTile - 1);
    const int32_t last = std::min(tiles_down - 1, (last_row_ + 1) / kTile + 1);
    const size_t row_bytes = static_cast<size_t>(tiles_across_) * kTileCells * sizeof(Cell);
    std::memset(static_cast<char*>(memory_->data()) + first * row_bytes, 0, (last - first + 1) * row_bytes);
  }
  try {
    GridCellStore::shared().give_back(std::move(memory_));
  } catch (...) {
    // A lock that failed: the memory goes with the graph.
  }
}

void GridFlowGraph::set_terminal_weights(int32_t x, int32_t y, float source, float sink) {
  touch_row(y);
  ++row_nodes_[static_cast<size_t>(y)];
  fold_terminal_weights(cells_[node_of(x, y)].node.weight, flow_, source, sink);
}

void GridFlowGraph::set_link(int32_t x, int32_t y, Direction toward, float capacity) {
  const int32_t arc = node_of(x, y) * 8 + toward;
  touch_row(y);
  constexpr int32_t kRowStep[8] = {1, 1, 1, 0, -1, -1, -1, 0};
  touch_row(y + kRowStep[toward]);
  residual(arc) = capacity;
  residual(reverse(arc)) = capacity;
}

float GridFlowGraph::max_flow() { return run_max_flow(*this); }

std::vector<int32_t> GridFlowGraph::band_tile_rows(int32_t bands) const {
  const int32_t tiles_down = static_cast<int32_t>(memory_->bytes() / sizeof(Cell) / kTileCells / tiles_across_);
  std::vector<int64_t> per_tile_row(static_cast<size_t>(tiles_down));
  int64_t total = 0;
  for (int32_t y = 0; y < height_; ++y) {
    per_tile_row[static_cast<size_t>((y + 1) / kTile)] += row_nodes_[static_cast<size_t>(y)];
    total += row_nodes_[static_cast<size_t>(y)];
  }
  std::vector<int32_t> starts{0};
  int64_t seen = 0;
  for (int32_t r = 0; r < tiles_down; ++r) {
    const auto band = static_cast<int64_t>(starts.size());
    if (band < bands && seen * bands >= total * band && seen > 0 && seen < total && r > starts.back()) starts.push_back(r);
    seen += per_tile_row[static_cast<size_t>(r)];
  }
  starts.push_back(tiles_down);
  return starts;
}

float GridFlowGraph::max_flow_in_bands(int32_t bands) {
  const std::vector<int32_t> starts = band_tile_rows(bands);
  const auto count = static_cast<int32_t>(starts.size()) - 1;
  if (count < 2) return max_flow();

  const int32_t tile_row_nodes = tiles_across_ * kTileCells;
  std::vector<GridBand> parts;
  parts.reserve(static_cast<size_t>(count));
  for (int32_t b = 0; b < count; ++b) {
    // Padded rows kTile * start on; pixel row y is padded row y + 1.
    const int32_t first_row = std::clamp(starts[b] * kTile - 1, 0, height_);
    const int32_t end_row = std::clamp(starts[b + 1] * kTile - 1, 0, height_);
    parts.emplace_back(*this, first_row, end_row, starts[b] * tile_row_nodes, starts[b + 1] * tile_row_nodes);
  }

  std::vector<int32_t> times(static_cast<size_t>(count));
  std::vector<std::exception_ptr> errors(static_cast<size_t>(count));
  auto solve = [&](int32_t b) {
    try {
      MaxFlowRun<GridBand> run(parts[static_cast<size_t>(b)]);
      run.run();
      times[static_cast<size_t>(b)] = run.time();
    } catch (...) {
      errors[static_cast<size_t>(b)] = std::current_exception();
    }
  };
  {
    std::vector<std::jthread> threads;
    threads.reserve(static_cast<size_t>(count - 1));
    for (int32_t b = 1; b < count; ++b) threads.emplace_back(solve, b);
    solve(0);
  }
  for (const std::exception_ptr& error : errors) {
    if (error) std::rethrow_exception(error);
  }

  // The bands' flows together are a flow of the whole grid; the arcs across
  // band edges are the only ones no search has seen yet.
  for (GridBand& part : parts) flow_ += part.flow();
  std::vector<int32_t> edge_nodes;
  for (int32_t b = 1; b < count; ++b) {
    for (const int32_t y : {starts[b] * kTile - 2, starts[b] * kTile - 1}) {
      if (y < 0 || y >= height_) continue;
      for (int32_t x = 0; x < width_; ++x) edge_nodes.push_back(node_of(x, y));
    }
  }
  MaxFlowRun<GridFlowGraph> whole(*this);
  return whole.resume(edge_nodes, *std::max_element(times.begin(), times.end()));
}

}  // namespace Maskwright
