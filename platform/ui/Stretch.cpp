#include "platform/ui/Stretch.h"

#include <algorithm>

namespace Quorbel::Platform {

QRectF StretchInto(QSizeF content, const QRectF& area, Stretch stretch)
{
    if (content.width() <= 0 || content.height() <= 0)
        return QRectF(area.center(), QSizeF(0, 0));
    QSizeF size = content;
    switch (stretch) {
    case Stretch::None:
        break;
    case Stretch::Fill:
        return area;
    case Stretch::Uniform:
    case Stretch::UniformToFill: {
        const double sx = area.width() / content.width();
        const double sy = area.height() / content.height();
        const double scale = stretch == Stretch::Uniform ? std::min(sx, sy) : std::max(sx, sy);
        size = content * scale;
        break;
    }
    }
    QRectF placed(QPointF(), size);
    placed.moveCenter(area.center());
    return placed;
}

} // namespace Quorbel::Platform
