#pragma once
// A call frame for looks that work on the caller's arrays in the caller's
// byte order (each pixel's four bytes reversed from the engine's: blue,
// green, red, alpha; PixelOrder.h), for looks whose passes treat red, green
// and blue alike or can take their tables in either order. It checks the
// arrays with the usual frame's checks (check_frame_arrays, StaticFrame.h)
// but converts nothing: the look reads the source array and writes the
// destination array directly, which saves the usual frame's two conversions
// of the picture.
#include <cstdint>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/src/lanes/PixelOrder.h"
#include "effects-engine/src/statics/StaticCall.h"
#include "effects-engine/src/statics/StaticFrame.h"

namespace Filterwerk {

// Returned where the destination overlaps another array: the look must run
// in the usual frame (it reads the source or the overlay again after writing
// the destination).
constexpr int32_t kOverlappingArrays = 1;

// Checks the call's source and destination (present, long enough, the same
// size) and, where overlay is given, the overlay whose length is parameter
// overlay_param (pointer, width and height following it), and views them;
// OK, a result code of the usual frame, or kOverlappingArrays.
int32_t open_caller_order(const StaticCall& call, ImageView& source, ImageView& destination,
                          int32_t overlay_param = 0, ImageView* overlay = nullptr);

// Runs look(source, destination, overlay, interrupt, order) on the caller's
// arrays in their own order, or, where the destination overlaps another
// array, in the usual frame in the engine's order. The look must write every
// row of the destination or keep the source's in those it does not reach
// (SourceRows.h), as the usual frame here does not start the destination as
// a copy of the source. overlay is null unless overlay_param names the
// overlay's length parameter (pointer, width and height following it).
template <class Look>
int32_t run_in_either_order(StaticCall& call, Look&& look, int32_t overlay_param = 0)
{
    ImageView source, destination, overlay;
    ImageView* const given = overlay_param != 0 ? &overlay : nullptr;
    if (const int32_t opened = open_caller_order(call, source, destination, overlay_param, given);
        opened != kOverlappingArrays) {
        return opened != OK ? opened : look(&source, &destination, given, call.interrupt, PixelOrder::caller);
    }
    FrameSpec spec;
    spec.start = DestinationStart::Unwritten;
    if (overlay_param != 0) {
        spec.overlays = {overlay_param};
    }
    return run_frame(call, spec, [&](FrameImages& im) {
        return look(im.src(), im.dst(), overlay_param != 0 ? im.overlay(0) : nullptr, im.interrupt,
                    PixelOrder::engine);
    });
}

}  // namespace Filterwerk
