#pragma once

namespace Quorbel::Editor::Collage {

class CollageShapeItem;

// One edge a handle moves: edge Number of its cell, moved inward by Value
// pixels (outward when negative).
struct DeformerHelper {
    CollageShapeItem* Cell = nullptr;
    int Number = 0;
    double Value = 0;
};

} // namespace Quorbel::Editor::Collage
