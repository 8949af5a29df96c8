#pragma once
// The common body of the effect statics: check every array against its sizes
// before anything is allocated or written, convert the caller's arrays into
// engine images, run the core, convert the destination back.
//
// The destination image is the caller's destination array itself, turned
// into engine byte order in place and back after the core; the source and
// overlays are converted into images of their own. So the caller's arrays
// are touched by one conversion in and one out, as the plain frame does, with
// one allocation less.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/PixelBuffer.h"
#include "effects-engine/src/statics/StaticCall.h"

namespace Filterwerk {

enum class DestinationStart : uint8_t {
    CopyOfSource,    // the core starts from a copy of the source
    CallerContents,  // the destination array is an input of the core
    Unwritten,       // the core writes every pixel (resampling)
};

struct FrameSpec {
    DestinationStart start = DestinationStart::CopyOfSource;
    // The destination must have the source's size (every static but the
    // resampler and the fades that report the mismatch themselves).
    bool same_size = true;
    // effect_colors_preserved: the list has no destination sizes; both arrays
    // hold a source-sized picture.
    bool destination_sized_as_source = false;
    // Parameter indexes (after the common six) of each overlay's length;
    // pointer, width and height follow it.
    std::vector<int32_t> overlays;
    // With start CopyOfSource, for cores that run in place and read no
    // source after writing the destination: the caller's source is turned
    // straight into the destination, which is the core's source too, and no
    // picture of the source's own is made. Where the destination overlaps
    // the source other than exactly, the frame makes that picture after all.
    bool source_in_destination = false;
    // The core works on the caller's source and destination arrays as they
    // are, in the caller's order (PixelOrder.h), and the destination is not
    // turned back: for cores that write every pixel in that order. Only the
    // overlays are converted; start is not read.
    bool caller_order = false;
};

struct FrameImages {
    PixelBuffer source;
    ImageView destination;
    std::vector<PixelBuffer> overlays;
    InterruptFlag interrupt = nullptr;
    // The source is the destination (FrameSpec::source_in_destination).
    bool source_in_destination = false;
    // Source and destination are the caller's arrays (FrameSpec::caller_order).
    bool caller_order = false;
    ImageView caller_source;

    const ImageView* src() const
    {
        return caller_order ? &caller_source : (source_in_destination ? &destination : source.get());
    }
    const ImageView* dst() const { return &destination; }
    const ImageView* overlay(size_t i) const { return overlays[i].get(); }
};

// One array of the call: where it is, its length in bytes and the size of
// the picture it must hold.
struct FrameArray {
    const uint8_t* data;
    uint32_t length;
    int32_t width;
    int32_t height;

    bool overlaps(const FrameArray& other) const
    {
        const auto a = reinterpret_cast<uintptr_t>(data), b = reinterpret_cast<uintptr_t>(other.data);
        return a < b + other.length && b < a + length;
    }
};

// Lists the call's source, destination and spec's overlays into arrays, in
// that order, and checks them before anything touches them: every array
// present, then every size, then (spec.same_size) the destination's size
// against the source's. OK or the first failing check's code. spec.start is
// not read.
int32_t check_frame_arrays(const StaticCall& call, const FrameSpec& spec, std::vector<FrameArray>& arrays);

// Checks and converts; 0 when the core can run.
int32_t open_frame(const StaticCall& call, const FrameSpec& spec, FrameImages& images);
// Turns the destination back into the caller's byte order.
void close_frame(FrameImages& images);

template <class Core>
int32_t run_frame(const StaticCall& call, const FrameSpec& spec, Core&& core)
{
    FrameImages images;
    if (const int32_t code = open_frame(call, spec, images); code != OK) {
        return code;
    }
    const int32_t result = core(images);
    close_frame(images);
    return result;
}

// The usual frame: destination starts as a copy of the source, same sizes,
// no overlays.
template <class Core>
int32_t run_effect(const StaticCall& call, Core&& core)
{
    return run_frame(call, FrameSpec{}, static_cast<Core&&>(core));
}

// The frame of a core that makes each destination pixel from the source's
// pixel at the same place alone, writes every pixel (where an interrupt
// stops it, the source's in those it did not reach: SourceRows.h) and mixes
// the source back in only by its fade (fade_tail); a core without a fade
// passes 0. Without a fade it runs in place in the destination, which saves
// the source's picture; with one it needs the source apart, but not the
// destination's copy.
template <class Core>
int32_t run_pixel_effect(const StaticCall& call, int32_t fade, Core&& core)
{
    FrameSpec spec;
    spec.source_in_destination = fade == 0;
    spec.start = fade == 0 ? DestinationStart::CopyOfSource : DestinationStart::Unwritten;
    return run_frame(call, spec, static_cast<Core&&>(core));
}

}  // namespace Filterwerk
