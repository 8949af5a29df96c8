#include "platform/drawing/TiltShiftBrush.h"

#include "platform/drawing/BlurBrush.h"
#include "platform/drawing/GaussianBlur.h"
#include "platform/drawing/PixelMath.h"
#include "platform/drawing/XUImage.h"

#include <algorithm>
#include <cmath>

namespace LumetraC {

TiltShiftBrush::TiltShiftBrush(std::shared_ptr<ShapeInfo> shape) : m_shape(std::move(shape)) {}

std::weak_ptr<Layer> TiltShiftBrush::Parent() const
{
    return m_shape ? m_shape->ParentLayer : std::weak_ptr<Layer>();
}

namespace {

// The blur weight of the shape at picture positions, with the shape's
// values taken once.
class Weigher {
public:
    explicit Weigher(const ShapeInfo& s)
        : m_rect(s.IsRect), m_invert(s.IsInvert), m_center(s.CenterPoint), m_top(s.TranslationY()),
          m_bottom(s.TranslationY() + s.Height()), m_radius(s.Width())
    {
        const double a = -s.Rotation() * 3.14159265358979323846 / 180.0;
        m_sin = std::sin(a);
        m_cos = std::cos(a);
        m_soft = std::max(1.0, static_cast<double>(std::isfinite(s.BrushHardness) ? s.BrushHardness : 0.f));
    }

    float At(double x, double y) const
    {
        // Signed distance from the shape's edge, negative inside.
        const double dx = x - m_center.x();
        const double dy = y - m_center.y();
        double distance;
        if (m_rect) {
            const double along = m_center.y() + dx * m_sin + dy * m_cos;
            distance = std::max(m_top - along, along - m_bottom);
        } else {
            distance = std::hypot(dx, dy) - m_radius;
        }
        // Inside the shape (0) to outside it (1), centred on the edge.
        const float outside = PixelMath::Smoothstep(static_cast<float>(-m_soft / 2), static_cast<float>(m_soft / 2),
                                                    static_cast<float>(distance));
        return m_invert ? outside : 1.f - outside;
    }

private:
    bool m_rect;
    bool m_invert;
    QPointF m_center;
    double m_top;
    double m_bottom;
    double m_radius;
    double m_sin = 0;
    double m_cos = 1;
    double m_soft = 1;
};

} // namespace

float TiltShiftBrush::BlurWeightAt(QPointF p) const
{
    return m_shape ? Weigher(*m_shape).At(p.x(), p.y()) : 0.f;
}

void TiltShiftBrush::Render(Layer&, XUImage& target)
{
    if (!m_shape || !m_shape->MaskImage || m_shape->MaskImage->Pixels().isNull())
        return;
    const XUImage& source = *m_shape->MaskImage;
    const float amount = std::isfinite(m_shape->Blur) ? std::max(0.f, m_shape->Blur) : 0.f;
    if (m_blurred.isNull() || m_blurredSource != &source || m_blurredRevision != source.Revision() ||
        m_blurredAmount != amount) {
        const QImage& pixels = source.Pixels();
        m_blurred = GaussianBlur(pixels, BlurBrush::Sigma(amount, std::max(pixels.width(), pixels.height())));
        m_blurredSource = &source;
        m_blurredRevision = source.Revision();
        m_blurredAmount = amount;
    }
    const Weigher weigher(*m_shape);
    QImage out = m_blurred.copy();
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const float w = weigher.At(x + 0.5, y + 0.5);
            if (w >= 1.f)
                continue;
            const QRgb p = row[x];
            row[x] = w <= 0.f ? 0
                              : qRgba(static_cast<int>(qRed(p) * w + 0.5f), static_cast<int>(qGreen(p) * w + 0.5f),
                                      static_cast<int>(qBlue(p) * w + 0.5f), static_cast<int>(qAlpha(p) * w + 0.5f));
        }
    }
    if (!target.Pixels().isNull() && out.size() != target.Pixels().size())
        out = out.scaled(target.Pixels().size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    target.ReplacePixels(std::move(out));
}

} // namespace LumetraC
