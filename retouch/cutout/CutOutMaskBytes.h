#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace Quorbel::Editor {

// Leaves the bytes of a new buffer as the allocator hands them over: at
// 12 MP a zeroed mask (48 MB) cost one thread tens of milliseconds before
// the bands that write every byte of it ran.
template <class T>
struct UnclearedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UnclearedAllocator<U>;
    };
    UnclearedAllocator() = default;
    template <class U>
    UnclearedAllocator(const UnclearedAllocator<U>&) noexcept
    {
    }
    template <class U>
    void construct(U* p) noexcept
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

// A mask at layer size, straight BGRA, whose every byte its maker writes.
using CutOutMaskBytes = std::vector<uint8_t, UnclearedAllocator<uint8_t>>;

} // namespace Quorbel::Editor
