#include "platform/drawing/TinyPlanetBrush.h"

#include "platform/drawing/ParallelRows.h"
#include "platform/drawing/PixelMath.h"
#include "platform/drawing/XUImage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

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
        const float dx = px - half;
        const float dy = py - half;
        return {X(std::atan2(dx, -dy)), Y(std::sqrt(dx * dx + dy * dy) / half)};
    }
    // The picture column of an output angle (from straight up, clockwise).
    float X(float angle) const
    {
        constexpr auto pi = static_cast<float>(kPi);
        float turn = angle / (2 * pi) + turnOffset;
        turn -= std::floor(turn);
        return turn * width;
    }
    // The picture row of an output radius (1 at the square's edge midpoints).
    float Y(float r) const
    {
        constexpr auto pi = static_cast<float>(kPi);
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
        return std::clamp(y, 0.f, height);
    }
};

// Bilinear sampling of premultiplied rows in 8-bit fixed point, two
// channels at a time (red and blue, alpha and green): a planet samples every
// output pixel, and the float form was most of its time. It differs from
// Sampling::Bilinear by at most one level.
struct FixedSampler {
    const uchar* bits;
    qsizetype stride;
    int w;
    int h;

    QRgb operator()(float x, float y) const
    {
        const float fx = std::clamp(x - 0.5f, 0.f, static_cast<float>(w - 1));
        const float fy = std::clamp(y - 0.5f, 0.f, static_cast<float>(h - 1));
        const int x0 = static_cast<int>(fx);
        const int y0 = static_cast<int>(fy);
        const int x1 = std::min(x0 + 1, w - 1);
        const int y1 = std::min(y0 + 1, h - 1);
        const auto tx = static_cast<std::uint32_t>((fx - static_cast<float>(x0)) * 256.f);
        const auto ty = static_cast<std::uint32_t>((fy - static_cast<float>(y0)) * 256.f);
        const auto* r0 = reinterpret_cast<const QRgb*>(bits + y0 * stride);
        const auto* r1 = reinterpret_cast<const QRgb*>(bits + y1 * stride);
        return Mix(Mix(r0[x0], r0[x1], tx), Mix(r1[x0], r1[x1], tx), ty);
    }

    // (a × (256 − t) + b × t) / 256 per channel, t in 0…256.
    static QRgb Mix(QRgb a, QRgb b, std::uint32_t t)
    {
        const std::uint32_t u = 256 - t;
        const std::uint32_t rb = (((a & 0x00FF00FFu) * u + (b & 0x00FF00FFu) * t + 0x00800080u) >> 8) & 0x00FF00FFu;
        const std::uint32_t ag = ((((a >> 8) & 0x00FF00FFu) * u + ((b >> 8) & 0x00FF00FFu) * t + 0x00800080u) >> 8)
                                 & 0x00FF00FFu;
        return rb | (ag << 8);
    }
};

// The row of every radius up to the square's corners, in fine steps: the
// row changes smoothly with the radius, so a linear look-up between steps
// stays far under a pixel off.
class RowTable {
public:
    explicit RowTable(const Projection& projection)
    {
        m_rows.resize(kSteps + 2);
        for (int i = 0; i <= kSteps + 1; ++i)
            m_rows[static_cast<std::size_t>(i)] = projection.Y(static_cast<float>(i) * kLargest / kSteps);
    }
    float operator()(float r) const
    {
        const float at = std::clamp(r * (kSteps / kLargest), 0.f, static_cast<float>(kSteps));
        const auto i = static_cast<std::size_t>(at);
        const float t = at - static_cast<float>(i);
        return m_rows[i] + (m_rows[i + 1] - m_rows[i]) * t;
    }

private:
    static constexpr int kSteps = 16384;
    static constexpr float kLargest = 1.5f; // past √2, the corners
    std::vector<float> m_rows;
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

const TinyPlanetBrush::Quadrant& TinyPlanetBrush::QuadrantFor(int side)
{
    if (m_quadrant.side == side)
        return m_quadrant;
    // Pixels right of and below the centre; the other three quarters mirror
    // them. For an odd side the centre row and column are their own mirror.
    Quadrant q;
    q.side = side;
    q.n = side - side / 2;
    const auto cells = static_cast<std::size_t>(q.n) * static_cast<std::size_t>(q.n);
    q.angle.resize(cells);
    q.radius.resize(cells);
    const float half = static_cast<float>(side) / 2;
    ParallelRows(q.n, [&](int first, int last) {
        for (int j = first; j < last; ++j) {
            const float b = static_cast<float>(side / 2 + j) + 0.5f - half;
            for (int i = 0; i < q.n; ++i) {
                const float a = static_cast<float>(side / 2 + i) + 0.5f - half;
                const auto at = static_cast<std::size_t>(j) * q.n + static_cast<std::size_t>(i);
                q.angle[at] = std::atan2(a, b);
                q.radius[at] = std::sqrt(a * a + b * b) / half;
            }
        }
    });
    m_quadrant = std::move(q);
    return m_quadrant;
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
    const FixedSampler sample{source.constBits(), source.bytesPerLine(), source.width(), source.height()};
    const Quadrant& quadrant = QuadrantFor(side);
    const RowTable rows(projection);
    constexpr auto pi = static_cast<float>(kPi);
    const int stride = static_cast<int>(out.bytesPerLine());
    uchar* const bits = out.bits();
    const int mid = side / 2;
    ParallelRows(outHeight, [&](int first, int last) {
        for (int v = first; v < last; ++v) {
            auto* row = reinterpret_cast<QRgb*>(bits + static_cast<std::ptrdiff_t>(v) * stride);
            // Below the centre dy ≥ 0; above it the mirrored row, dy < 0.
            const bool down = v >= mid;
            const int j = std::min(down ? v - mid : side - 1 - v - mid, quadrant.n - 1);
            const float* angles = quadrant.angle.data() + static_cast<std::size_t>(j) * quadrant.n;
            const float* radii = quadrant.radius.data() + static_cast<std::size_t>(j) * quadrant.n;
            for (int u = 0; u < side; ++u) {
                const bool right = u >= mid;
                const int i = right ? u - mid : side - 1 - u - mid;
                // atan2(dx, -dy) from φ = atan2(|dx|, |dy|) by the quadrant.
                const float phi = angles[i];
                const float angle = right ? (down ? pi - phi : phi) : (down ? phi - pi : -phi);
                const float x = projection.X(angle);
                const float y = rows(radii[i]);
                QRgb c = sample(x, y);
                if (fade > 0 && x < fade) {
                    const QRgb wrapped = sample(x + period, y);
                    c = PixelMath::Mix(wrapped, c, static_cast<float>(x / fade));
                }
                row[u] = c;
            }
        }
    });
    target.ReplacePixels(std::move(out));
}

} // namespace LumetraC
