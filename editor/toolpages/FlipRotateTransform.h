#pragma once

#include <QImage>
#include <QTransform>

namespace Quorbel::Editor {

// What the flip-and-rotate page shows: the picture scaled by the mirror signs
// first, then turned by r quarter turns clockwise (r may be negative or
// beyond one full turn).
struct FlipRotateTransform {
    int r = 0;
    bool mirrorX = false; // horizontal scale is -1
    bool mirrorY = false; // vertical scale is -1

    QTransform Matrix() const;
    // The final picture, computed from the numbers rather than from what is on
    // screen, so it is the same mid-animation and before layout.
    QImage Apply(const QImage& source) const;
};

} // namespace Quorbel::Editor
