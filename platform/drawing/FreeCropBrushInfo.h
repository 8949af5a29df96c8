#pragma once

#include <memory>

namespace LumetraC {

class Layer;

// Settings shared by the strokes of a free-crop page.
struct FreeCropBrushInfo {
    float BrushWidth = 50; // texture pixels
    bool IsDraw = true;    // true marks the area, false clears the mark
    std::weak_ptr<Layer> ParentLayer;
};

} // namespace LumetraC
