/*
 * Works out, without touching any widget, how large a shape starts and which part of a photo fits
 * a given aspect.
 */
#include "retouch/shape-mask/ShapeGeometry.h"

#include <algorithm>
#include <cmath>

namespace Quorbel::Editor::ShapeMasks {

QSizeF ShapeSpriteSize(QSizeF area, QSizeF current, QSizeF drawing)
{
    const double byWidth = area.width() / current.width();
    const double byHeight = area.height() / current.height();
    // A current size of zero makes a ratio infinite or NaN, and the height is then used.
    const bool heightLimits = !std::isfinite(byWidth) || !std::isfinite(byHeight) || byWidth >= byHeight;
    const auto half = static_cast<float>((heightLimits ? area.height() : area.width()) * 0.5);
    if (drawing.width() > drawing.height())
        return {half, half * drawing.height() / drawing.width()};
    return {half * drawing.width() / drawing.height(), half};
}

QRect CentreCrop(QSize photo, QSizeF target)
{
    const double w = photo.width(), h = photo.height();
    if (w / target.width() < h / target.height()) {
        // For a 1000 by 2000 photo and a square target the height becomes 1000 and the top (2000 -
        // 1000) / 2 = 500.
        const int cropHeight = std::clamp(int(w * target.height() / target.width()), 1, photo.height());
        return {0, int((h - cropHeight) * 0.5), photo.width(), cropHeight};
    }
    const int cropWidth = std::clamp(int(h * target.width() / target.height()), 1, photo.width());
    return {int((w - cropWidth) * 0.5), 0, cropWidth, photo.height()};
}

} // namespace Quorbel::Editor::ShapeMasks
