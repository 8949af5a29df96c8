/*
 * Moves the centre to the origin, scales, then moves back, left factor first: centre 10 and scale
 * 2 take x = 15 to 20.
 */
#include "platform/ui/ScaleTransform.h"

namespace Quorbel::Platform {

QTransform ScaleTransform::ToTransform() const
{
    return QTransform::fromTranslate(-CenterX, -CenterY) * QTransform::fromScale(ScaleX, ScaleY)
           * QTransform::fromTranslate(CenterX, CenterY);
}

} // namespace Quorbel::Platform
