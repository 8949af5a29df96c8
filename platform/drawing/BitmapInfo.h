#pragma once

namespace LumetraC {

// The size of a blank texture, in pixels.
struct BitmapInfo {
    BitmapInfo() = default;
    BitmapInfo(float width, float height) : Width(width), Height(height) {}

    float Width = 0;
    float Height = 0;
};

} // namespace LumetraC
