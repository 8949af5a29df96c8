#include "platform/drawing/TinyPlanetBrush.h"

#include "platform/drawing/ParallelRows.h"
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

namespace {

// The projection's constants for one set of values and sizes, so that the
// per-pixel work is only the pixel's own angle and radius.
struct Projection {
    float half;
    float k;
    float turnOffset;
    float horizon;
    float width;
    float height;
    bool linear;
    bool fromTop;

    // Single precision: a turn of the widest picture is still well under a
    // thousandth of a pixel off, at half the cost of the double functions.
    QPointF At(float px, float py) const
    {
        constexpr auto pi = static_cast<float>(kPi);
        const float dx = px - half;
        const float dy = py - half;
        const float r = std::sqrt(dx * dx + dy * dy) / half;
        // Angle from straight up, clockwise, plus the turn.
        float turn = std::atan2(dx, -dy) / (2 * pi) + turnOffset;
        turn -= std::floor(turn);
        const float rho = r * k;
        // Elevation from the planet's centre (0) over the rim (π/2) to the sky (→ π).
        const float elevation = linear ? std::min(pi, rho * pi / 2) : 2 * std::atan(rho);
        float y;
        if (elevation <= pi / 2)
            y = height - (elevation / (pi / 2)) * (height - horizon);
        else
            y = horizon * (1 - (elevation - pi / 2) / (pi / 2));
        if (fromTop)
            y = height - y;
        return {turn * width, std::clamp(y, 0.f, height)};
    }
};

} // namespace

QPointF TinyPlanetBrush::SourcePoint(QPointF point, double side, double width, double height) const
{
    const Projection projection{static_cast<float>(side / 2),
                                static_cast<float>(std::exp2((50.0 - m_zoom) / 25.0)),
                                static_cast<float>(std::fmod(m_rotate / 360.0, 1.0)),
                                static_cast<float>(m_horizont / 100.0 * height),
                                static_cast<float>(width),
                                static_cast<float>(height),
                                m_linear,
                                m_fromTop};
    return projection.At(static_cast<float>(point.x()), static_cast<float>(point.y()));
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
    // Every output pixel samples the picture on its own: rows in bands.
    const Projection projection{side / 2.f,
                                static_cast<float>(std::exp2((50.0 - m_zoom) / 25.0)),
                                static_cast<float>(std::fmod(m_rotate / 360.0, 1.0)),
                                static_cast<float>(m_horizont / 100.0 * picture.height()),
                                static_cast<float>(period),
                                static_cast<float>(picture.height()),
                                m_linear,
                                m_fromTop};
    const QImage source = PixelMath::ToTextureFormat(picture);
    const uchar* const sourceBits = source.constBits();
    const qsizetype sourceStride = source.bytesPerLine();
    const auto sample = [&](double x, double y) {
        return Sampling::Bilinear(sourceBits, sourceStride, source.width(), source.height(), x, y);
    };
    const int stride = static_cast<int>(out.bytesPerLine());
    uchar* const bits = out.bits();
    ParallelRows(outHeight, [&](int first, int last) {
        for (int v = first; v < last; ++v) {
            auto* row = reinterpret_cast<QRgb*>(bits + static_cast<std::ptrdiff_t>(v) * stride);
            for (int u = 0; u < side; ++u) {
                const QPointF p = projection.At(static_cast<float>(u) + 0.5f, static_cast<float>(v) + 0.5f);
                const double x = p.x();
                QRgb c = sample(x, p.y());
                if (fade > 0 && x < fade) {
                    const QRgb wrapped = sample(x + period, p.y());
                    c = PixelMath::Mix(wrapped, c, static_cast<float>(x / fade));
                }
                row[u] = c;
            }
        }
    });
    target.ReplacePixels(std::move(out));
}

} // namespace LumetraC
