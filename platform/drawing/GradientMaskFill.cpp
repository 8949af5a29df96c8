#include "platform/drawing/GradientMaskFill.h"

#include "platform/drawing/PixelMath.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace LumetraC {

namespace {

// Pixel centres of layers narrower and lower than this lie at half-integer
// offsets from the centre whose squares and sums of squares are exact in a
// double, so that the square root of that sum is the correctly rounded
// distance, as std::hypot gives it.
constexpr int kExactSquaresLimit = 1 << 25;

// Scales the premultiplied channels of `count` pixels by their opacities,
// rounding each to the nearest value. Byte-wise so that it is one vector
// operation per pixel on any byte order.
void ScaleRun(const uchar* in, uchar* out, const float* opacities, int count)
{
    for (int i = 0; i < count; ++i) {
        const float k = opacities[i];
        for (int c = 0; c < 4; ++c)
            out[4 * i + c] = static_cast<uchar>(static_cast<int>(in[4 * i + c] * k + 0.5f));
    }
}

// Pixels whose opacities rise (or fall) monotonically: the clear and the
// opaque ends are found by bisection and cleared and copied; only the ramp
// between them is scaled.
void FadeMonotone(const QRgb* in, QRgb* out, const float* opacities, int count, bool rising)
{
    const float* const end = opacities + count;
    auto clear = [&](int from, int to) { std::memset(out + from, 0, sizeof(QRgb) * (to - from)); };
    auto copy = [&](int from, int to) { std::memcpy(out + from, in + from, sizeof(QRgb) * (to - from)); };
    int rampBegin = 0;
    int rampEnd = 0;
    if (rising) {
        rampBegin = static_cast<int>(std::partition_point(opacities, end, [](float k) { return k <= 0.f; }) - opacities);
        rampEnd = static_cast<int>(
            std::partition_point(opacities + rampBegin, end, [](float k) { return k < 1.f; }) - opacities);
        clear(0, rampBegin);
        copy(rampEnd, count);
    } else {
        rampBegin = static_cast<int>(std::partition_point(opacities, end, [](float k) { return k >= 1.f; }) - opacities);
        rampEnd = static_cast<int>(
            std::partition_point(opacities + rampBegin, end, [](float k) { return k > 0.f; }) - opacities);
        copy(0, rampBegin);
        clear(rampEnd, count);
    }
    ScaleRun(reinterpret_cast<const uchar*>(in + rampBegin), reinterpret_cast<uchar*>(out + rampBegin),
             opacities + rampBegin, rampEnd - rampBegin);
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
    if (m_linear) {
        // The position along the direction within the layer's extent (0..1);
        // the fade is half the extent wide and centred at the stop.
        const double t = ((point.x() - m_cx) * m_ux + (point.y() - m_cy) * m_uy) / m_extent + 0.5;
        return PixelMath::Clamp01(static_cast<float>((t - m_stop) / 0.5 + 0.5));
    }
    const double d = std::hypot(point.x() - m_cx, point.y() - m_cy);
    return PixelMath::Clamp01(static_cast<float>((m_edge - d) / m_fade));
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

void GradientMaskFill::RowOpacities(int y, const std::vector<double>& columnTerms, std::vector<float>& opacities) const
{
    const int width = static_cast<int>(columnTerms.size());
    const double dy = y + 0.5 - m_cy;
    if (m_linear) {
        const double rowTerm = dy * m_uy;
        for (int x = 0; x < width; ++x) {
            const double t = (columnTerms[x] + rowTerm) / m_extent + 0.5;
            opacities[x] = PixelMath::Clamp01(static_cast<float>((t - m_stop) / 0.5 + 0.5));
        }
        return;
    }
    // Columns x and width - 1 - x lie at the same distance from the centre.
    const double rowTerm = dy * dy;
    const int half = (width + 1) / 2;
    for (int x = 0; x < half; ++x) {
        const double d = std::sqrt(columnTerms[x] + rowTerm);
        opacities[x] = PixelMath::Clamp01(static_cast<float>((m_edge - d) / m_fade));
    }
    for (int x = half; x < width; ++x)
        opacities[x] = opacities[width - 1 - x];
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
            ScaleRun(reinterpret_cast<const uchar*>(inRow(y)), reinterpret_cast<uchar*>(outRow(y)),
                     opacities.data(), width);
        }
        return true;
    }
    const std::vector<double> columnTerms = ColumnTerms(width);
    if (m_linear) {
        // Along a row the opacity rises with x when the direction points
        // right and falls when it points left.
        const bool rising = m_ux >= 0;
        for (int y = 0; y < height; ++y) {
            RowOpacities(y, columnTerms, opacities);
            FadeMonotone(inRow(y), outRow(y), opacities.data(), width, rising);
        }
        return true;
    }
    // Along a row the opacity rises up to the centre and falls after it; rows
    // y and height - 1 - y lie at the same distance from the centre.
    const int centre = width / 2;
    auto fade = [&](int y) {
        FadeMonotone(inRow(y), outRow(y), opacities.data(), centre, true);
        FadeMonotone(inRow(y) + centre, outRow(y) + centre, opacities.data() + centre, width - centre, false);
    };
    for (int y = 0; y < (height + 1) / 2; ++y) {
        RowOpacities(y, columnTerms, opacities);
        fade(y);
        if (height - 1 - y != y)
            fade(height - 1 - y);
    }
    return true;
}

} // namespace LumetraC
