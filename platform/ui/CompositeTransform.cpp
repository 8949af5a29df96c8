#include "platform/ui/CompositeTransform.h"

#include <cmath>
#include <numbers>

namespace Quorbel::Platform {

namespace {

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

} // namespace

QTransform CompositeTransform::ToTransform() const
{
    // QTransform composes left to right: the leftmost factor applies first.
    const QTransform skew(1, std::tan(Radians(SkewY)), std::tan(Radians(SkewX)), 1, 0, 0);
    QTransform rotation;
    rotation.rotate(Rotation);
    return QTransform::fromTranslate(-CenterX, -CenterY) * QTransform::fromScale(ScaleX, ScaleY) * skew * rotation
           * QTransform::fromTranslate(CenterX + TranslateX, CenterY + TranslateY);
}

} // namespace Quorbel::Platform
