#include "effects-engine/primitives/PixelBuffer.h"

#include <sys/mman.h>

#include <cstdlib>
#include <limits>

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
    // Pictures are large and short-lived: 2 MB aligned memory that the kernel
    // may back with huge pages takes a few page faults per call instead of
    // thousands. At least one byte, so a zero-sized buffer has memory too.
    constexpr size_t kHugePage = size_t{1} << 21;
    const size_t wanted = static_cast<size_t>(bytes > 0 ? bytes : 1);
    void* memory = nullptr;
    if (wanted >= kHugePage) {
        const size_t rounded = (wanted + kHugePage - 1) / kHugePage * kHugePage;
        memory = std::aligned_alloc(kHugePage, rounded);
        if (memory != nullptr) {
            madvise(memory, rounded, MADV_HUGEPAGE);
        }
    } else {
        memory = std::malloc(wanted);
    }
    if (memory == nullptr) {
        return;
    }
    memory_ = std::unique_ptr<uint8_t, Free>(static_cast<uint8_t*>(memory));
    view_ = ImageView{memory_.get(), height, width, static_cast<int32_t>(stride)};
}

void PixelBuffer::Free::operator()(uint8_t* memory) const { std::free(memory); }

void PixelBuffer::reset()
{
    memory_.reset();
    view_ = ImageView{};
}

}  // namespace Filterwerk
