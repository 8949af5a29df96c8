#pragma once

#include <memory>

namespace LumetraC {

class Layer;
class XUImage;

// Settings of the clone stamp.
struct CloneBrushInfo {
    float BrushWidth = 55;   // texture pixels
    float BrushHardness = 0; // width of the soft edge, texture pixels
    float BrushOpacity = 1;  // 0..1
    // Offset from the source to the brush, texture pixels: a dab at p copies
    // SourceImage at p − (TranslateX, TranslateY).
    float TranslateX = 0;
    float TranslateY = 0;
    // true clones; false paints SourceImage back unshifted, undoing earlier
    // cloning under the brush.
    bool IsDraw = true;
    std::weak_ptr<Layer> ParentLayer;
    std::shared_ptr<XUImage> SourceImage;
};

} // namespace LumetraC
