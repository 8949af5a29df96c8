#pragma once

#include <QTransform>

namespace Quorbel::Platform {

// A 4 × 4 matrix in row-vector convention: a point (x, y, z, 1) times the
// matrix. Rows are M11…M14, M21…M24, M31…M34 and OffsetX OffsetY OffsetZ M44.
// Default-constructed it is the identity.
struct Matrix3D {
    double M11 = 1, M12 = 0, M13 = 0, M14 = 0;
    double M21 = 0, M22 = 1, M23 = 0, M24 = 0;
    double M31 = 0, M32 = 0, M33 = 1, M34 = 0;
    double OffsetX = 0, OffsetY = 0, OffsetZ = 0, M44 = 1;

    static Matrix3D Identity() { return {}; }

    // The matrix as a projective map of the plane z = 0: the third row and
    // column drop out, so this is what a projection of a flat element shows.
    QTransform ToTransform() const;

    friend bool operator==(const Matrix3D&, const Matrix3D&) = default;
};

} // namespace Quorbel::Platform
