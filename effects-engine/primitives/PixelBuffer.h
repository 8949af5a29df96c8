#pragma once
// Owned, packed pixel memory behind an ImageView. Allocation never throws:
// a failed or refused allocation leaves an empty buffer whose view has null
// data, which every check reports as ERR_BAD_IMAGE. The contents of a new
// buffer are unspecified.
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

private:
    // The memory goes back to the system when the buffer goes: nothing is
    // kept for later buffers, so a call's pictures are gone when it returns
    // (kept blocks saved the kernel's zeroing of fresh pages, under a tenth
    // of the cheapest looks' time at 12 MP, but held tens of megabytes on
    // every thread that had ever called).
    struct Free {
        void operator()(uint8_t* memory) const;
    };
    std::unique_ptr<uint8_t, Free> memory_;
    ImageView view_;
};

}  // namespace Filterwerk
