/*
 * Lays a blurred copy of the shape's mask image into the target, with an opacity taken from each
 * pixel's distance to the shape's edge. Render refreshes the kept reduced blur when its picture,
 * revision or amount differs, then enlarges and weights it in a single pass over the output rows.
 * Render and BlurWeightAt both go through Weigher, so a queried weight agrees with the painted one
 * at the same position. The row workers only read the blur, the taps and the weigher, and each
 * writes only its own rows, so the pass needs no locks.
 */
#include "platform/drawing/TiltShiftBrush.h"

#include "platform/drawing/BlurBrush.h"
#include "platform/drawing/GaussianBlur.h"
#include "platform/drawing/PixelMath.h"
#include "platform/drawing/XUImage.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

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
        // The angle is negated because At turns the point back into the unrotated shape instead of
        // turning the shape. With Rotation 90, a point 10 to the right of the centre gets along =
        // centre y - 10.
        const double a = -s.Rotation() * 3.14159265358979323846 / 180.0;
        m_sin = std::sin(a);
        m_cos = std::cos(a);
        // A width of at least 1 keeps the two ends of the fade apart, even for zero, negative or
        // non-finite hardness.
        m_soft = std::max(1.0, static_cast<double>(std::isfinite(s.BrushHardness) ? s.BrushHardness : 0.f));
    }

    float At(double x, double y) const
    {
        // Signed distance from the shape's edge, negative inside.
        const double dx = x - m_center.x();
        const double dy = y - m_center.y();
        double distance;
        if (m_rect) {
            // Only the coordinate across the band counts, so the band has no ends in the other
            // direction. With top 100 and bottom 200, along 150 gives distance -50 and along 230
            // gives 30.
            const double along = m_center.y() + dx * m_sin + dy * m_cos;
            distance = std::max(m_top - along, along - m_bottom);
        } else {
            distance = std::hypot(dx, dy) - m_radius;
        }
        // Inside the shape (0) to outside it (1), centred on the edge.
        const float outside = PixelMath::Smoothstep(static_cast<float>(-m_soft / 2), static_cast<float>(m_soft / 2),
                                                    static_cast<float>(distance));
        // Without inversion the blur shows inside the shape, with it outside.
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

namespace {

// Where each output pixel reads the reduced blur: the two neighbours along
// one axis and the weight of the second, in 1/256, for the centre-aligned
// enlargement from `from` to `to` pixels.
struct Taps {
    std::vector<int> first;
    std::vector<int> second;
    std::vector<int> weight;

    Taps(int from, int to) : first(std::size_t(to)), second(std::size_t(to)), weight(std::size_t(to))
    {
        const double ratio = static_cast<double>(from) / to;
        for (int i = 0; i < to; ++i) {
            // Pixel centres are matched, and the clamp repeats the border pixel. From 4 to 8
            // pixels, i = 1 lands at 0.25, which gives neighbours 0 and 1 with weight 64; i = 7
            // would land at 3.25 and is held at 3, weight 0.
            const double at = std::clamp((i + 0.5) * ratio - 0.5, 0.0, from - 1.0);
            const int lower = static_cast<int>(at);
            first[std::size_t(i)] = lower;
            second[std::size_t(i)] = std::min(lower + 1, from - 1);
            // Rounding can give 256, which Mix takes as the second neighbour alone.
            weight[std::size_t(i)] = static_cast<int>((at - lower) * 256.0 + 0.5);
        }
    }
};

// The weights add up to 256, so a channel's sum is at most 255 × 256 and fits its 16 bits without
// spilling into the next channel. Alpha and green are not shifted back, since their products
// already end up in the right bytes.
inline QRgb Mix(QRgb a, QRgb b, int w)
{
    // Per channel a + (b - a) × w / 256, two channels at a time.
    const quint32 rb = (((a & 0xff00ff) * quint32(256 - w) + (b & 0xff00ff) * quint32(w)) >> 8) & 0xff00ff;
    const quint32 ag = ((((a >> 8) & 0xff00ff) * quint32(256 - w) + ((b >> 8) & 0xff00ff) * quint32(w))) & 0xff00ff00;
    return rb | ag;
}

// Alpha is scaled together with the colours because the pixels are premultiplied.
inline QRgb Scaled(QRgb p, float w)
{
    return qRgba(static_cast<int>(qRed(p) * w + 0.5f), static_cast<int>(qGreen(p) * w + 0.5f),
                 static_cast<int>(qBlue(p) * w + 0.5f), static_cast<int>(qAlpha(p) * w + 0.5f));
}

// Runs rows [0, height) in bands on a few threads; a small picture on one.
template<typename RowFn>
void ForRows(int height, std::size_t pixels, RowFn row)
{
    const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    const int workers = pixels < 250000 ? 1 : static_cast<int>(std::min(8u, hardware));
    if (workers == 1) {
        for (int y = 0; y < height; ++y)
            row(y);
        return;
    }
    std::vector<std::thread> threads;
    // Rounded up so that the bands cover all rows. With 10 rows and 8 workers a band is 2 rows and
    // only 5 bands exist; the calling thread runs the first one itself.
    const int band = (height + workers - 1) / workers;
    for (int first = band; first < height; first += band)
        threads.emplace_back([&row, first, last = std::min(height, first + band)] {
            for (int y = first; y < last; ++y)
                row(y);
        });
    for (int y = 0; y < std::min(height, band); ++y)
        row(y);
    // The threads hold a reference to row and, through it, to the caller's locals, so they must
    // end before this returns.
    for (std::thread& t : threads)
        t.join();
}

} // namespace

void TiltShiftBrush::Render(Layer&, XUImage& target)
{
    if (!m_shape || !m_shape->MaskImage || m_shape->MaskImage->Pixels().isNull())
        return;
    const XUImage& source = *m_shape->MaskImage;
    // A NaN kept here would never equal m_blurredAmount and would cause a new blur at every paint.
    const float amount = std::isfinite(m_shape->Blur) ? std::max(0.f, m_shape->Blur) : 0.f;
    // The amount is never negative here, so the initial m_blurredAmount of -1 cannot match.
    if (m_blurred.image.isNull() || m_blurredSource != &source || m_blurredRevision != source.Revision() ||
        m_blurredAmount != amount) {
        const QImage& pixels = source.Pixels();
        m_blurred = GaussianBlurReduced(pixels, BlurBrush::Sigma(amount, std::max(pixels.width(), pixels.height())));
        m_blurredSource = &source;
        m_blurredRevision = source.Revision();
        m_blurredAmount = amount;
    }
    const QSize size = source.Pixels().size();
    const QImage& small = m_blurred.image;
    // The target's own pixels are rewritten where they have the picture's
    // size, which spares a picture-sized allocation per paint.
    const bool inPlace = &target != &source && target.Pixels().size() == size &&
                         target.Pixels().format() == PixelMath::kTextureFormat;
    QImage fresh;
    QImage& out = inPlace ? target.PixelsForWriting() : (fresh = QImage(size, PixelMath::kTextureFormat));
    // Taken once before the threads start, because non-const access to a QImage may detach it.
    uchar* const outBits = out.bits();
    const qsizetype outStride = out.bytesPerLine();
    const Taps columns(small.width(), size.width());
    const Taps rows(small.height(), size.height());
    const Weigher weigher(*m_shape);
    ForRows(size.height(), std::size_t(size.width()) * std::size_t(size.height()), [&](int y) {
        auto* row = reinterpret_cast<QRgb*>(outBits + y * outStride);
        const auto* upper = reinterpret_cast<const QRgb*>(small.constScanLine(rows.first[std::size_t(y)]));
        const auto* lower = reinterpret_cast<const QRgb*>(small.constScanLine(rows.second[std::size_t(y)]));
        const int wy = rows.weight[std::size_t(y)];
        for (int x = 0; x < size.width(); ++x) {
            // Weighed at the pixel's centre, in the picture's coordinates.
            const float w = weigher.At(x + 0.5, y + 0.5);
            if (w <= 0.f) {
                // Must be written even though nothing shows: the buffer holds either an earlier
                // paint or uninitialised memory.
                row[x] = 0;
                continue;
            }
            const std::size_t i = std::size_t(x);
            const int x0 = columns.first[i];
            const int x1 = columns.second[i];
            const int wx = columns.weight[i];
            const QRgb p = Mix(Mix(upper[x0], upper[x1], wx), Mix(lower[x0], lower[x1], wx), wy);
            row[x] = w >= 1.f ? p : Scaled(p, w);
        }
    });
    if (inPlace) {
        target.MarkChanged(out.rect());
        return;
    }
    // A target of another size gets the result stretched to fit; an empty one takes the picture's
    // size.
    if (!target.Pixels().isNull() && fresh.size() != target.Pixels().size())
        fresh = fresh.scaled(target.Pixels().size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    target.ReplacePixels(std::move(fresh));
}

} // namespace LumetraC
