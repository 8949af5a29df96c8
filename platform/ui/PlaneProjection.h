#pragma once

#include <QSizeF>
#include <QTransform>

namespace Quorbel::Platform {

// A 3-D turn of a flat element seen in perspective. Rotations are in degrees
// about the element's X, Y and Z axes (applied in that order) through the
// centre of rotation, whose X and Y are fractions of the element's size and
// Z is in pixels; the local offset moves the element before the turn, the
// global offset after it (positive Z towards the viewer). The camera looks at
// the element's centre from the distance at which its larger side fills a 57
// degree field of view.
struct PlaneProjection {
    double RotationX = 0;
    double RotationY = 0;
    double RotationZ = 0;
    double CenterOfRotationX = 0.5;
    double CenterOfRotationY = 0.5;
    double CenterOfRotationZ = 0;
    double LocalOffsetX = 0;
    double LocalOffsetY = 0;
    double LocalOffsetZ = 0;
    double GlobalOffsetX = 0;
    double GlobalOffsetY = 0;
    double GlobalOffsetZ = 0;

    static constexpr double FieldOfViewDegrees = 57;

    // The camera's distance from the element's plane for an element of size.
    static double CameraDistance(QSizeF elementSize);

    // The projective transform of an element of size, in its own
    // coordinates (origin at its top left).
    QTransform ToTransform(QSizeF elementSize) const;
};

} // namespace Quorbel::Platform
