#include "platform/ui/Matrix3D.h"

namespace Quorbel::Platform {

QTransform Matrix3D::ToTransform() const
{
    // QTransform is row-vector too: (m11 m12 m13 / m21 m22 m23 / dx dy m33).
    return QTransform(M11, M12, M14, M21, M22, M24, OffsetX, OffsetY, M44);
}

} // namespace Quorbel::Platform
