#pragma once

#include <QTransform>

namespace Quorbel::Platform {

// A scale about (CenterX, CenterY).
struct ScaleTransform {
    double CenterX = 0;
    double CenterY = 0;
    double ScaleX = 1;
    double ScaleY = 1;

    QTransform ToTransform() const;
};

} // namespace Quorbel::Platform
