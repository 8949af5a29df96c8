#pragma once

#include <QRect>
#include <QSizeF>

namespace Quorbel::Editor::ShapeMasks {

// The first size of a chosen shape on a picture area of `area`: its longer
// side is half the area's side that limits the sprite (the height while the
// sprite has no size yet), its aspect the drawing's.
QSizeF ShapeSpriteSize(QSizeF area, QSizeF current, QSizeF drawing);

// The largest part of a picture of `photo` pixels with the aspect of
// `target`, centred: a relatively taller photo keeps its width and loses
// height evenly above and below, a wider one keeps its height.
QRect CentreCrop(QSize photo, QSizeF target);

} // namespace Quorbel::Editor::ShapeMasks
