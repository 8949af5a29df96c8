/*
 * Lets the user outline an area of the picture and draw a motion path, then repeats the area along
 * that path with growing opacity. OnPressed gathers the outline first and, once it is finished,
 * the path; both are stored in picture pixels, so zooming, panning and resizing don't disturb
 * them. BeginDraw prepares a preview, and EndDraw composes the trail on it and paints the surface.
 * GetBitmap composes the same trail on the full picture and keeps the result until a setting or
 * the path changes.
 */
#include "platform/tool-libraries/Driftel/DriftelMain.h"

#include "platform/drawing/Blending.h"
#include "platform/drawing/PictureDecoder.h"
#include "platform/drawing/PixelMath.h"
#include "platform/drawing/WritableBitmap.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace Driftel {

namespace {

// Counted in calls of EndDraw, not in time: a rejected outline fades only as long as the caller
// keeps redrawing.
constexpr int kFadeFrames = 12;

// Shoelace formula: the triangle (0, 0), (10, 0), (0, 10) sums to 100 and gives 50. The absolute
// value makes the drawing direction irrelevant. Parts of a self-crossing outline that run in
// opposite directions cancel out.
double Area(const QPolygonF& polygon)
{
    double sum = 0;
    for (int i = 0; i < polygon.size(); ++i) {
        const QPointF& a = polygon[i];
        const QPointF& b = polygon[(i + 1) % polygon.size()];
        sum += a.x() * b.y() - b.x() * a.y();
    }
    return std::abs(sum) / 2;
}

// The point at `fraction` of the length of a polyline.
QPointF AlongPath(const std::vector<QPointF>& path, double fraction)
{
    // The path must not be empty. For (0, 0), (30, 0), (30, 10) the total is 40, so a fraction of
    // 0.5 leads to (20, 0).
    double total = 0;
    for (std::size_t i = 1; i < path.size(); ++i)
        total += QLineF(path[i - 1], path[i]).length();
    double wanted = total * fraction;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const double length = QLineF(path[i - 1], path[i]).length();
        // Repeated points make pieces of length 0, which are skipped to avoid dividing by it.
        if (wanted <= length && length > 0)
            return path[i - 1] + (path[i] - path[i - 1]) * (wanted / length);
        wanted -= length;
    }
    // Reached when rounding leaves a small remainder, or when all points coincide.
    return path.back();
}

} // namespace

// At least three points are allowed, because a smaller limit could never hold an area.
DriftelMain::DriftelMain(int size, float imagewidth, float imageheight, int maxlength)
    : m_size(std::max(1, size)), m_imageSize(imagewidth, imageheight), m_maxLength(std::max(3, maxlength))
{
}

DriftelMain::~DriftelMain() = default;

void DriftelMain::SetImageStream(QIODevice* imagestream)
{
    m_picture = LumetraC::DecodePicture(imagestream);
    // From here on the decoded size replaces the one given to the constructor, and picture
    // coordinates refer to it.
    m_imageSize = m_picture.size();
    m_preview = QImage();
    m_result = QImage();
}

void DriftelMain::SizeChanged(float width, float height)
{
    if (!std::isfinite(width) || !std::isfinite(height))
        return;
    m_panel = QSizeF(std::max(0.f, width), std::max(0.f, height));
    m_preview = QImage();
}

// The scale that fits the whole picture into the panel: 4000 by 3000 in an 800 by 800 panel gives
// 0.2. An empty size gives 1, so PanelToPicture doesn't divide by zero.
double DriftelMain::BaseScale() const
{
    if (m_imageSize.isEmpty() || m_panel.isEmpty())
        return 1;
    return std::min(m_panel.width() / m_imageSize.width(), m_panel.height() / m_imageSize.height());
}

// The inverse of PictureToPanel; the two have to change together. With a scale of 0.2, no
// translation and a 4000 by 3000 picture in an 800 by 800 panel, (600, 400) is 200 right of the
// centre and maps to (3000, 1500).
QPointF DriftelMain::PanelToPicture(QPointF panel) const
{
    const double s = BaseScale() * m_zoom;
    const QPointF center(m_panel.width() / 2, m_panel.height() / 2);
    return (panel - center - m_translation) / s + QPointF(m_imageSize.width() / 2, m_imageSize.height() / 2);
}

QPointF DriftelMain::PictureToPanel(QPointF picture) const
{
    const double s = BaseScale() * m_zoom;
    const QPointF center(m_panel.width() / 2, m_panel.height() / 2);
    return (picture - QPointF(m_imageSize.width() / 2, m_imageSize.height() / 2)) * s + center + m_translation;
}

// Points beyond the limit are silently dropped, so an overlong path simply ends there.
void DriftelMain::Append(std::vector<QPointF>& points, QPointF p) const
{
    if (static_cast<int>(points.size()) < m_maxLength)
        points.push_back(p);
}

// Type 0 starts a stroke, 1 continues it and 2 ends it. In the motion phase each type adds its
// point, and only 0 clears the path first.
void DriftelMain::OnPressed(double x, double y, int type)
{
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    const QPointF p = PanelToPicture(QPointF(x, y));
    if (m_motionPhase) {
        if (type == 0)
            m_path.clear();
        Append(m_path, p);
        m_result = QImage();
        return;
    }
    if (type == 0) {
        m_outline.clear();
        m_outline << p;
        return;
    }
    if (m_outline.isEmpty() || m_outline.size() >= m_maxLength)
        return;
    // A final point on the same spot as the last one isn't added twice.
    if (type == 1 || QLineF(m_outline.last(), p).length() > 0)
        m_outline << p;
    if (type != 2)
        return;
    // Too small an outline is taken for a slip. The threshold is a ten-thousandth of the picture's
    // area but at least 16: for 4000 by 3000 it is 1200 square pixels.
    const double minimum = std::max(16.0, 1e-4 * m_imageSize.width() * m_imageSize.height());
    if (m_outline.size() >= 3 && Area(m_outline) >= minimum) {
        m_geometryFinished = true;
        m_motionPhase = true;
        m_path.clear();
    } else {
        // The rejected outline moves to m_fading, so EndDraw can fade it out while a new one is
        // already being drawn.
        m_fading = m_outline;
        m_fadeFrames = kFadeFrames;
        m_outline.clear();
    }
}

void DriftelMain::Zoom(double scale, double centerX, double centerY)
{
    if (!std::isfinite(scale) || scale <= 0 || !std::isfinite(centerX) || !std::isfinite(centerY))
        return;
    const QPointF anchor(centerX, centerY);
    // Has to be read before m_zoom changes. The correction below uses the clamped zoom, so at the
    // limit of 0.2 or 20 the view doesn't drift.
    const QPointF under = PanelToPicture(anchor);
    m_zoom = std::clamp(m_zoom * scale, 0.2, 20.0);
    // Keep the picture point that was under the anchor there.
    m_translation += anchor - PictureToPanel(under);
}

void DriftelMain::Translate(double translateX, double translateY)
{
    if (std::isfinite(translateX) && std::isfinite(translateY))
        m_translation += QPointF(translateX, translateY);
}

void DriftelMain::SetShapesCount(int count)
{
    m_count = std::clamp(count, 1, 200);
    m_result = QImage();
}

void DriftelMain::SetMotionMode(bool linear)
{
    m_linear = linear;
    m_result = QImage();
}

void DriftelMain::SetBlendMode(int mode)
{
    const auto blend = LumetraC::ToBlendMode(mode);
    // An unknown mode or CutImage is ignored, and the current mode and result stay.
    if (!blend || *blend == LumetraC::BlendModes::CutImage)
        return;
    m_blendMode = *blend;
    m_result = QImage();
}

std::vector<QPointF> DriftelMain::CopyOffsets() const
{
    std::vector<QPointF> offsets;
    if (!m_geometryFinished || m_path.size() < 2)
        return offsets;
    const QPointF start = m_path.front();
    // Counting starts at 1, so no copy lies on the original and the last one reaches the end of
    // the path. Four copies over a straight path of 100 pixels are offset by 25, 50, 75 and 100.
    for (int i = 1; i <= m_count; ++i) {
        const double f = static_cast<double>(i) / m_count;
        const QPointF at = m_linear ? start + (m_path.back() - start) * f : AlongPath(m_path, f);
        offsets.push_back(at - start);
    }
    return offsets;
}

QImage DriftelMain::ComposeTrail(const QImage& base) const
{
    QImage out = base.copy();
    const std::vector<QPointF> offsets = CopyOffsets();
    if (offsets.empty() || out.isNull() || m_imageSize.isEmpty())
        return out;
    // Outline and offsets are in picture pixels, while base may be the smaller preview. For an
    // 800-pixel preview of a 4000-pixel picture the scale is 0.2, so an offset of 100 becomes 20.
    const double scale = base.width() / m_imageSize.width();
    const QPolygonF outline = QTransform::fromScale(scale, scale).map(m_outline);
    QPainterPath shape;
    shape.addPolygon(outline);
    shape.closeSubpath();
    const QRect bounds = shape.boundingRect().toAlignedRect().intersected(base.rect());
    if (bounds.isEmpty())
        return out;
    // The area cut out of the picture.
    QImage area(bounds.size(), LumetraC::PixelMath::kTextureFormat);
    area.fill(Qt::transparent);
    {
        QPainter painter(&area);
        painter.setRenderHint(QPainter::Antialiasing);
        // Shifts base coordinates to the small image's origin. It has to come before the clip,
        // whose path is also given in base coordinates.
        painter.translate(-bounds.topLeft());
        painter.setClipPath(shape);
        // Taken from base and not from out, so no copy contains parts of earlier copies.
        painter.drawImage(0, 0, base);
    }
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        // With four copies the opacities are 0.25, 0.5, 0.75 and 1. Later copies go over earlier
        // ones, so the strongest lies on top.
        const float alpha = static_cast<float>(i + 1) / static_cast<float>(offsets.size());
        const QPoint at = bounds.topLeft() + (offsets[i] * scale).toPoint();
        const QRect placed = QRect(at, bounds.size()).intersected(out.rect());
        for (int y = placed.top(); y <= placed.bottom(); ++y) {
            // Skips source pixels that fall left of the picture: with at.x() = -30, reading starts
            // at pixel 30.
            const auto* source = reinterpret_cast<const QRgb*>(area.constScanLine(y - at.y())) + (placed.left() - at.x());
            auto* target = reinterpret_cast<QRgb*>(out.scanLine(y)) + placed.left();
            LumetraC::Blending::CompositeRow(m_blendMode, source, target, placed.width(), alpha, placed.left(), y);
        }
    }
    return out;
}

// Needed before EndDraw, which leaves the picture out when there is no preview.
void DriftelMain::BeginDraw()
{
    if (m_preview.isNull())
        m_preview = LumetraC::PanelPreview(m_picture, m_panel, m_size);
}

void DriftelMain::EndDraw()
{
    const QSize size(static_cast<int>(m_panel.width()), static_cast<int>(m_panel.height()));
    if (size.isEmpty()) {
        m_surface = QImage();
        emit Changed();
        return;
    }
    m_surface = QImage(size, LumetraC::PixelMath::kTextureFormat);
    m_surface.fill(QColor(0x1e, 0x1e, 0x1e));
    QPainter painter(&m_surface);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_preview.isNull()) {
        const QRectF target(PictureToPanel(QPointF(0, 0)), PictureToPanel(QPointF(m_imageSize.width(), m_imageSize.height())));
        painter.drawImage(target, ComposeTrail(m_preview));
    }
    auto drawOutline = [&](const QPolygonF& outline, qreal opacity, bool closed) {
        if (outline.size() < 2)
            return;
        QPolygonF onPanel;
        for (const QPointF& p : outline)
            onPanel << PictureToPanel(p);
        if (closed)
            onPanel << onPanel.first();
        painter.setOpacity(opacity);
        // White dashes over a black line stay visible on light and dark pictures alike.
        painter.setPen(QPen(Qt::black, 2));
        painter.drawPolyline(onPanel);
        painter.setPen(QPen(Qt::white, 2, Qt::DashLine));
        painter.drawPolyline(onPanel);
        painter.setOpacity(1);
    };
    drawOutline(m_outline, 1.0, m_geometryFinished);
    if (m_fadeFrames > 0) {
        // Opacity runs from 12/12 on the first draw down to 1/12 on the last.
        drawOutline(m_fading, static_cast<qreal>(m_fadeFrames) / kFadeFrames, false);
        --m_fadeFrames;
    }
    painter.end();
    emit Changed();
}

void DriftelMain::Done(bool doneclick)
{
    if (doneclick && !m_picture.isNull())
        m_result = ComposeTrail(m_picture);
}

void DriftelMain::GetBitmap(QImage& bitmap)
{
    // Composes at full size only when no kept result exists.
    if (m_result.isNull())
        Done(true);
    LumetraC::FillWritableBitmap(bitmap, m_result);
}

// The outline, the path and the settings survive; only the images are dropped.
void DriftelMain::ReleaseResources()
{
    m_picture = QImage();
    m_preview = QImage();
    m_result = QImage();
    m_surface = QImage();
}

} // namespace Driftel
