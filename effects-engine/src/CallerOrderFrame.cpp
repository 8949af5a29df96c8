#include "effects-engine/src/CallerOrderFrame.h"

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/CallFrame.h"

namespace Filterwerk {

int32_t open_caller_order(const StaticCall& call, ImageView& source, ImageView& destination)
{
    using C = StaticCall;
    const auto* const src = call.at<const uint8_t*>(C::kSrc);
    const auto* const dst = call.at<uint8_t*>(C::kDst);
    const uint32_t src_length = call.at<uint32_t>(C::kSrcLength), dst_length = call.at<uint32_t>(C::kDstLength);
    const int32_t src_width = call.at<int32_t>(C::kSrcWidth), src_height = call.at<int32_t>(C::kSrcHeight);
    const int32_t dst_width = call.at<int32_t>(C::kDstWidth), dst_height = call.at<int32_t>(C::kDstHeight);
    // The usual frame's checks in its order: both arrays present, then both
    // sizes, then the same size.
    for (const auto& [data, length] : {std::pair{src, src_length}, std::pair<const uint8_t*, uint32_t>{dst, dst_length}}) {
        if (const int32_t code = check_array_present(data, length); code != OK) {
            return code;
        }
    }
    if (const int32_t code = check_array_size(src_length, src_width, src_height); code != OK) {
        return code;
    }
    if (const int32_t code = check_array_size(dst_length, dst_width, dst_height); code != OK) {
        return code;
    }
    if (dst_width != src_width || dst_height != src_height) {
        return ERR_SIZE_MISMATCH;
    }
    const size_t bytes = static_cast<size_t>(src_width) * src_height * 4;
    const auto from = reinterpret_cast<uintptr_t>(src), to = reinterpret_cast<uintptr_t>(dst);
    if (from < to + bytes && to < from + bytes) {
        return kOverlappingArrays;
    }
    source = array_view(src, src_width, src_height);
    destination = array_view(dst, dst_width, dst_height);
    return OK;
}

}  // namespace Filterwerk
