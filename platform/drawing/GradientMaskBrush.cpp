#include "platform/drawing/GradientMaskBrush.h"

#include "platform/drawing/PixelMath.h"
#include "platform/drawing/XUImage.h"

#include <algorithm>
#include <cmath>

namespace LumetraC {

GradientMaskBrush::GradientMaskBrush(std::shared_ptr<GradientInfo> info) : m_info(std::move(info)) {}

float GradientMaskBrush::OpacityAt(QPointF point, QSizeF size) const
{
    if (!m_info || size.isEmpty())
        return 0.f;
    const GradientInfo& g = *m_info;
    const float stop = std::isfinite(g.m_gradientStop) ? std::clamp(g.m_gradientStop, 0.f, 1.f) : 0.5f;
    const double cx = size.width() / 2;
    const double cy = size.height() / 2;
    if (g.m_gradientMode) {
        const double a = (std::isfinite(g.m_angle) ? g.m_angle : 0.f) * 3.14159265358979323846 / 180.0;
        const double ux = std::cos(a);
        const double uy = std::sin(a);
        // The layer's extent along the direction, and the position within it (0..1).
        const double extent = std::abs(size.width() * ux) + std::abs(size.height() * uy);
        const double t = ((point.x() - cx) * ux + (point.y() - cy) * uy) / std::max(1e-9, extent) + 0.5;
        return PixelMath::Clamp01(static_cast<float>((t - stop) / 0.5 + 0.5));
    }
    const double halfDiagonal = std::hypot(cx, cy);
    const double radius = std::max(0.f, std::isfinite(g.m_radiusCoefficient) ? g.m_radiusCoefficient : 0.f) / 100.0 *
                          halfDiagonal;
    const double fade = std::max(1.0, stop * halfDiagonal);
    const double d = std::hypot(point.x() - cx, point.y() - cy);
    return PixelMath::Clamp01(static_cast<float>((radius + fade / 2 - d) / fade));
}

void GradientMaskBrush::Render(Layer&, XUImage& target)
{
    if (!m_info || !m_info->SourceImage || m_info->SourceImage->Pixels().isNull() || target.Pixels().isNull())
        return;
    const QSize size = target.Pixels().size();
    QImage out = m_info->SourceImage->Pixels().size() == size
                     ? m_info->SourceImage->Pixels().copy()
                     : m_info->SourceImage->Pixels().scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    out = PixelMath::ToTextureFormat(out);
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const float k = OpacityAt(QPointF(x + 0.5, y + 0.5), size);
            const QRgb p = row[x];
            row[x] = qRgba(static_cast<int>(qRed(p) * k + 0.5f), static_cast<int>(qGreen(p) * k + 0.5f),
                           static_cast<int>(qBlue(p) * k + 0.5f), static_cast<int>(qAlpha(p) * k + 0.5f));
        }
    }
    target.ReplacePixels(std::move(out));
}

} // namespace LumetraC
