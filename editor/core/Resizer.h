#pragma once

#include <QImage>
#include <QSize>
#include <QSizeF>

namespace Quorbel::Editor {

// Size helpers of the editor: fitting a picture into the editing size limit.
class Resizer {
public:
    Resizer() = delete;

    // The picture's size when it lies within the editing limit for its aspect
    // ratio; otherwise the limiting side at its maximum and the other side
    // whole hundredths of it, never above its exact value.
    static QSizeF NewSize(int wd, int ht);
    // The same rule against an explicit maximum size.
    static QSizeF NewSize(int wd, int ht, QSize max);
    // An empty (transparent) 32-bit picture of newSize, truncated to whole
    // pixels; the original's pixels are not copied.
    static QImage NewBitmap(const QImage& originalBitmap, QSizeF newSize);
};

} // namespace Quorbel::Editor
