#include "cutout-engine/graph/GridFlowGraph.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <new>
#include <system_error>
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
    // Band `band` starts at the first tile row past its share of the nodes,
    // and only where nodes are left on both sides.
    const auto band = static_cast<int64_t>(starts.size());
    const bool past_share = seen * bands >= total * band;
    if (band < bands && past_share && seen > 0 && seen < total && r > starts.back()) starts.push_back(r);
    seen += per_tile_row[static_cast<size_t>(r)];
  }
  starts.push_back(tiles_down);
  return starts;
}

namespace {

// Calls f(0) ... f(n - 1) side by side, f(0) on the calling thread (and any
// the system gives no thread for), and rethrows the first exception any of
// them threw once all have ended.
template <class F>
void side_by_side(int32_t n, F f) {
  std::vector<std::exception_ptr> errors(static_cast<size_t>(n));
  auto guarded = [&](int32_t i) {
    try {
      f(i);
    } catch (...) {
      errors[static_cast<size_t>(i)] = std::current_exception();
    }
  };
  {
    std::vector<std::jthread> threads;
    threads.reserve(static_cast<size_t>(n - 1));
    for (int32_t i = 1; i < n; ++i) {
      try {
        threads.emplace_back(guarded, i);
      } catch (const std::system_error&) {
        // No thread to be had: the band is as well solved here, its cells
        // are its own.
        guarded(i);
      }
    }
    guarded(0);
  }
  for (const std::exception_ptr& error : errors) {
    if (error) std::rethrow_exception(error);
  }
}

}  // namespace

float GridFlowGraph::max_flow_in_bands(int32_t bands) {
  const std::vector<int32_t> starts = band_tile_rows(bands);
  const auto count = static_cast<int32_t>(starts.size()) - 1;
  if (count < 2) return max_flow();

  // Bands first..end of `starts`, and the latest time stamp their searches gave.
  struct Span {
    int32_t first, end, time;
  };
  const int32_t tile_row_nodes = tiles_across_ * kTileCells;
  auto band_of = [&](const Span& span) {
    // Padded rows kTile * start on; pixel row y is padded row y + 1.
    return GridBand(*this, std::clamp(starts[span.first] * kTile - 1, 0, height_),
                    std::clamp(starts[span.end] * kTile - 1, 0, height_), starts[span.first] * tile_row_nodes,
                    starts[span.end] * tile_row_nodes);
  };

  std::vector<Span> spans;
  std::vector<float> flows(static_cast<size_t>(count));
  for (int32_t b = 0; b < count; ++b) spans.push_back({b, b + 1, 0});
  side_by_side(count, [&](int32_t b) {
    Span& span = spans[static_cast<size_t>(b)];
    GridBand band = band_of(span);
    MaxFlowRun<GridBand> run(band);
    flows[static_cast<size_t>(b)] = run.run();
    span.time = run.time();
  });
  for (const float flow : flows) flow_ += flow;

  // The flows of the bands together are a flow of the whole grid, and only
  // the arcs across band edges are unseen. Neighbouring spans are joined in
  // pairs, side by side, until one is left: each joined search resumes from
  // the trees of its two halves with the nodes on both sides of their edge
  // queued again, and ends with trees that no arc inside it can grow.
  while (spans.size() > 1) {
    std::vector<Span> joined;
    for (size_t i = 0; i + 1 < spans.size(); i += 2) {
      joined.push_back({spans[i].first, spans[i + 1].end, std::max(spans[i].time, spans[i + 1].time)});
    }
    const auto pairs = static_cast<int32_t>(joined.size());
    std::vector<float> added(joined.size());
    side_by_side(pairs, [&](int32_t p) {
      Span& span = joined[static_cast<size_t>(p)];
      const int32_t edge = starts[spans[static_cast<size_t>(p) * 2 + 1].first] * kTile;
      std::vector<int32_t> edge_nodes;
      for (const int32_t y : {edge - 2, edge - 1}) {
        if (y < 0 || y >= height_) continue;
        for (int32_t x = 0; x < width_; ++x) edge_nodes.push_back(node_of(x, y));
      }
      GridBand band = band_of(span);
      MaxFlowRun<GridBand> run(band);
      added[static_cast<size_t>(p)] = run.resume(edge_nodes, span.time);
      span.time = run.time();
    });
    for (const float flow : added) flow_ += flow;
    if (spans.size() % 2 == 1) joined.push_back(spans.back());
    spans = std::move(joined);
  }
  return flow_;
}

}  // namespace Maskwright
