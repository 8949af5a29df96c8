#include "effects-engine/primitives/PixelBuffer.h"

#include <sys/mman.h>

#include <array>
#include <cstdlib>
#include <limits>

namespace Filterwerk {

namespace {

struct Block {
    void* memory = nullptr;
    size_t capacity = 0;
};

// The calling thread's kept blocks (each thread its own, so nothing is
// shared); freed when the thread ends.
class KeptBlocks {
public:
    KeptBlocks() = default;
    KeptBlocks(const KeptBlocks&) = delete;
    KeptBlocks& operator=(const KeptBlocks&) = delete;
    ~KeptBlocks()
    {
        for (Block& b : blocks_) {
            std::free(b.memory);
            b = {};
        }
        gone() = true;
    }

    // The smallest kept block of at least capacity bytes and at most twice
    // that, else none (a small buffer does not take the block a large one
    // of the same call will want).
    Block take(size_t capacity)
    {
        Block* best = nullptr;
        for (Block& b : blocks_) {
            if (b.memory != nullptr && b.capacity >= capacity && b.capacity <= 2 * capacity &&
                (best == nullptr || b.capacity < best->capacity)) {
                best = &b;
            }
        }
        if (best == nullptr) {
            return {};
        }
        const Block found = *best;
        *best = {};
        held_ -= found.capacity;
        return found;
    }

    // Keeps the block, giving up smaller ones to make room; false when it
    // does not fit (the caller frees it).
    bool keep(Block block)
    {
        if (block.capacity > PixelBuffer::kMaxKeptBytes) {
            return false;
        }
        for (;;) {
            Block* empty = nullptr;
            Block* smallest = nullptr;
            for (Block& b : blocks_) {
                if (b.memory == nullptr) {
                    empty = &b;
                } else if (smallest == nullptr || b.capacity < smallest->capacity) {
                    smallest = &b;
                }
            }
            if (empty != nullptr && held_ + block.capacity <= PixelBuffer::kMaxKeptBytes) {
                *empty = block;
                held_ += block.capacity;
                return true;
            }
            if (smallest == nullptr || smallest->capacity > block.capacity) {
                return false;
            }
            std::free(smallest->memory);
            held_ -= smallest->capacity;
            *smallest = {};
        }
    }

    // True once the thread's blocks were freed at its end (buffers freed
    // after that go straight back to the system).
    static bool& gone()
    {
        thread_local bool value = false;
        return value;
    }

private:
    std::array<Block, 2> blocks_{};
    size_t held_ = 0;
};

KeptBlocks* kept_blocks()
{
    if (KeptBlocks::gone()) {
        return nullptr;
    }
    thread_local KeptBlocks blocks;
    return &blocks;
}

}  // namespace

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
    // thousands, and a kept block of an earlier call none. At least one byte,
    // so a zero-sized buffer has memory too.
    constexpr size_t kHugePage = size_t{1} << 21;
    static_assert(kKeptFrom >= kHugePage, "kept blocks come from the huge-page path");
    const size_t wanted = static_cast<size_t>(bytes > 0 ? bytes : 1);
    void* memory = nullptr;
    size_t capacity = 0;
    if (wanted >= kHugePage) {
        const size_t rounded = (wanted + kHugePage - 1) / kHugePage * kHugePage;
        KeptBlocks* kept = rounded >= kKeptFrom ? kept_blocks() : nullptr;
        const Block block = kept != nullptr ? kept->take(rounded) : Block{};
        memory = block.memory;
        capacity = block.capacity;
        if (memory == nullptr) {
            memory = std::aligned_alloc(kHugePage, rounded);
            capacity = rounded;
            if (memory != nullptr) {
                madvise(memory, rounded, MADV_HUGEPAGE);
            }
        }
    } else {
        memory = std::malloc(wanted);
    }
    if (memory == nullptr) {
        return;
    }
    memory_ = std::unique_ptr<uint8_t, Free>(static_cast<uint8_t*>(memory), Free{capacity});
    view_ = ImageView{memory_.get(), height, width, static_cast<int32_t>(stride)};
}

void PixelBuffer::Free::operator()(uint8_t* memory) const
{
    if (capacity >= kKeptFrom) {
        if (KeptBlocks* kept = kept_blocks(); kept != nullptr && kept->keep({memory, capacity})) {
            return;
        }
    }
    std::free(memory);
}

void PixelBuffer::reset()
{
    memory_.reset();
    view_ = ImageView{};
}

}  // namespace Filterwerk
