#pragma once

#include <cstdint>

#include "cutout-engine/segmentation/SeedSource.h"
#include "effects-engine/primitives/ImageView.h"

namespace Maskwright {

struct ColorGmm;
class NeighbourWeights;

inline constexpr double kLinkGamma = 50;
// The capacity that ties a sure pixel to its terminal.
inline constexpr float kSureCapacity = 450;

// The terminal capacity of a colour likelihood, -ln(likelihood). A
// likelihood that underflowed to 0 (or came out not a number) counts as the
// smallest positive double, an infinite one as the largest, so a capacity is
// always finite.
float data_cost(double likelihood);

// Decides every probable pixel (label 2 or 3) of `labels` by colour mixture
// models and a minimum cut; labels 0 and 1 never change. `lab` holds the Lab
// triples (Lab image in engine order). When a side has no samples or no
// pixel is probable there is nothing to decide and the labels stay as they
// are. Returns whether any pixel ends at 3. Throws std::bad_alloc when
// memory runs out (the labels may then be partly decided).
bool segment_foreground(const Filterwerk::ImageView& lab, const Filterwerk::ImageView& labels, int32_t iterations,
                        SeedSource& source);

// The bands a cut runs in when not told: one a core, at most sixteen.
int32_t machine_cut_bands();

// One round's cut of segment_foreground with the models it has learnt: every
// probable pixel becomes 3 on the source side of a minimum cut of the pixel
// graph, else 2. The cut runs in up to `bands` bands of rows, a thread each
// (GridFlowGraph::max_flow_in_bands), and comes out the same for any number;
// 1 is the search on the calling thread alone. Returns whether any pixel
// ends at 3.
bool cut_probable_pixels(const Filterwerk::ImageView& lab, const Filterwerk::ImageView& labels,
                         const ColorGmm& background, const ColorGmm& foreground, const NeighbourWeights& weights,
                         int32_t bands = machine_cut_bands());

}  // namespace Maskwright
