#include "platform/ui/PlaneProjection.h"

#include <QMatrix4x4>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace Quorbel::Platform {

double PlaneProjection::CameraDistance(QSizeF elementSize)
{
    const double halfAngle = FieldOfViewDegrees / 2 * std::numbers::pi / 180.0;
    return std::max({elementSize.width(), elementSize.height(), 1.0}) / 2 / std::tan(halfAngle);
}

QTransform PlaneProjection::ToTransform(QSizeF elementSize) const
{
    const double cx = CenterOfRotationX * elementSize.width();
    const double cy = CenterOfRotationY * elementSize.height();
    const double cz = CenterOfRotationZ;

    // The 3-D placement; QMatrix4x4's operations apply the last one first.
    QMatrix4x4 placement;
    placement.translate(GlobalOffsetX, GlobalOffsetY, GlobalOffsetZ);
    placement.translate(cx, cy, cz);
    // With screen y pointing down, a positive turn about Z is clockwise on
    // screen, as for the flat transforms.
    placement.rotate(static_cast<float>(RotationZ), 0, 0, 1);
    placement.rotate(static_cast<float>(-RotationY), 0, 1, 0);
    placement.rotate(static_cast<float>(RotationX), 1, 0, 0);
    placement.translate(-cx, -cy, -cz);
    placement.translate(LocalOffsetX, LocalOffsetY, LocalOffsetZ);

    // A point (x, y, 0) lands at X, Y, Z (affine in x and y); the camera at
    // distance d in front of the element's centre (px, py) sees it at
    // p + (X - p) d / (d - Z), in homogeneous form
    // (d X - px Z, d Y - py Z, d - Z).
    const double d = CameraDistance(elementSize);
    const double px = elementSize.width() / 2;
    const double py = elementSize.height() / 2;
    const auto row = [&](int r, int c) { return static_cast<double>(placement(r, c)); };
    const auto column = [&](int c, double constant) {
        const double x = row(0, c);
        const double y = row(1, c);
        const double z = row(2, c);
        return std::array<double, 3>{d * x - px * z, d * y - py * z, constant - z};
    };
    const auto fromX = column(0, 0);
    const auto fromY = column(1, 0);
    const auto constant = column(3, d);
    // Scaled so that the last entry is 1: QTransform treats a matrix whose
    // perspective entries are zero as affine and ignores that entry.
    const double w = std::abs(constant[2]) > 1e-12 ? constant[2] : 1;
    return QTransform(fromX[0] / w, fromX[1] / w, fromX[2] / w, fromY[0] / w, fromY[1] / w, fromY[2] / w,
                      constant[0] / w, constant[1] / w, constant[2] / w);
}

} // namespace Quorbel::Platform
