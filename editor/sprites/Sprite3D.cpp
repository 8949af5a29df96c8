/*
 * Passes SpriteNew a light blue as the outline colour.
 */
#include "editor/sprites/Sprite3D.h"

namespace Quorbel::Editor {

Sprite3D::Sprite3D() : SpriteNew(QColor(120, 200, 255)) {}

} // namespace Quorbel::Editor
