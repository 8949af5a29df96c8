#include "editor/toolpages/FlipRotateTransform.h"

namespace Quorbel::Editor {

QTransform FlipRotateTransform::Matrix() const
{
    // Row vectors: the scale applies before the rotation.
    return QTransform::fromScale(mirrorX ? -1 : 1, mirrorY ? -1 : 1) * QTransform().rotate(90.0 * (r % 4));
}

QImage FlipRotateTransform::Apply(const QImage& source) const
{
    // Quarter turns and mirrors map pixels exactly; no smoothing is needed.
    return source.transformed(Matrix(), Qt::FastTransformation);
}

} // namespace Quorbel::Editor
