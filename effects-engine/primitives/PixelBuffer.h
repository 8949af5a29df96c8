#pragma once
// Owned, packed pixel memory behind an ImageView. Allocation never throws:
// a failed or refused allocation leaves an empty buffer whose view has null
// data, which every check reports as ERR_BAD_IMAGE.
#include <cstdint>
#include <memory>

#include "effects-engine/primitives/ImageView.h"

namespace Filterwerk {

class PixelBuffer {
public:
    PixelBuffer() = default;
    // width x height elements of element_bytes bytes each, rows packed. Refused
    // for negative sizes, a row that does not fit in 31 bits, or more than
    // kMaxBytes in all.
    PixelBuffer(int32_t width, int32_t height, int32_t element_bytes);

    bool empty() const { return !memory_; }
    const ImageView& view() const { return view_; }
    const ImageView* operator->() const { return &view_; }
    const ImageView* get() const { return &view_; }
    void reset();

    static constexpr int64_t kMaxBytes = int64_t{1} << 34;
    // Freed blocks of at least this size are kept for the thread's next
    // buffers (of at least half their size), at most two and kMaxKeptBytes in
    // all per thread: a call takes the memory its predecessor faulted in
    // instead of fresh pages that the kernel must zero on first touch. The
    // contents of a new buffer are unspecified either way.
    static constexpr size_t kKeptFrom = size_t{1} << 21;
    static constexpr size_t kMaxKeptBytes = size_t{64} << 20;

private:
    // capacity: the block's bytes when it came from the huge-page path, else
    // 0 (value-initialised with the empty pointer).
    struct Free {
        size_t capacity;
        void operator()(uint8_t* memory) const;
    };
    std::unique_ptr<uint8_t, Free> memory_;
    ImageView view_;
};

}  // namespace Filterwerk
