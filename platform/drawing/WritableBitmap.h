#pragma once

#include <QImage>
#include <QSizeF>

namespace LumetraC {

// Writes `picture` into a caller's bitmap the way the tool components fill a
// page's writable bitmap: at the bitmap's size (the picture's own for a null
// bitmap), stretched when the sizes differ, in the bitmap's 32-bit format
// (straight ARGB32 for a bitmap of another depth).
void FillWritableBitmap(QImage& bitmap, const QImage& picture);

// The picture reduced for showing on a panel: fitted into `panel` with its
// aspect kept, and no more than `maxSide` pixels on its longer side.
QImage PanelPreview(const QImage& picture, QSizeF panel, int maxSide);

} // namespace LumetraC
