#pragma once
// shadow_highlight_tone for a caller that goes on from each toned row with
// stages of its own and takes the tone's saturation into them.
#include <cstdint>
#include <functional>

#include "effects-engine/src/blur/ColourBlurRows.h"
#include "effects-engine/src/shared/SharedFilters.h"

namespace Filterwerk {

// then(y, factor) on each destination row once the tone is done with it,
// while the row is in the cache: the row then needs saturation_matrix(factor)
// before the caller's own stages, which then(y, factor) applies. Where the
// blur refuses the picture the tone leaves the rows as they are, and
// then(y, 1) runs on each (the factor 1 changes nothing). Otherwise as
// shadow_highlight_tone, which is this with then(y, factor) =
// saturation_matrix(factor) on the row and then its own then(y).
// With a feed, the source's rows are made by it, each before the tone first
// reads it (as the blur comes to it, or all of them in turn where the blur
// refuses the picture), so the stages before the tone need no pass of their
// own over the picture.
using ToneRowStage = std::function<void(int32_t y, float saturation)>;
void shadow_highlight_rows(const ImageView* source, const ImageView* destination, float p1, float p2, float p3,
                           float p4, int32_t blur_size, int32_t saturation, InterruptFlag interrupt,
                           const ToneRowStage& then, const SourceRowFeed* feed = nullptr);

}  // namespace Filterwerk
