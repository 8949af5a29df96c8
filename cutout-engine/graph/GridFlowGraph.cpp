#include "cutout-engine/graph/GridFlowGraph.h"

#include <algorithm>
#include <cstring>
#include <new>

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
      cells_(static_cast<Cell*>(memory_->data())) {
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

}  // namespace Maskwright
