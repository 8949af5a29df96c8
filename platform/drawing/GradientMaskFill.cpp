#include "platform/drawing/GradientMaskFill.h"

#include "platform/drawing/PixelMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace LumetraC {

namespace {

// Pixel centres of layers narrower and lower than this lie at half-integer
// offsets from the centre whose squares and sums of squares are exact in a
// double, so that the square root of that sum is the correctly rounded
// distance. std::hypot, which the radial opacity is defined with, may be a
// unit in the last place off it (seen on about 0.6 % of the pixel centres of
// a photo); the fill takes the square root and falls back to std::hypot for
// the rare pixel whose opacity such a difference could change.
constexpr int kExactSquaresLimit = 1 << 25;

// A linear gradient's opacity at a position `along` its direction from the
// layer's centre: the position within the layer's extent (0..1) with the fade
// half the extent wide and centred at the stop.
float LinearOpacity(double along, double extent, double stop)
{
    const double t = along / extent + 0.5;
    return PixelMath::Clamp01(static_cast<float>((t - stop) / 0.5 + 0.5));
}

// A radial gradient's opacity at a distance from the centre: opaque up to
// `edge` minus the fade's width, clear from `edge` on.
float RadialOpacity(double distance, double edge, double fade)
{
    return PixelMath::Clamp01(static_cast<float>((edge - distance) / fade));
}

// Scales the premultiplied channels of `count` pixels by their opacities,
// rounding each to the nearest value. Written channel by channel over whole
// pixels so that it vectorises over consecutive pixels and their opacities;
// built a second time for processors with 256-bit vectors, which compute the
// same products and sums (neither version fuses a multiply and an add).
__attribute__((target_clones("avx2", "default"))) void ScaleRun(const QRgb* in, QRgb* out, const float* opacities,
                                                                  int count)
{
    for (int i = 0; i < count; ++i) {
        const QRgb p = in[i];
        const float k = opacities[i];
        auto scaled = [k](QRgb channel) { return static_cast<QRgb>(static_cast<int>((channel & 0xff) * k + 0.5f)); };
        out[i] = scaled(p >> 24) << 24 | scaled(p >> 16) << 16 | scaled(p >> 8) << 8 | scaled(p);
    }
}

// Pixels [0, count) of a row whose opacity(x) rises (or falls) monotonically
// with x: the clear and the opaque ends are found by bisection and cleared
// and copied; the opacities of the ramp between them go into `scratch` and
// the ramp is scaled.
template <typename Opacity>
void FadeMonotone(const QRgb* in, QRgb* out, int count, bool rising, Opacity opacity, float* scratch)
{
    // The first x in [from, to) whose opacity is `past`; all later ones are.
    auto firstWhere = [&opacity](int from, int to, auto past) {
        while (from < to) {
            const int middle = from + (to - from) / 2;
            if (past(opacity(middle)))
                to = middle;
            else
                from = middle + 1;
        }
        return from;
    };
    int rampBegin = 0;
    int rampEnd = 0;
    if (rising) {
        rampBegin = firstWhere(0, count, [](float k) { return k > 0.f; });
        rampEnd = firstWhere(rampBegin, count, [](float k) { return k >= 1.f; });
        std::memset(out, 0, sizeof(QRgb) * rampBegin);
        std::memcpy(out + rampEnd, in + rampEnd, sizeof(QRgb) * (count - rampEnd));
    } else {
        rampBegin = firstWhere(0, count, [](float k) { return k < 1.f; });
        rampEnd = firstWhere(rampBegin, count, [](float k) { return k <= 0.f; });
        std::memcpy(out, in, sizeof(QRgb) * rampBegin);
        std::memset(out + rampEnd, 0, sizeof(QRgb) * (count - rampEnd));
    }
    for (int x = rampBegin; x < rampEnd; ++x)
        scratch[x] = opacity(x);
    ScaleRun(in + rampBegin, out + rampBegin, scratch + rampBegin, rampEnd - rampBegin);
}

} // namespace

GradientMaskFill::GradientMaskFill(const GradientInfo& g, QSizeF layerSize)
    : m_size(layerSize),
      m_linear(g.m_gradientMode),
      m_stop(std::isfinite(g.m_gradientStop) ? std::clamp(g.m_gradientStop, 0.f, 1.f) : 0.5f),
      m_cx(layerSize.width() / 2),
      m_cy(layerSize.height() / 2)
{
    if (m_linear) {
        const double a = (std::isfinite(g.m_angle) ? g.m_angle : 0.f) * 3.14159265358979323846 / 180.0;
        m_ux = std::cos(a);
        m_uy = std::sin(a);
        m_extent = std::max(1e-9, std::abs(layerSize.width() * m_ux) + std::abs(layerSize.height() * m_uy));
        return;
    }
    const double halfDiagonal = std::hypot(m_cx, m_cy);
    const double radius = std::max(0.f, std::isfinite(g.m_radiusCoefficient) ? g.m_radiusCoefficient : 0.f) / 100.0 *
                          halfDiagonal;
    m_fade = std::max(1.0, m_stop * halfDiagonal);
    m_edge = radius + m_fade / 2;
}

float GradientMaskFill::OpacityAt(QPointF point) const
{
    if (m_size.isEmpty())
        return 0.f;
    if (m_linear)
        return LinearOpacity((point.x() - m_cx) * m_ux + (point.y() - m_cy) * m_uy, m_extent, m_stop);
    return RadialOpacity(std::hypot(point.x() - m_cx, point.y() - m_cy), m_edge, m_fade);
}

std::vector<double> GradientMaskFill::ColumnTerms(int width) const
{
    std::vector<double> terms(width);
    for (int x = 0; x < width; ++x) {
        const double dx = x + 0.5 - m_cx;
        terms[x] = m_linear ? dx * m_ux : dx * dx;
    }
    return terms;
}

QImage GradientMaskFill::Apply(const QImage& source) const
{
    QImage out;
    ApplyInto(source, out);
    return out;
}

bool GradientMaskFill::ApplyInto(const QImage& source, QImage& out) const
{
    const QSize size = m_size.toSize();
    if (source.isNull() || size.isEmpty())
        return false;
    const QImage in = PixelMath::ToTextureFormat(
        source.size() == size ? source : source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    if (out.size() != size || out.format() != PixelMath::kTextureFormat)
        out = QImage(size, PixelMath::kTextureFormat);
    if (out.isNull())
        return false;
    const int width = size.width();
    const int height = size.height();
    // Taken once: the first write access makes `out` the only owner of its
    // pixels, so that it never shares them with `in`.
    uchar* const outBits = out.bits();
    const qsizetype outStride = out.bytesPerLine();
    auto inRow = [&](int y) { return reinterpret_cast<const QRgb*>(in.constScanLine(y)); };
    auto outRow = [&](int y) { return reinterpret_cast<QRgb*>(outBits + y * outStride); };
    std::vector<float> opacities(width);
    if (!m_linear && std::max(width, height) >= kExactSquaresLimit) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                opacities[x] = OpacityAt(QPointF(x + 0.5, y + 0.5));
            ScaleRun(inRow(y), outRow(y), opacities.data(), width);
        }
        return true;
    }
    const std::vector<double> columnTerms = ColumnTerms(width);
    const double* const columns = columnTerms.data();
    float* const row = opacities.data();
    if (m_linear) {
        // Along a row the opacity rises with x when the direction points
        // right and falls when it points left.
        const bool rising = m_ux >= 0;
        const double extent = m_extent;
        const double stop = m_stop;
        for (int y = 0; y < height; ++y) {
            const double rowTerm = (y + 0.5 - m_cy) * m_uy;
            FadeMonotone(inRow(y), outRow(y), width, rising,
                         [=](int x) { return LinearOpacity(columns[x] + rowTerm, extent, stop); }, row);
        }
        return true;
    }
    // Along a row the opacity rises up to the centre and falls after it.
    // Columns x and width - 1 - x, and rows y and height - 1 - y, lie at the
    // same distance from the centre.
    const int half = (width + 1) / 2;
    const int centre = width / 2;
    const double edge = m_edge;
    const double fade = m_fade;
    const double inverseFade = 1 / fade;
    auto fadeRow = [&](int y) {
        FadeMonotone(inRow(y), outRow(y), centre, true, [row](int x) { return row[x]; }, row);
        FadeMonotone(inRow(y) + centre, outRow(y) + centre, width - centre, false,
                     [right = row + centre](int x) { return right[x]; }, row + centre);
    };
    for (int y = 0; y < (height + 1) / 2; ++y) {
        const double dy = y + 0.5 - m_cy;
        const double rowTerm = dy * dy;
        std::int64_t unsure = 0;
        for (int x = 0; x < half; ++x) {
            const double d = std::sqrt(columns[x] + rowTerm);
            const double q = (edge - d) / fade;
            // Four times the most that a distance a unit in the last place
            // off d moves q, with the rounding of the subtraction and the
            // division; when q rounds to one opacity across that margin (or
            // is clamped to 0 or 1 across it), so does the distance
            // std::hypot gives. Else a negative opacity marks the pixel.
            const double margin = ((2 * d + edge) * inverseFade + std::abs(q)) * 0x1p-50;
            const float low = static_cast<float>(q - margin);
            const float high = static_cast<float>(q + margin);
            // Arithmetic rather than a choice, so that the loop vectorises.
            const int sure = (low == high) | (high <= 0.f) | (low >= 1.f);
            row[x] = PixelMath::Clamp01(static_cast<float>(q)) - 2.f * static_cast<float>(1 - sure);
            unsure += 1 - sure;
        }
        for (int x = 0; unsure > 0 && x < half; ++x)
            if (row[x] < 0.f)
                row[x] = RadialOpacity(std::hypot(x + 0.5 - m_cx, dy), edge, fade);
        for (int x = half; x < width; ++x)
            row[x] = row[width - 1 - x];
        fadeRow(y);
        if (height - 1 - y != y)
            fadeRow(height - 1 - y);
    }
    return true;
}

} // namespace LumetraC
