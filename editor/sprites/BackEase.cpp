#include "editor/sprites/BackEase.h"

#include <cmath>
#include <numbers>

namespace Quorbel::Editor {

namespace {

qreal EaseOutValue(qreal t) { return 1 - BackEase::EaseIn(1 - t); }

} // namespace

double BackEase::EaseIn(double t) { return t * t * t - Amplitude * t * std::sin(std::numbers::pi * t); }

QEasingCurve BackEase::EaseOut()
{
    QEasingCurve curve;
    curve.setCustomType(&EaseOutValue);
    return curve;
}

} // namespace Quorbel::Editor
