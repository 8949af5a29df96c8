/*
 * Checks the caller's arrays and views them for looks that read the whole source, converting no
 * bytes, and separately hands out a span of rows in engine order. Both functions may have to make
 * a copy, which the PixelBuffer argument then owns. That buffer must outlive the view that points
 * into it.
 */
#include "effects-engine/src/statics/SourceRowsFrame.h"

#include <cstring>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/CallFrame.h"
#include "effects-engine/src/statics/StaticFrame.h"

namespace Filterwerk {

int32_t open_source_rows(const StaticCall& call, int32_t first_row_param, ImageView& source, ImageView& destination,
                         int32_t& first_row, PixelBuffer& copy, int32_t destination_width)
{
    const bool band = first_row_param != kAllRows;
    FrameSpec spec;
    spec.same_size = !band;
    std::vector<FrameArray> arrays;
    if (const int32_t code = check_frame_arrays(call, spec, arrays); code != OK) {
        return code;
    }
    const FrameArray &src = arrays[0], &dst = arrays[1];
    first_row = band ? call.param<int32_t>(first_row_param) : 0;
    // With 100 source rows and 30 destination rows, first_row may be 0 to 70. A destination taller
    // than the source makes the limit negative, so no first_row passes.
    if (dst.width != (destination_width == kSourceWidth ? src.width : destination_width) || first_row < 0 ||
        first_row > src.height - dst.height) {
        return ERR_SIZE_MISMATCH;
    }
    source = array_view(src.data, src.width, src.height);
    destination = array_view(dst.data, dst.width, dst.height);
    if (src.overlaps(dst)) {
        copy = PixelBuffer(src.width, src.height, 4);
        if (copy.empty()) {
            return ERR_NO_MEMORY;
        }
        for (int32_t y = 0; y < src.height; ++y) {
            std::memcpy(copy.view().row(y), source.row(y), 4 * static_cast<size_t>(src.width));
        }
        source = copy.view();
    }
    return OK;
}

ImageView engine_order_rows(const ImageView* source, int32_t top, int32_t bottom, PixelOrder order, PixelBuffer& copy)
{
    // Row 0 of this view is row top of the source; it keeps the source's stride because it points
    // into the same memory.
    const ImageView rows{source->row(top), bottom - top, source->width, source->stride_bytes};
    if (order == PixelOrder::engine) {
        return rows;
    }
    copy = PixelBuffer(source->width, bottom - top, 4);
    if (copy.empty()) {
        return {};
    }
    reverse_pixel_bytes(rows, copy.view());
    return copy.view();
}

}  // namespace Filterwerk
