/*
 * Turns the packed arguments of a call into images a core can work on, and turns the result back
 * afterwards. The arrays are listed and checked first, then the source and overlays are converted,
 * and the destination is written last. A failure in opening therefore leaves the destination as it
 * was. FrameSpec decides how many pictures are made, and the choice is kept in FrameImages, which
 * close_frame reads to know whether to convert back.
 */
#include "effects-engine/src/statics/StaticFrame.h"

#include <cstring>

#include "effects-engine/primitives/CallFrame.h"

namespace Filterwerk {

int32_t check_frame_arrays(const StaticCall& call, const FrameSpec& spec, std::vector<FrameArray>& arrays)
{
    using C = StaticCall;
    const int32_t src_width = call.at<int32_t>(C::kSrcWidth);
    const int32_t src_height = call.at<int32_t>(C::kSrcHeight);
    // Without destination sizes in the list, entries 6 and 7 are not sizes, so they must not be
    // read as such.
    const int32_t dst_width = spec.destination_sized_as_source ? src_width : call.at<int32_t>(C::kDstWidth);
    const int32_t dst_height = spec.destination_sized_as_source ? src_height : call.at<int32_t>(C::kDstHeight);

    arrays.clear();
    arrays.reserve(2 + spec.overlays.size());
    arrays.push_back({call.at<const uint8_t*>(C::kSrc), call.at<uint32_t>(C::kSrcLength), src_width, src_height});
    arrays.push_back({call.at<uint8_t*>(C::kDst), call.at<uint32_t>(C::kDstLength), dst_width, dst_height});
    for (const int32_t k : spec.overlays) {
        // An overlay index of 0 reads entries 8 to 11 of the call: length, pointer, width, height.
        arrays.push_back({call.param<const uint8_t*>(k + 1), call.param<uint32_t>(k), call.param<int32_t>(k + 2),
                          call.param<int32_t>(k + 3)});
    }
    // Two loops, so that a missing overlay is reported ahead of a wrong source size.
    for (const FrameArray& a : arrays) {
        if (const int32_t code = check_array_present(a.data, a.length); code != OK) {
            return code;
        }
    }
    for (const FrameArray& a : arrays) {
        if (const int32_t code = check_array_size(a.length, a.width, a.height); code != OK) {
            return code;
        }
    }
    if (spec.same_size && (dst_width != src_width || dst_height != src_height)) {
        return ERR_SIZE_MISMATCH;
    }
    return OK;
}

int32_t open_frame(const StaticCall& call, const FrameSpec& spec, FrameImages& images)
{
    std::vector<FrameArray> arrays;
    if (const int32_t code = check_frame_arrays(call, spec, arrays); code != OK) {
        return code;
    }
    const int32_t src_width = arrays[0].width, src_height = arrays[0].height;
    uint8_t* const dst = call.at<uint8_t*>(StaticCall::kDst);
    const int32_t dst_width = arrays[1].width, dst_height = arrays[1].height;

    images.caller_order = spec.caller_order;
    // Identical start addresses are fine, as each pixel is then turned in place; a partly shifted
    // overlap would overwrite source pixels not yet read.
    images.source_in_destination = !spec.caller_order && spec.source_in_destination &&
                                   spec.start == DestinationStart::CopyOfSource &&
                                   (arrays[1].data == arrays[0].data || !arrays[1].overlaps(arrays[0]));
    // The destination that starts as a copy of the source's picture is
    // written by the same pass as the picture, where writing it cannot
    // change the source before that pass reads it.
    const bool copied_with_source = !images.caller_order && !images.source_in_destination &&
                                    spec.start == DestinationStart::CopyOfSource && !arrays[1].overlaps(arrays[0]);
    if (images.caller_order) {
        images.caller_source = array_view(arrays[0].data, src_width, src_height);
    } else if (!images.source_in_destination) {
        // In the first case the buffer is only allocated here and is filled together with the
        // destination below. Otherwise the source is converted now, before any write to an
        // overlapping destination.
        images.source = copied_with_source ? PixelBuffer(src_width, src_height, 4)
                                           : image_from_array(arrays[0].data, src_width, src_height);
        if (images.source.empty()) {
            return ERR_NO_MEMORY;
        }
    }
    // Overlays are converted before the destination is written, so one that shares memory with it
    // is still read unchanged.
    for (size_t i = 2; i < arrays.size(); ++i) {
        images.overlays.push_back(image_from_array(arrays[i].data, arrays[i].width, arrays[i].height));
        if (images.overlays.back().empty()) {
            return ERR_NO_MEMORY;
        }
    }
    images.destination = array_view(dst, dst_width, dst_height);
    images.interrupt = call.interrupt;
    if (images.caller_order) {
        return OK;
    }
    switch (spec.start) {
    case DestinationStart::CopyOfSource:
        if (images.source_in_destination) {
            reverse_pixel_bytes(array_view(arrays[0].data, src_width, src_height), images.destination);
        } else if (copied_with_source) {
            reverse_pixel_bytes_twice(array_view(arrays[0].data, src_width, src_height), images.source.view(),
                                      array_view(dst, src_width, src_height));
        } else {
            // Reached when the source overlaps the destination. The picture is already in engine
            // order, so a plain copy will do. The cast comes first so that the byte count is
            // computed in size_t: 30000 x 30000 x 4 would not fit in int32_t.
            std::memcpy(dst, images.source->data, static_cast<size_t>(src_width) * src_height * 4);
        }
        break;
    case DestinationStart::CallerContents:
        reverse_pixel_bytes(images.destination, images.destination);
        break;
    case DestinationStart::Unwritten:
        break;
    }
    return OK;
}

// Reversing the bytes a second time restores the caller's order, so this must run exactly once
// after a successful open_frame. run_frame calls it whatever code the core returns.
void close_frame(FrameImages& images)
{
    if (!images.caller_order) {
        reverse_pixel_bytes(images.destination, images.destination);
    }
}

}  // namespace Filterwerk
