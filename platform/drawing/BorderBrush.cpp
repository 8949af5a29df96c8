/*
 * Draws two borders around or over a picture on a canvas with room for the widest borders. The
 * setters limit and store slider values, then call Invalidate; nothing is measured until the
 * getters or Render turn units into canvas pixels through Pixels. Both paths share that
 * conversion, so the margins a caller reads match what is painted. Render works in canvas
 * coordinates and scales them to whatever size the target has.
 */
#include "platform/drawing/BorderBrush.h"

#include "platform/drawing/ImageBands.h"
#include "platform/drawing/PixelMath.h"
#include "platform/drawing/XUImage.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace LumetraC {

namespace {

float Units(float v)
{
    // The finite check has to come first: infinity becomes 0, not 100, while a finite 150 becomes
    // 100.
    return std::isfinite(v) ? std::clamp(v, 0.f, 100.f) : 0.f;
}

QPainterPath Rounded(const QRectF& rect, qreal radius)
{
    QPainterPath path;
    if (radius > 0)
        path.addRoundedRect(rect, radius, radius);
    else
        path.addRect(rect);
    return path;
}

} // namespace

BorderBrush::BorderBrush(std::shared_ptr<XUImage> picture) : m_picture(std::move(picture)) {}

void BorderBrush::SetInnerSize(float size)
{
    m_inner = Units(size);
    Invalidate();
}

void BorderBrush::SetOuterSize(float size)
{
    m_outer = Units(size);
    Invalidate();
}

void BorderBrush::SetRadius(float radius)
{
    m_radius = Units(radius);
    Invalidate();
}

void BorderBrush::SetOpacity(float opacity)
{
    m_opacity = Units(opacity);
    Invalidate();
}

void BorderBrush::SetInnerColor(unsigned int rgb)
{
    m_innerColor = PixelMath::FromRgbValue(rgb);
    Invalidate();
}

void BorderBrush::SetOuterColor(unsigned int rgb)
{
    m_outerColor = PixelMath::FromRgbValue(rgb);
    Invalidate();
}

void BorderBrush::IsOpacityMode(bool opacityMode)
{
    m_opacityMode = opacityMode;
    Invalidate();
}

float BorderBrush::Pixels(float units) const
{
    const float mean = (GetWidth() + GetHeigth()) / 2.f;
    // Widths are whole canvas pixels: with a mean side of 1000, 40 units give 0.4 × 0.15 × 1000 =
    // 60. Without a picture the mean is 0 and so is each width.
    return std::round(units / 100.f * 0.15f * mean);
}

float BorderBrush::GetMax() const
{
    return 2.f * Pixels(100.f);
}

float BorderBrush::GetWidth() const
{
    return m_picture ? m_picture->PixelWidth() : 0.f;
}

float BorderBrush::GetHeigth() const
{
    return m_picture ? m_picture->PixelHeight() : 0.f;
}

float BorderBrush::TranslateX() const
{
    // Each border is at most Pixels(100), so the difference cannot go below 0. With a mean side of
    // 1000, inner 20 and outer 40 leave 300 − 30 − 60 = 210.
    return m_opacityMode ? GetMax() : GetMax() - Pixels(m_inner) - Pixels(m_outer);
}

float BorderBrush::TranslateY() const
{
    return TranslateX();
}

void BorderBrush::DXDispose()
{
    // From here on the size getters return 0 and Render leaves its target untouched.
    m_picture.reset();
}

void BorderBrush::Render(Layer&, XUImage& target)
{
    if (!m_picture || m_picture->Pixels().isNull() || target.Pixels().isNull())
        return;
    const qreal w = GetWidth();
    const qreal h = GetHeigth();
    const qreal max = GetMax();
    const qreal inner = Pixels(m_inner);
    const qreal outer = Pixels(m_outer);
    const QSizeF canvas(w + 2 * max, h + 2 * max);
    QImage& pixels = target.PixelsForWriting();
    const QImage& picture = m_picture->Pixels();
    // The two axes scale separately, so the canvas fills the target even when their proportions
    // differ.
    const QTransform toCanvas = QTransform::fromScale(pixels.width() / canvas.width(), pixels.height() / canvas.height());
    const QRectF placed(max, max, w, h);
    // Rounded shapes where there is a radius; plain rectangles, which fill
    // far faster, where there is none.
    const auto fill = [](QPainter& painter, const QRectF& rect, qreal radius, const QColor& color) {
        if (radius > 0)
            painter.fillPath(Rounded(rect, radius), color);
        else
            painter.fillRect(rect, color);
    };
    PaintInBands(pixels, pixels.rect(), [&](QImage& band, int top, const QRect& part) {
        band.fill(Qt::transparent);
        QPainter painter(&band);
        // Set before the transform, because this clip is in the band's own pixels and not in
        // canvas units.
        painter.setClipRect(part.translated(0, -top));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Scaling applies first, then the shift up by the band's top row, which is counted in
        // target pixels. The other order would scale the shift as well.
        painter.setTransform(toCanvas * QTransform::fromTranslate(0, -top));
        painter.setPen(Qt::NoPen);
        if (m_opacityMode) {
            const qreal radius = m_radius / 100.0 * std::min(w, h) / 2;
            const QPainterPath edge = Rounded(placed, radius);
            // Each inner outline loses the border width from its radius, which keeps the corners
            // concentric; at 0 it turns into a plain rectangle.
            const QPainterPath insideOuter = Rounded(placed.adjusted(outer, outer, -outer, -outer),
                                                     std::max<qreal>(0, radius - outer));
            const QPainterPath insideInner =
                Rounded(placed.adjusted(outer + inner, outer + inner, -outer - inner, -outer - inner),
                        std::max<qreal>(0, radius - outer - inner));
            painter.setOpacity(m_opacity / 100.0);
            // Rings are cut out rather than stacked: the colours may be translucent, so
            // overlapping fills would mix, and the middle must stay transparent.
            painter.fillPath(edge.subtracted(insideOuter), m_outerColor);
            painter.fillPath(insideOuter.subtracted(insideInner), m_innerColor);
        } else {
            const qreal total = inner + outer;
            const QRectF framed = placed.adjusted(-total, -total, total, total);
            const qreal radius = m_radius / 100.0 * std::min(framed.width(), framed.height()) / 2;
            // Back to front: the outer colour fills the whole frame, the inner colour covers its
            // middle and the picture goes on top, so the parts left showing are the borders.
            fill(painter, framed, radius, m_outerColor);
            fill(painter, placed.adjusted(-inner, -inner, inner, inner), std::max<qreal>(0, radius - outer),
                 m_innerColor);
            // For a 1000 × 1000 picture with borders of 30 and 60, the frame is 1180 wide; radius
            // 50 gives 295 at the frame, 235 at the inner border and 205 here.
            const qreal pictureRadius = std::max<qreal>(0, radius - total);
            if (pictureRadius > 0)
                painter.setClipPath(Rounded(placed, pictureRadius), Qt::IntersectClip);
            painter.drawImage(placed, picture);
        }
    });
    target.MarkChanged(pixels.rect());
}

} // namespace LumetraC
