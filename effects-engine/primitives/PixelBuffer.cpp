#include "effects-engine/primitives/PixelBuffer.h"

#include <limits>
#include <new>

namespace Filterwerk {

PixelBuffer::PixelBuffer(int32_t width, int32_t height, int32_t element_bytes)
{
    if (width < 0 || height < 0 || element_bytes <= 0) {
        return;
    }
    const int64_t stride = int64_t{width} * element_bytes;
    if (stride > std::numeric_limits<int32_t>::max()) {
        return;
    }
    const int64_t bytes = stride * height;
    if (bytes > kMaxBytes) {
        return;
    }
    try {
        // At least one byte, so that a zero-sized buffer still has memory.
        memory_ = std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(bytes > 0 ? bytes : 1));
    } catch (const std::bad_alloc&) {
        return;
    }
    view_ = ImageView{memory_.get(), height, width, static_cast<int32_t>(stride)};
}

void PixelBuffer::reset()
{
    memory_.reset();
    view_ = ImageView{};
}

}  // namespace Filterwerk
