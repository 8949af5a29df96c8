/*
 * Checks the maximum-flow graphs in steps, each leaning on the one before. The general FlowGraph
 * is first held to cuts worked out by hand, then to the cheapest of all partitions of small random
 * graphs. GridFlowGraph is then compared with FlowGraph, and its search in bands with its own
 * search over the whole grid. Each test fills in nodes and links, runs the search once and reads
 * the sides only after it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "cutout-engine/graph/FlowGraph.h"
#include "cutout-engine/graph/GridFlowGraph.h"

namespace Maskwright {
namespace {

// forward is the capacity from i to j, backward the one from j to i, so {0, 1, 0, 9} lets nothing
// pass from node 0 to node 1.
struct Link {
  int32_t i, j;
  float forward, backward;
};

// source_side is indexed by node number. Where several cuts are equally small it names the one the
// graph must pick, not just any of them.
struct SmallCase {
  const char* name;
  std::vector<std::pair<float, float>> terminals;  // (source, sink) per node
  std::vector<Link> links;
  float flow;
  std::vector<bool> source_side;
};

TEST(FlowGraphTest, SmallGraphsGiveTheirKnownCut) {
  // In the first case node 1 passes its 2 straight from source to sink, nothing pulls either node
  // to a side, and both must count as source side. In the chain the first link fills up at 4 while
  // the second still has 1 of its 5 free, so the middle node can reach the sink and falls on that
  // side.
  const std::vector<SmallCase> cases = {
      {"no terminal weight", {{0, 0}, {2, 2}}, {{0, 1, 3, 3}}, 2, {true, true}},
      {"lone source node", {{4, 0}}, {}, 0, {true}},
      {"lone sink node", {{0, 4}}, {}, 0, {false}},
      {"link wider than the sink", {{5, 0}, {0, 3}}, {{0, 1, 4, 4}}, 3, {true, true}},
      {"link narrower than both", {{5, 0}, {0, 3}}, {{0, 1, 2, 2}}, 2, {true, false}},
      {"one-way link", {{5, 0}, {0, 3}}, {{0, 1, 0, 9}}, 0, {true, false}},
      {"chain through a free node", {{6, 0}, {0, 0}, {0, 6}}, {{0, 1, 4, 0}, {1, 2, 5, 0}}, 4,
       {true, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FlowGraph g;
    g.reserve(static_cast<int32_t>(c.terminals.size()), 2 * static_cast<int64_t>(c.links.size()) + 2);
    // The links and the expected sides name nodes by number, so this relies on add_node handing
    // out 0, 1, 2 and so on, and the nodes must exist before the links.
    for (const auto& [s, k] : c.terminals) g.set_terminal_weights(g.add_node(), s, k);
    for (const auto& l : c.links) g.add_edge_pair(l.i, l.j, l.forward, l.backward);
    EXPECT_EQ(g.max_flow(), c.flow);
    for (size_t i = 0; i < c.source_side.size(); ++i) {
      EXPECT_EQ(g.on_source_side(static_cast<int32_t>(i)), c.source_side[i]) << "node " << i;
    }
  }
}

// Source 4 against sink 9 passes 4 and leaves 5 toward the sink. In two calls, 3 against 7 passes
// 3 and leaves 4, then 1 against 2 passes 1 and leaves 1 more: the same 4 and 5.
TEST(FlowGraphTest, TerminalWeightsOfTwoCallsFoldIntoOne) {
  FlowGraph once;
  FlowGraph twice;
  for (FlowGraph* g : {&once, &twice}) g->add_node();
  once.set_terminal_weights(0, 3 + 1, 7 + 2);
  twice.set_terminal_weights(0, 3, 7);
  twice.set_terminal_weights(0, 1, 2);
  EXPECT_EQ(once.max_flow(), twice.max_flow());
  EXPECT_EQ(once.node(0).weight, twice.node(0).weight);
  EXPECT_FALSE(twice.on_source_side(0));
}

// The cut a partition makes: sink links of source-side nodes, source links
// of sink-side nodes and every arc from the source side to the sink side.
float cut_value(const std::vector<std::pair<float, float>>& terminals, const std::vector<Link>& links,
                uint32_t source_set) {
  // Bit i of source_set puts node i on the source side. For terminals {5, 0}, {0, 3} and a link of
  // 2 both ways, set 1 costs only the link, 2, while set 0 costs 5 and set 3 costs 3.
  float cut = 0;
  for (size_t i = 0; i < terminals.size(); ++i) {
    cut += (source_set >> i & 1u) ? terminals[i].second : terminals[i].first;
  }
  for (const auto& l : links) {
    const bool si = source_set >> l.i & 1u;
    const bool sj = source_set >> l.j & 1u;
    if (si && !sj) cut += l.forward;
    if (sj && !si) cut += l.backward;
  }
  return cut;
}

// By the max-flow min-cut theorem the flow must equal the cheapest partition. At most 10 nodes
// keep the exhaustive search to 1024 partitions a round.
TEST(FlowGraphTest, MaximumFlowEqualsTheBruteForceMinimumCut) {
  std::mt19937 rng(20261226);
  for (int round = 0; round < 400; ++round) {
    const int n = 1 + static_cast<int>(rng() % 10);
    std::uniform_int_distribution<int> capacity(0, 9);
    std::vector<std::pair<float, float>> terminals;
    for (int i = 0; i < n; ++i) {
      terminals.emplace_back(static_cast<float>(capacity(rng)), static_cast<float>(capacity(rng)));
    }
    std::vector<Link> links;
    // A link needs two different ends, which a single node cannot give. Larger graphs may draw the
    // same pair repeatedly, so parallel links are covered too.
    const int link_count = n > 1 ? static_cast<int>(rng() % (2 * n * n)) : 0;
    for (int e = 0; e < link_count; ++e) {
      const auto i = static_cast<int32_t>(rng() % n);
      auto j = static_cast<int32_t>(rng() % n);
      if (i == j) j = (j + 1) % n;
      links.push_back({i, j, static_cast<float>(capacity(rng)), static_cast<float>(capacity(rng))});
    }

    FlowGraph g;
    g.reserve(n, 2 * link_count + 2);
    for (const auto& [s, k] : terminals) g.set_terminal_weights(g.add_node(), s, k);
    for (const auto& l : links) g.add_edge_pair(l.i, l.j, l.forward, l.backward);
    const float flow = g.max_flow();

    float best = cut_value(terminals, links, 0);
    for (uint32_t set = 1; set < (1u << n); ++set) best = std::min(best, cut_value(terminals, links, set));
    // Packs the sides the graph reports into the same bit set that cut_value takes.
    uint32_t found = 0;
    for (int i = 0; i < n; ++i) found |= g.on_source_side(i) ? 1u << i : 0u;

    ASSERT_EQ(flow, best) << "round " << round;
    // The reported partition must itself cost the minimum. Comparing costs rather than sides
    // accepts any of several equally small cuts.
    ASSERT_EQ(cut_value(terminals, links, found), best) << "round " << round;
  }
}

// The compact grid must cut exactly like the general graph built the way the
// segmentation builds it: nodes in raster order, each linked to its left,
// up-left, up and up-right neighbours.
TEST(FlowGraphTest, GridGraphCutsExactlyLikeTheEdgeListGraph) {
  std::mt19937 rng(7);
  for (int round = 0; round < 300; ++round) {
    const int w = 1 + static_cast<int>(rng() % 9);
    const int h = 1 + static_cast<int>(rng() % 7);
    // Few distinct values make ties, zero capacities and saturated arcs common.
    std::uniform_int_distribution<int> pick(0, 6);
    // Multiples of 0.7f are not exact in binary, so sums may round. The exact comparisons below
    // therefore also catch two searches that add the same capacities in a different order.
    auto capacity = [&] { return static_cast<float>(pick(rng)) * 0.7f; };

    FlowGraph general;
    GridFlowGraph grid(w, h);
    // The links are h(w - 1) left, w(h - 1) up and 2(w - 1)(h - 1) diagonal ones, two arcs each.
    // For w = 3 and h = 2 that is 4 + 3 + 4 = 11, as 24 - 15 + 2 gives.
    general.reserve(w * h, 2 * (4 * w * h - 3 * (w + h) + 2) + 2);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // v equals y * w + x, so the four neighbours linked below come earlier in raster order and
        // have already been added.
        const int v = general.add_node();
        const float s = capacity();
        const float k = capacity();
        general.set_terminal_weights(v, s, k);
        grid.set_terminal_weights(x, y, s, k);
        const struct {
          bool present;
          int32_t to;
          GridFlowGraph::Direction d;
        } links[] = {{x > 0, v - 1, GridFlowGraph::Left},
                     {x > 0 && y > 0, v - w - 1, GridFlowGraph::UpLeft},
                     {y > 0, v - w, GridFlowGraph::Up},
                     {x < w - 1 && y > 0, v - w + 1, GridFlowGraph::UpRight}};
        for (const auto& l : links) {
          if (!l.present) continue;
          const float c = capacity();
          general.add_edge_pair(v, l.to, c, c);
          grid.set_link(x, y, l.d, c);
        }
      }
    }
    const float general_flow = general.max_flow();
    ASSERT_EQ(grid.max_flow(), general_flow) << "round " << round;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // Compares node by node, so equally small cuts must be resolved the same way in both
        // graphs.
        ASSERT_EQ(grid.on_source_side(x, y), general.on_source_side(y * w + x))
            << "round " << round << " at " << x << "," << y;
      }
    }
  }
}

// Random grids tall enough to be cut into bands, with whole capacities, so
// that every sum is exact and ties between equally small cuts are common:
// cut in bands, the flow and every node's side must equal the search over
// the whole grid. Sparse rows leave some bands with few or no nodes.
TEST(FlowGraphTest, GridCutInBandsEqualsTheWholeSearch) {
  std::mt19937 rng(4177);
  for (int round = 0; round < 120; ++round) {
    const int w = 1 + static_cast<int>(rng() % 30);
    const int h = 17 + static_cast<int>(rng() % 100);
    const int32_t bands = 2 + static_cast<int32_t>(rng() % 7);
    const bool sparse = round % 3 == 0;
    std::uniform_int_distribution<int> pick(0, 6);
    // Six values a pixel, two terminal weights and four links, drawn beforehand so that both
    // graphs are filled from the same list.
    std::vector<float> capacities;
    for (int i = 0; i < w * h * 6; ++i) capacities.push_back(static_cast<float>(pick(rng)));

    GridFlowGraph whole(w, h);
    GridFlowGraph banded(w, h);
    for (GridFlowGraph* g : {&whole, &banded}) {
      auto next = capacities.begin();
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          const float s = *next++;
          const float k = *next++;
          // Keeps rows 0 to 7, 24 to 31 and so on. Row 24 still links up to row 23, whose pixels
          // get no terminal weights of their own.
          if (sparse && (y / 8) % 3 != 0) continue;
          g->set_terminal_weights(x, y, s, k);
          const struct {
            bool present;
            GridFlowGraph::Direction d;
          } links[] = {{x > 0, GridFlowGraph::Left},
                       {x > 0 && y > 0, GridFlowGraph::UpLeft},
                       {y > 0, GridFlowGraph::Up},
                       {x < w - 1 && y > 0, GridFlowGraph::UpRight}};
          for (const auto& l : links) {
            // A value is taken even for a link that would leave the grid, so each pixel that is
            // filled in uses exactly six.
            const float c = *next++;
            if (l.present) g->set_link(x, y, l.d, c);
          }
        }
      }
    }
    const float expected = whole.max_flow();
    ASSERT_EQ(banded.max_flow_in_bands(bands), expected) << "round " << round;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        ASSERT_EQ(banded.on_source_side(x, y), whole.on_source_side(x, y))
            << "round " << round << " at " << x << "," << y << " in " << bands << " bands";
      }
    }
  }
}

}  // namespace
}  // namespace Maskwright
