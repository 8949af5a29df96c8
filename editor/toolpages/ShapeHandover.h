#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>

namespace Quorbel::Editor {

// The shape the shape crop page hands to the border page, in picture pixels:
// the outline's path data, the window's size, the offset of the picture
// inside the window (the brush offset, in the window's own mirrored frame)
// and the mirror signs (±1) of the window.
struct ShapeHandover {
    QString PData;
    QSizeF Size;
    QPointF BrushOffset;
    int MirrorX = 1;
    int MirrorY = 1;

    // The picture point, relative to the picture's centre, that lies under
    // the window's centre.
    QPointF PictureOffset() const { return {-MirrorX * BrushOffset.x(), -MirrorY * BrushOffset.y()}; }
};

} // namespace Quorbel::Editor
