#include "cutout-engine/graph/GridFlowGraph.h"

#include <new>

#include <sys/mman.h>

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

GridFlowGraph::CellMemory::CellMemory(int64_t count) : bytes_(static_cast<size_t>(count) * sizeof(Cell)) {
  void* memory = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) throw std::bad_alloc();
  // Searches step to vertical neighbours a row apart all the time; on huge
  // pages those steps stay within the address translation cache.
  madvise(memory, bytes_, MADV_HUGEPAGE);  // only a hint
  cells_ = static_cast<Cell*>(memory);
}

GridFlowGraph::CellMemory::~CellMemory() { munmap(cells_, bytes_); }

GridFlowGraph::GridFlowGraph(int32_t width, int32_t height)
    : width_(width),
      height_(height),
      tiles_across_(static_cast<int32_t>(checked_tile_grid(width, height, kTile).across)),
      memory_(checked_tile_grid(width, height, kTile).cells),
      cells_(memory_.cells()) {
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

void GridFlowGraph::set_terminal_weights(int32_t x, int32_t y, float source, float sink) {
  fold_terminal_weights(cells_[node_of(x, y)].node.weight, flow_, source, sink);
}

void GridFlowGraph::set_link(int32_t x, int32_t y, Direction toward, float capacity) {
  const int32_t arc = node_of(x, y) * 8 + toward;
  residual(arc) = capacity;
  residual(reverse(arc)) = capacity;
}

float GridFlowGraph::max_flow() { return run_max_flow(*this); }

}  // namespace Maskwright
