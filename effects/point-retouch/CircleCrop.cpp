#include "effects/point-retouch/CircleCrop.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Quorbel::Editor::Effects {

QRect CircleSquare(QSize picture, QPointF centre, double radius)
{
    constexpr int margin = 2;
    const double cx = std::trunc(centre.x()), cy = std::trunc(centre.y()), r = std::abs(radius);
    const int left = std::max(0, int(std::floor(cx - r)) - margin);
    const int top = std::max(0, int(std::floor(cy - r)) - margin);
    const int right = std::min(picture.width(), int(std::ceil(cx + r)) + margin + 1);
    const int bottom = std::min(picture.height(), int(std::ceil(cy + r)) + margin + 1);
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

bool RunInCircle(QImage& pixels, QPointF centre, double radius,
                 const std::function<bool(const QImage& src, QImage& dst, QPointF local)>& op)
{
    const QRect square = CircleSquare(pixels.size(), centre, radius);
    if (square.isEmpty() || centre.x() < 0 || centre.y() < 0)
        return op(pixels, pixels, QPointF(std::trunc(centre.x()), std::trunc(centre.y())));
    const QImage src = pixels.copy(square);
    QImage dst = src.copy();
    const QPointF local(std::trunc(centre.x()) - square.x(), std::trunc(centre.y()) - square.y());
    if (!op(src, dst, local))
        return false;
    const qsizetype rowBytes = qsizetype(square.width()) * 4;
    for (int y = 0; y < square.height(); ++y)
        std::memcpy(pixels.scanLine(square.y() + y) + qsizetype(square.x()) * 4, dst.constScanLine(y), rowBytes);
    return true;
}

} // namespace Quorbel::Editor::Effects
