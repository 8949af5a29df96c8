/*
 * Fits a picture to a size set by others: either that of a caller's bitmap, whose image is swapped
 * for a new one, or the box of a panel.
 */
#include "platform/drawing/WritableBitmap.h"

#include <algorithm>

namespace LumetraC {

void FillWritableBitmap(QImage& bitmap, const QImage& picture)
{
    if (picture.isNull())
        return;
    // A null bitmap has depth 0, so it takes ARGB32 as well.
    const QImage::Format format = bitmap.depth() == 32 ? bitmap.format() : QImage::Format_ARGB32;
    const QSize size = bitmap.isNull() ? picture.size() : bitmap.size();
    const QImage sized =
        picture.size() == size ? picture : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    bitmap = sized.convertToFormat(format);
}

QImage PanelPreview(const QImage& picture, QSizeF panel, int maxSide)
{
    if (picture.isNull() || panel.isEmpty())
        return {};
    const QSizeF fitted = QSizeF(picture.size()).scaled(panel, Qt::KeepAspectRatio);
    // The cap only shrinks: 4000 x 3000 in an 800 x 800 panel fits as 800 x 600, and maxSide 400
    // halves that to 400 x 300.
    const double cap = std::min(1.0, std::max(1, maxSide) / std::max(fitted.width(), fitted.height()));
    const QSize pixels(std::max(1, static_cast<int>(fitted.width() * cap)),
                       std::max(1, static_cast<int>(fitted.height() * cap)));
    return picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace LumetraC
