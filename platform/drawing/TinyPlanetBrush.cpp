#include "platform/drawing/TinyPlanetBrush.h"

#include "platform/drawing/PixelMath.h"
#include "platform/drawing/Sampling.h"
#include "platform/drawing/XUImage.h"

#include <algorithm>
#include <cmath>

namespace LumetraC {

namespace {

constexpr double kPi = 3.14159265358979323846;

float Finite(float v, float fallback)
{
    return std::isfinite(v) ? v : fallback;
}

} // namespace

void TinyPlanetBrush::SetTexture(std::shared_ptr<XUImage> input, const BitmapInfo& output)
{
    m_input = std::move(input);
    m_output = output;
    Invalidate();
}

void TinyPlanetBrush::SetValues(float zoom, float rotate, float blur, float linear, float fromTop, float horizont)
{
    m_zoom = std::clamp(Finite(zoom, 50), 0.f, 100.f);
    m_rotate = Finite(rotate, 180);
    m_blur = std::clamp(Finite(blur, 50), 0.f, 100.f);
    m_linear = Finite(linear, 0) != 0.f;
    m_fromTop = Finite(fromTop, 0) != 0.f;
    m_horizont = std::clamp(Finite(horizont, 50), 0.f, 100.f);
    Invalidate();
}

QPointF TinyPlanetBrush::SourcePoint(QPointF point, double side, double width, double height) const
{
    const double half = side / 2;
    const double dx = point.x() - half;
    const double dy = point.y() - half;
    const double r = std::hypot(dx, dy) / half;
    // Angle from straight up, clockwise, plus the turn.
    double turn = (std::atan2(dx, -dy) + m_rotate * kPi / 180.0) / (2 * kPi);
    turn -= std::floor(turn);

    const double k = std::exp2((50.0 - m_zoom) / 25.0);
    const double rho = r * k;
    // Elevation from the planet's centre (0) over the rim (π/2) to the sky (→ π).
    const double elevation = m_linear ? std::min(kPi, rho * kPi / 2) : 2 * std::atan(rho);
    const double horizon = m_horizont / 100.0 * height;
    double y;
    if (elevation <= kPi / 2)
        y = height - (elevation / (kPi / 2)) * (height - horizon);
    else
        y = horizon * (1 - (elevation - kPi / 2) / (kPi / 2));
    if (m_fromTop)
        y = height - y;
    return {turn * width, std::clamp(y, 0.0, height)};
}

void TinyPlanetBrush::Render(Layer&, XUImage& target)
{
    if (!m_input || m_input->Pixels().isNull())
        return;
    const QImage& picture = m_input->Pixels();
    int side = static_cast<int>(std::max(0.f, Finite(m_output.Width, 0)));
    if (!target.Pixels().isNull())
        side = target.Pixels().width();
    if (side <= 0)
        return;
    const int outHeight = target.Pixels().isNull() ? side : target.Pixels().height();

    // The seam: the picture is made to wrap smoothly by cross-fading a band
    // of `fade` columns of its right edge into its left edge; the wrapped
    // picture is then `period` columns wide.
    const double fade = m_blur / 100.0 * 0.25 * picture.width();
    const double period = picture.width() - fade;

    QImage out(side, outHeight, PixelMath::kTextureFormat);
    for (int v = 0; v < outHeight; ++v) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(v));
        for (int u = 0; u < side; ++u) {
            const QPointF p = SourcePoint(QPointF(u + 0.5, v + 0.5), side, period, picture.height());
            const double x = p.x();
            QRgb c = Sampling::Bilinear(picture, x, p.y());
            if (fade > 0 && x < fade) {
                const QRgb wrapped = Sampling::Bilinear(picture, x + period, p.y());
                c = PixelMath::Mix(wrapped, c, static_cast<float>(x / fade));
            }
            row[u] = c;
        }
    }
    target.ReplacePixels(std::move(out));
}

} // namespace LumetraC
