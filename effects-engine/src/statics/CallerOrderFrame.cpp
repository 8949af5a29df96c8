/*
 * Opens a call directly on the caller's memory: the arrays are checked first, then tested for
 * overlap with the destination, and only after that viewed, so on any code but OK the views are
 * left as they were.
 */
#include "effects-engine/src/statics/CallerOrderFrame.h"

#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/CallFrame.h"
#include "effects-engine/src/statics/StaticFrame.h"

namespace Filterwerk {

int32_t open_caller_order(const StaticCall& call, ImageView& source, ImageView& destination, int32_t overlay_param,
                          ImageView* overlay)
{
    // The usual frame's checks in its order (same sizes, the destination's
    // own), then the overlap this frame cannot take.
    FrameSpec spec;
    if (overlay != nullptr) {
        spec.overlays.push_back(overlay_param);
    }
    std::vector<FrameArray> arrays;
    if (const int32_t code = check_frame_arrays(call, spec, arrays); code != OK) {
        return code;
    }
    const FrameArray &src = arrays[0], &dst = arrays[1];
    for (size_t i = 0; i < arrays.size(); ++i) {
        // Index 1 is the destination itself and is skipped; the source (0) and, if given, the
        // overlay (2) are tested against it, but not against each other.
        if (i != 1 && arrays[i].overlaps(dst)) {
            return kOverlappingArrays;
        }
    }
    source = array_view(src.data, src.width, src.height);
    destination = array_view(dst.data, dst.width, dst.height);
    if (overlay != nullptr) {
        *overlay = array_view(arrays[2].data, arrays[2].width, arrays[2].height);
    }
    return OK;
}

}  // namespace Filterwerk
