#pragma once

namespace LumetraC {

// Releases what an object holds for drawing (its pixels, caches, strokes).
class IDXDisposable {
public:
    virtual ~IDXDisposable() = default;
    virtual void DXDispose() = 0;
};

} // namespace LumetraC
