#pragma once

#include <QTransform>

namespace Quorbel::Platform {

// Scale, skew, rotation (degrees, clockwise on screen) and translation of an
// element, in that order, the first three about (CenterX, CenterY).
struct CompositeTransform {
    double CenterX = 0;
    double CenterY = 0;
    double ScaleX = 1;
    double ScaleY = 1;
    double SkewX = 0;
    double SkewY = 0;
    double Rotation = 0;
    double TranslateX = 0;
    double TranslateY = 0;

    QTransform ToTransform() const;
};

} // namespace Quorbel::Platform
