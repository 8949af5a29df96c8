#pragma once

// Augmenting-path maximum flow with two search trees (one grown from the
// source, one from the sink), orphan adoption with time stamps and distances.
// The algorithm is written once over a small graph concept so that the
// general edge-list graph and the compact pixel grid run exactly the same
// steps in the same order and therefore produce the same cut.
//
// A graph type provides:
//   void for_each_node(F f);            f(v) for every node, in index order
//   Node& node(int32_t v);              fields next, parent, ts, dist, weight, t
//   int32_t first_arc(int32_t v) const; 0 when v has no arcs
//   int32_t next_arc(int32_t a) const;  0 ends the list
//   int32_t arc_dst(int32_t a) const;
//   int32_t reverse(int32_t a) const;
//   float& residual(int32_t a);
//   float& flow();
// Arc handles are positive; 0, -1 and -2 are the parent codes below.

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Maskwright {

inline constexpr int32_t kParentFree = 0;
inline constexpr int32_t kParentTerminal = -1;
inline constexpr int32_t kParentOrphan = -2;

// Queue links are kept in FlowNode::next: 0 means "not queued", a positive
// value is the index of the next queued node plus one, and kQueueTail marks
// the last queued node.
inline constexpr int32_t kQueueTail = -1;

template <class Graph>
class MaxFlowRun {
public:
  explicit MaxFlowRun(Graph& graph) : g_(graph) {}

  float run() {
    g_.for_each_node([this](int32_t i) {
      auto& v = g_.node(i);
      if (v.weight != 0.0f) {
        v.ts = 0;
        append(i);
        v.dist = 1;
        v.parent = kParentTerminal;
        v.t = v.weight < 0.0f ? 1 : 0;
      } else {
        // Written only when not so already: most nodes of a large grid are
        // untouched, and reading a fresh page costs no page of memory.
        if (v.ts != 0) v.ts = 0;
        if (v.parent != kParentFree) v.parent = kParentFree;
      }
    });

    search();
    return g_.flow();
  }

  // Carries on from the trees and residual capacities an earlier run left
  // on the same nodes, which ended without knowing some of the arcs: each
  // tree node in `active` (the ends of those arcs) is queued again, so that
  // the trees grow across them. Time stamps start after `time`, the latest
  // one that run gave. Returns the flow added.
  template <class Nodes>
  float resume(const Nodes& active, int32_t time) {
    time_ = time;
    for (const int32_t i : active) {
      const auto& v = g_.node(i);
      if (v.parent != kParentFree && v.next == 0) append(i);
    }
    search();
    return g_.flow();
  }

  int32_t time() const { return time_; }

private:
  void search() {
    for (;;) {
      const int32_t e0 = grow();
      if (e0 <= 0) break;
      augment(e0);
      adopt();
    }
  }

  void append(int32_t i) {
    g_.node(i).next = kQueueTail;
    if (tail_ < 0) {
      head_ = i;
    } else {
      g_.node(tail_).next = i + 1;
    }
    tail_ = i;
  }

  void pop_head() {
    auto& v = g_.node(head_);
    const int32_t next = v.next;
    v.next = 0;
    if (next > 0) {
      head_ = next - 1;
    } else {
      head_ = -1;
      tail_ = -1;
    }
  }

  int32_t side_arc(int32_t a, uint8_t k) const { return k ? g_.reverse(a) : a; }

  // Grows both trees from the head of the queue until an arc joins them;
  // returns that arc (source tree to sink tree), or 0 when none is left.
  int32_t grow() {
    while (head_ >= 0) {
      const int32_t vi = head_;
      auto& v = g_.node(vi);
      if (v.parent != kParentFree) {
        const uint8_t vt = v.t;
        for (int32_t ei = g_.first_arc(vi); ei != 0; ei = g_.next_arc(ei)) {
          if (g_.residual(side_arc(ei, vt)) == 0.0f) continue;
          const int32_t ui = g_.arc_dst(ei);
          auto& u = g_.node(ui);
          if (u.parent == kParentFree) {
            u.t = vt;
            u.parent = g_.reverse(ei);
            u.ts = v.ts;
            u.dist = v.dist + 1;
            if (u.next == 0) append(ui);
            continue;
          }
          if (u.t != vt) return side_arc(ei, vt);
          if (u.dist > v.dist + 1 && u.ts <= v.ts) {
            u.parent = g_.reverse(ei);
            u.ts = v.ts;
            u.dist = v.dist + 1;
          }
        }
      }
      pop_head();
    }
    return 0;
  }

  void augment(int32_t e0) {
    float bottleneck = g_.residual(e0);
    for (int k = 1; k >= 0; --k) {
      int32_t vi = g_.arc_dst(side_arc(e0, static_cast<uint8_t>(k)));
      for (;;) {
        const int32_t ei = g_.node(vi).parent;
        if (ei < 0) break;
        bottleneck = std::min(bottleneck, g_.residual(side_arc(ei, static_cast<uint8_t>(k))));
        vi = g_.arc_dst(ei);
      }
      bottleneck = std::min(bottleneck, std::fabs(g_.node(vi).weight));
    }

    g_.residual(e0) -= bottleneck;
    g_.residual(g_.reverse(e0)) += bottleneck;
    g_.flow() += bottleneck;

    for (int k = 1; k >= 0; --k) {
      const auto kk = static_cast<uint8_t>(k);
      int32_t vi = g_.arc_dst(side_arc(e0, kk));
      for (;;) {
        const int32_t ei = g_.node(vi).parent;
        if (ei < 0) break;
        g_.residual(side_arc(ei, kk ^ 1u)) += bottleneck;
        float& forward = g_.residual(side_arc(ei, kk));
        forward -= bottleneck;
        if (forward == 0.0f) make_orphan(vi);
        vi = g_.arc_dst(ei);
      }
      auto& root = g_.node(vi);
      root.weight = root.weight + bottleneck * static_cast<float>(1 - k * 2);
      if (root.weight == 0.0f) make_orphan(vi);
    }
  }

  void make_orphan(int32_t vi) {
    orphans_.push_back(vi);
    g_.node(vi).parent = kParentOrphan;
  }

  void adopt() {
    ++time_;
    while (!orphans_.empty()) {
      const int32_t v2i = orphans_.back();
      orphans_.pop_back();
      auto& v2 = g_.node(v2i);
      const uint8_t vt = v2.t;
      int32_t best_arc = 0;
      int32_t best_dist = INT_MAX;

      for (int32_t ei = g_.first_arc(v2i); ei != 0; ei = g_.next_arc(ei)) {
        if (g_.residual(side_arc(ei, vt ^ 1u)) == 0.0f) continue;
        int32_t ui = g_.arc_dst(ei);
        if (g_.node(ui).t != vt || g_.node(ui).parent == kParentFree) continue;

        int32_t d = 0;
        for (;;) {
          auto& u = g_.node(ui);
          if (u.ts == time_) {
            d += u.dist;
            break;
          }
          const int32_t ej = u.parent;
          ++d;
          if (ej < 0) {
            if (ej == kParentOrphan) {
              d = INT_MAX - 1;
            } else {
              u.ts = time_;
              u.dist = 1;
            }
            break;
          }
          ui = g_.arc_dst(ej);
        }

        if (++d < INT_MAX) {
          if (d < best_dist) {
            best_dist = d;
            best_arc = ei;
          }
          for (ui = g_.arc_dst(ei); g_.node(ui).ts != time_; ui = g_.arc_dst(g_.node(ui).parent)) {
            auto& u = g_.node(ui);
            u.ts = time_;
            u.dist = --d;
          }
        }
      }

      v2.parent = best_arc;
      if (best_arc > 0) {
        v2.ts = time_;
        v2.dist = best_dist;
        continue;
      }

      v2.ts = 0;
      for (int32_t ei = g_.first_arc(v2i); ei != 0; ei = g_.next_arc(ei)) {
        const int32_t ui = g_.arc_dst(ei);
        auto& u = g_.node(ui);
        const int32_t ej = u.parent;
        if (u.t != vt || ej == kParentFree) continue;
        if (g_.residual(side_arc(ei, vt ^ 1u)) != 0.0f && u.next == 0) append(ui);
        if (ej > 0 && g_.arc_dst(ej) == v2i) make_orphan(ui);
      }
    }
  }

  Graph& g_;
  int32_t head_ = -1;
  int32_t tail_ = -1;
  int32_t time_ = 0;
  std::vector<int32_t> orphans_;
};

// After a run the nodes of the sink tree are exactly those with a residual
// path to the sink, so everything else is the source side of a minimum cut.
// A node that fell out of the sink tree keeps its tree mark t = 1 while free,
// so the mark alone would put it on the wrong side.
template <class Node>
bool on_source_side(const Node& node) {
  return !(node.t == 1 && node.parent != kParentFree);
}

template <class Graph>
float run_max_flow(Graph& graph) {
  return MaxFlowRun<Graph>(graph).run();
}

}  // namespace Maskwright
