#include "platform/drawing/Matrix.h"

#include <QPolygonF>

#include <array>
#include <cmath>

namespace LumetraC {

namespace {

constexpr double kDegrees = 3.14159265358979323846 / 180.0;

} // namespace

bool Matrix::SetFloat(float& field, float value)
{
    if (!std::isfinite(value) || field == value)
        return false;
    field = value;
    MatrixChanged();
    return true;
}

float Matrix::Width() const
{
    return m_width ? *m_width : static_cast<float>(DefaultSize().width());
}

void Matrix::SetOptional(std::optional<float>& field, float value)
{
    if (!std::isfinite(value) || (field && *field == value))
        return;
    field = value;
    MatrixChanged();
}

void Matrix::SetWidth(float width)
{
    SetOptional(m_width, width);
}

float Matrix::Height() const
{
    return m_height ? *m_height : static_cast<float>(DefaultSize().height());
}

void Matrix::SetHeight(float height)
{
    SetOptional(m_height, height);
}

void Matrix::SetTranslationX(float x)
{
    SetFloat(m_translationX, x);
}

void Matrix::SetTranslationY(float y)
{
    SetFloat(m_translationY, y);
}

void Matrix::SetIsCenterTranslation(bool center)
{
    if (m_isCenterTranslation == center)
        return;
    m_isCenterTranslation = center;
    MatrixChanged();
}

void Matrix::SetRotation(float degrees)
{
    SetFloat(m_rotation, degrees);
}

void Matrix::SetRotationX(float degrees)
{
    SetFloat(m_rotationX, degrees);
}

void Matrix::SetRotationY(float degrees)
{
    SetFloat(m_rotationY, degrees);
}

void Matrix::SetSkewX(float degrees)
{
    SetFloat(m_skewX, degrees);
}

void Matrix::SetSkewY(float degrees)
{
    SetFloat(m_skewY, degrees);
}

void Matrix::SetDepth(float depth)
{
    SetFloat(m_depth, depth);
}

void Matrix::SetAlpha(float alpha)
{
    if (!std::isfinite(alpha))
        return;
    SetFloat(m_alpha, alpha < 0.f ? 0.f : (alpha > 1.f ? 1.f : alpha));
}

void Matrix::FlipHorizontal()
{
    m_flipHorizontal = !m_flipHorizontal;
    MatrixChanged();
}

void Matrix::FlipVertical()
{
    m_flipVertical = !m_flipVertical;
    MatrixChanged();
}

void Matrix::SetRotationOriginPoint(QPointF origin)
{
    if (!std::isfinite(origin.x()) || !std::isfinite(origin.y()))
        return;
    m_rotationOrigin = origin;
    MatrixChanged();
}

bool Matrix::SetMatrix(float m11, float m12, float m14, float m21, float m22, float m24, float m41, float m42)
{
    for (float v : {m11, m12, m14, m21, m22, m24, m41, m42}) {
        if (!std::isfinite(v))
            return false;
    }
    const QTransform t(m11, m12, m14, m21, m22, m24, m41, m42, 1.0);
    const double det = t.determinant();
    if (!std::isfinite(det) || std::abs(det) < 1e-12)
        return false;
    m_explicit = t;
    MatrixChanged();
    return true;
}

std::optional<QTransform> Matrix::TextureToSurface(QSizeF textureSize) const
{
    if (!(textureSize.width() > 0) || !(textureSize.height() > 0))
        return std::nullopt;
    if (m_explicit)
        return m_explicit;

    const double w = Width();
    const double h = Height();
    if (!(w > 0) || !(h > 0))
        return std::nullopt;

    // The 2-D part, in coordinates centred on the box.
    QTransform local;
    const QPointF pivot = m_rotationOrigin ? *m_rotationOrigin - QPointF(w / 2, h / 2) : QPointF();
    local.translate(pivot.x(), pivot.y());
    local.rotate(m_rotation);
    local.translate(-pivot.x(), -pivot.y());
    if (m_skewX != 0.f || m_skewY != 0.f)
        local.shear(std::tan(m_skewX * kDegrees), std::tan(m_skewY * kDegrees));
    local.scale(m_flipHorizontal ? -1 : 1, m_flipVertical ? -1 : 1);

    const QPointF center = m_isCenterTranslation ? QPointF(m_translationX, m_translationY)
                                                 : QPointF(m_translationX + w / 2, m_translationY + h / 2);

    if (m_rotationX == 0.f && m_rotationY == 0.f) {
        QTransform t = QTransform::fromScale(w / textureSize.width(), h / textureSize.height());
        t *= QTransform::fromTranslate(-w / 2, -h / 2);
        t *= local;
        t *= QTransform::fromTranslate(center.x(), center.y());
        return t;
    }

    // A 3-D tilt: place the four corners and fit the projective mapping.
    const double cx = std::cos(m_rotationX * kDegrees);
    const double sx = std::sin(m_rotationX * kDegrees);
    const double cy = std::cos(m_rotationY * kDegrees);
    const double sy = std::sin(m_rotationY * kDegrees);
    const std::array<QPointF, 4> boxCorners = {QPointF(-w / 2, -h / 2), QPointF(w / 2, -h / 2),
                                               QPointF(w / 2, h / 2), QPointF(-w / 2, h / 2)};
    QPolygonF quad;
    for (const QPointF& corner : boxCorners) {
        const QPointF p = local.map(corner);
        // About the horizontal axis, then about the vertical one.
        const double y1 = p.y() * cx;
        const double z1 = p.y() * sx;
        const double x2 = p.x() * cy + z1 * sy;
        const double z2 = -p.x() * sy + z1 * cy;
        double f = 1;
        if (m_depth > 0) {
            const double d = m_depth - z2;
            if (d <= 1e-6)
                return std::nullopt; // behind the camera
            f = m_depth / d;
        }
        quad << QPointF(center.x() + x2 * f, center.y() + y1 * f);
    }
    QPolygonF texture;
    texture << QPointF(0, 0) << QPointF(textureSize.width(), 0) << QPointF(textureSize.width(), textureSize.height())
            << QPointF(0, textureSize.height());
    QTransform t;
    if (!QTransform::quadToQuad(texture, quad, t))
        return std::nullopt;
    return t;
}

} // namespace LumetraC
