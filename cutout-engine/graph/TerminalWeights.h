#pragma once

namespace Maskwright {

// Folds a source and a sink capacity into a node's net terminal weight; the
// part that both share flows straight through and is added to the flow.
inline void fold_terminal_weights(float& weight, float& flow, float source, float sink) {
  if (weight > 0) {
    source += weight;
  } else {
    sink -= weight;
  }
  flow += source < sink ? source : sink;
  weight = source - sink;
}

}  // namespace Maskwright
