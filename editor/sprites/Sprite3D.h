#pragma once

#include "editor/sprites/SpriteNew.h"

namespace Quorbel::Editor {

// The perspective item in its second look: the same corners, handles and
// mapping as SpriteNew, drawn with an outline of its own colour.
class Sprite3D : public SpriteNew {
public:
    Sprite3D();
};

} // namespace Quorbel::Editor
