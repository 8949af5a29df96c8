/*
 * Reads the array arguments of a call into one list, checks them all, and hands out views straight
 * onto the caller's memory. The views are assigned only after the last check, so on any other
 * return the caller's view objects are unchanged.
 */
#include "effects-engine/src/CallerOrderFrame.h"

#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/CallFrame.h"

namespace Filterwerk {

namespace {

struct ArrayArg {
    const uint8_t* data;
    uint32_t length;
    int32_t width;
    int32_t height;

    bool overlaps(const ArrayArg& other) const
    {
        // The ranges are half-open: 16 bytes at address 100 and an array starting at 116 do not
        // overlap. Integers are compared because ordering pointers into unrelated arrays is
        // unspecified.
        const auto a = reinterpret_cast<uintptr_t>(data), b = reinterpret_cast<uintptr_t>(other.data);
        return a < b + other.length && b < a + length;
    }
};

}  // namespace

int32_t open_caller_order(const StaticCall& call, ImageView& source, ImageView& destination, int32_t overlay_param,
                          ImageView* overlay)
{
    using C = StaticCall;
    std::vector<ArrayArg> arrays = {
        {call.at<const uint8_t*>(C::kSrc), call.at<uint32_t>(C::kSrcLength), call.at<int32_t>(C::kSrcWidth),
         call.at<int32_t>(C::kSrcHeight)},
        {call.at<uint8_t*>(C::kDst), call.at<uint32_t>(C::kDstLength), call.at<int32_t>(C::kDstWidth),
         call.at<int32_t>(C::kDstHeight)}};
    // The overlay, if any, lands at index 2, after source and destination; the code below relies
    // on these positions.
    if (overlay != nullptr) {
        const int32_t k = overlay_param;
        arrays.push_back({call.param<const uint8_t*>(k + 1), call.param<uint32_t>(k), call.param<int32_t>(k + 2),
                          call.param<int32_t>(k + 3)});
    }
    // The usual frame's checks in its order: every array present, then every
    // size, then the same size.
    for (const ArrayArg& a : arrays) {
        if (const int32_t code = check_array_present(a.data, a.length); code != OK) {
            return code;
        }
    }
    for (const ArrayArg& a : arrays) {
        if (const int32_t code = check_array_size(a.length, a.width, a.height); code != OK) {
            return code;
        }
    }
    const ArrayArg &src = arrays[0], &dst = arrays[1];
    // Only source and destination must agree; an overlay may have another size.
    if (dst.width != src.width || dst.height != src.height) {
        return ERR_SIZE_MISMATCH;
    }
    for (size_t i = 0; i < arrays.size(); ++i) {
        // Index 1 is the destination itself. Source and overlay are not compared with each other,
        // so they may share memory.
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
