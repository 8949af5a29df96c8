/*
 * Scales a size down to a maximum in whole percents, and makes blank pictures of a given size.
 */
#include "editor/core/Resizer.h"

#include "foundation/info/QuorbelConst.h"

namespace Quorbel::Editor {

QSizeF Resizer::NewSize(int wd, int ht)
{
    return NewSize(wd, ht, QuorbelConst::ImageMaxSize(double(wd) / double(ht), false));
}

QSizeF Resizer::NewSize(int wd, int ht, QSize max)
{
    if (wd <= max.width() && ht <= max.height())
        return QSizeF(wd, ht);
    const double rW = double(wd) / max.width();
    const double rH = double(ht) / max.height();
    if (rW > rH) {
        // The width is further over its limit, so it becomes the maximum: 3000 x 1000 into 2000 x
        // 2000 gives p = 33 and 2000 x 660, where the exact height is about 666.
        const qint64 p = qint64(ht) * 100 / wd;
        return QSizeF(max.width(), qint64(p * double(max.width())) / 100);
    }
    const qint64 p = qint64(wd) * 100 / ht;
    return QSizeF(qint64(p * double(max.height())) / 100, max.height());
}

QImage Resizer::NewBitmap(const QImage& originalBitmap, QSizeF newSize)
{
    Q_UNUSED(originalBitmap);
    QImage image(int(newSize.width()), int(newSize.height()), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

} // namespace Quorbel::Editor
