/*
 * Keeps four sets of control points and paints the picture through the curves they define. Loading
 * a picture or resizing the panel drops the cached preview; BeginDraw rebuilds it when needed, and
 * EndDraw paints the surface and signals the change. For editing, InsertInSet chooses the active
 * point, MoveStarted arms the drag, and MoveDelta moves the point and redraws by itself. The other
 * edits leave drawing to the caller. The preview serves only the screen, while GetBitmap works
 * from the full picture and keeps that result for later calls.
 */
#include "platform/tool-libraries/Arcwell/CurvesMain.h"

#include "platform/drawing/PictureDecoder.h"
#include "platform/drawing/PixelMath.h"
#include "platform/drawing/WritableBitmap.h"
#include "platform/tool-libraries/Arcwell/MonotoneCurve.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace Arcwell {

namespace {

// Room left free between the grid and the panel's bottom edge, in pixels.
constexpr double kBottomMargin = 22;
// Neighbouring control points keep at least this distance along x.
constexpr double kMinGap = 0.01;

std::vector<QPointF> StraightLine()
{
    return {QPointF(0, 0), QPointF(1, 1)};
}

// Indexed by m_channel, so the order has to follow the channel numbers and the length has to match
// kChannels.
const std::array<QColor, 4> kChannelColors = {QColor(Qt::white), QColor(255, 80, 80), QColor(80, 220, 80),
                                              QColor(90, 150, 255)};

} // namespace

// The lower bounds keep later arithmetic defined. ToCurve divides by the grid height, for
// instance, so a height that is infinite, NaN or below 1 becomes 1.
CurvesMain::CurvesMain(int size, bool isOpaque, float imagewidth, float imageheight, int radius, int leftoffset,
                       int rightoffset, float gridheight)
    : m_size(std::max(1, size)), m_isOpaque(isOpaque), m_imageSize(imagewidth, imageheight),
      m_radius(std::max(1, radius)), m_leftOffset(leftoffset), m_rightOffset(rightoffset),
      m_gridHeight(std::isfinite(gridheight) ? std::max(1.f, gridheight) : 1.f)
{
    for (auto& channel : m_points)
        channel = StraightLine();
}

CurvesMain::~CurvesMain() = default;

// If decoding throws, the assignment never happens and the earlier picture, preview and result
// stay in place. The curves are kept, so a new picture is shown with the edits already made.
void CurvesMain::GetStream(QIODevice* imagestream)
{
    m_picture = LumetraC::DecodePicture(imagestream);
    m_imageSize = m_picture.size();
    m_preview = QImage();
    m_result = QImage();
}

// A non-finite size is ignored and a negative one counts as 0. m_result stays, since it depends on
// the picture and the curves but not on the panel.
void CurvesMain::SizeChanged(float width, float height)
{
    if (!std::isfinite(width) || !std::isfinite(height))
        return;
    m_panel = QSizeF(std::max(0.f, width), std::max(0.f, height));
    m_preview = QImage();
}

void CurvesMain::CreateDeviceIndependentResources()
{
    // The preview never needs more pixels than the panel shows, nor than `size`.
    m_preview = LumetraC::PanelPreview(m_picture, m_panel, m_size);
}

void CurvesMain::BeginDraw()
{
    if (m_preview.isNull())
        CreateDeviceIndependentResources();
}

void CurvesMain::EndDraw()
{
    Render();
}

// For a 400 by 300 panel with offsets of 20 on both sides and a grid height of 100, the grid
// starts at (20, 178) and is 360 wide. The width stays at least 1 even when the offsets exceed the
// panel, because ToCurve divides by it.
QRectF CurvesMain::GridRect() const
{
    const double width = std::max(1.0, m_panel.width() - m_leftOffset - m_rightOffset);
    return {static_cast<double>(m_leftOffset), m_panel.height() - kBottomMargin - m_gridHeight, width, m_gridHeight};
}

// Turns y over, since panel y grows downwards and curve y upwards. In a grid at (20, 178) sized
// 360 by 100, panel point (200, 203) becomes (0.5, 0.75). Positions outside the grid give values
// outside 0..1, so callers clamp.
QPointF CurvesMain::ToCurve(QPointF panel) const
{
    const QRectF grid = GridRect();
    return {(panel.x() - grid.left()) / grid.width(), 1.0 - (panel.y() - grid.top()) / grid.height()};
}

QPointF CurvesMain::ToPanel(QPointF curve) const
{
    const QRectF grid = GridRect();
    return {grid.left() + curve.x() * grid.width(), grid.top() + (1.0 - curve.y()) * grid.height()};
}

const std::vector<QPointF>& CurvesMain::Points(int channel) const
{
    return m_points[static_cast<std::size_t>(std::clamp(channel, 0, static_cast<int>(kChannels) - 1))];
}

std::array<std::uint8_t, 256> CurvesMain::Lookup(int channel) const
{
    return MonotoneCurve(Points(channel)).Lookup();
}

// A false answer leaves the points and the active point as they were.
bool CurvesMain::InsertInSet(float x, float y)
{
    if (!std::isfinite(x) || !std::isfinite(y) || m_panel.isEmpty())
        return false;
    const QPointF at(x, y);
    // Widened by the hit radius, so that end points on the grid's border can also be caught from
    // just outside it.
    const QRectF grid = GridRect().adjusted(-m_radius, -m_radius, m_radius, m_radius);
    if (!grid.contains(at))
        return false;
    auto& points = m_points[static_cast<std::size_t>(m_channel)];
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Distance is measured in panel pixels, because one curve unit generally has a different
        // length along x than along y. Where several points are in reach, the leftmost wins.
        if (QLineF(ToPanel(points[i]), at).length() <= m_radius) {
            m_active = i;
            return true;
        }
    }
    const QPointF c = ToCurve(at);
    const double u = std::clamp(c.x(), 0.0, 1.0);
    const double v = std::clamp(c.y(), 0.0, 1.0);
    const auto upper = std::upper_bound(points.begin(), points.end(), u,
                                        [](double value, const QPointF& p) { return value < p.x(); });
    const std::size_t index = static_cast<std::size_t>(upper - points.begin());
    // A position clamped to u = 1 has no point to its right and ends here, so nothing is inserted
    // beyond the end points.
    if (index == 0 || index >= points.size())
        return false;
    // Between points at 0 and 1, u = 0.995 is refused because only 0.005 would remain to the
    // right. This keeps x strictly rising, which MonotoneCurve needs.
    if (u - points[index - 1].x() < kMinGap || points[index].x() - u < kMinGap)
        return false;
    points.insert(points.begin() + static_cast<std::ptrdiff_t>(index), QPointF(u, v));
    m_active = index;
    return true;
}

// A drag begins only when the pointer is on the active point, so InsertInSet has to come first.
// Clearing the flag up front means that a rejected start also ends any earlier drag.
void CurvesMain::MoveStarted(float x, float y)
{
    m_dragging = false;
    if (!m_active || !std::isfinite(x) || !std::isfinite(y))
        return;
    const auto& points = m_points[static_cast<std::size_t>(m_channel)];
    m_dragging = *m_active < points.size() && QLineF(ToPanel(points[*m_active]), QPointF(x, y)).length() <= m_radius;
}

// Despite the name, x and y are a panel position and not a distance moved.
void CurvesMain::MoveDelta(float x, float y)
{
    if (!m_dragging || !m_active || !std::isfinite(x) || !std::isfinite(y))
        return;
    auto& points = m_points[static_cast<std::size_t>(m_channel)];
    const std::size_t i = *m_active;
    if (i >= points.size())
        return;
    const QPointF c = ToCurve(QPointF(x, y));
    // An end point keeps its x and moves only up and down. An inner point stays between its
    // neighbours: with those at 0.2 and 0.6, it can reach 0.21 to 0.59.
    double u = points[i].x();
    if (i > 0 && i + 1 < points.size())
        u = std::clamp(c.x(), points[i - 1].x() + kMinGap, points[i + 1].x() - kMinGap);
    points[i] = QPointF(u, std::clamp(c.y(), 0.0, 1.0));
    m_result = QImage();
    // The surface follows the drag by itself.
    BeginDraw();
    EndDraw();
}

void CurvesMain::MoveEnded(float x, float y)
{
    // The last position has to be applied while m_dragging is still set, as MoveDelta does nothing
    // without it. The point stays active afterwards.
    MoveDelta(x, y);
    m_dragging = false;
}

// End points are reset rather than erased, so every channel keeps at least two points. The active
// index is cleared because after an erase it would refer to the next point.
void CurvesMain::DeleteActivePoint()
{
    if (!m_active)
        return;
    auto& points = m_points[static_cast<std::size_t>(m_channel)];
    const std::size_t i = *m_active;
    if (i == 0)
        points.front() = QPointF(0, 0);
    else if (i + 1 == points.size())
        points.back() = QPointF(1, 1);
    else if (i < points.size())
        points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
    m_active.reset();
    m_dragging = false;
    m_result = QImage();
}

void CurvesMain::Reset()
{
    for (auto& channel : m_points)
        channel = StraightLine();
    m_active.reset();
    m_dragging = false;
    m_result = QImage();
}

// The active index counts within one channel's list and means nothing in another, so it is dropped
// together with the drag.
void CurvesMain::SetActiveTag(int index)
{
    m_channel = std::clamp(index, 0, static_cast<int>(kChannels) - 1);
    m_active.reset();
    m_dragging = false;
}

// Joins both curves into one table per colour: if red maps 100 to 120 and the master maps 120 to
// 140, red 100 becomes 140. The rows are read as 32-bit premultiplied pixels, so the picture has
// to have such a format.
QImage CurvesMain::Apply(const QImage& picture) const
{
    std::array<std::array<std::uint8_t, 256>, 3> lookup{};
    const auto master = Lookup(0);
    for (int c = 0; c < 3; ++c) {
        const auto channel = Lookup(c + 1);
        for (std::size_t i = 0; i < 256; ++i)
            lookup[static_cast<std::size_t>(c)][i] = master[channel[i]];
    }
    QImage out = picture.copy();
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const int a = qAlpha(row[x]);
            // Fully transparent pixels stay as they are; the division by alpha below would fail on
            // them.
            if (a == 0)
                continue;
            // The curve works on straight colour, so alpha is divided out first and multiplied in
            // again afterwards. With alpha 128, a stored 64 becomes 128 for the lookup, and an
            // unchanged 128 goes back to 64. The cap at 255 keeps the table index in range when a
            // component exceeds its alpha.
            auto map = [&](int channel, int premultiplied) {
                const int straight = std::min(255, (premultiplied * 255 + a / 2) / a);
                return (lookup[static_cast<std::size_t>(channel)][static_cast<std::size_t>(straight)] * a + 127) / 255;
            };
            row[x] = qRgba(map(0, qRed(row[x])), map(1, qGreen(row[x])), map(2, qBlue(row[x])), a);
        }
    }
    return out;
}

void CurvesMain::Render()
{
    const QSize size(static_cast<int>(m_panel.width()), static_cast<int>(m_panel.height()));
    if (size.isEmpty()) {
        m_surface = QImage();
        // Signalled for an empty panel too, so that listeners learn the surface is gone.
        emit Changed();
        return;
    }
    m_surface = QImage(size, LumetraC::PixelMath::kTextureFormat);
    m_surface.fill(m_isOpaque ? QColor(0x1e, 0x1e, 0x1e) : QColor(Qt::transparent));
    QPainter painter(&m_surface);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_preview.isNull()) {
        const QSizeF fitted = QSizeF(m_preview.size()).scaled(m_panel, Qt::KeepAspectRatio);
        const QRectF target(QPointF((m_panel.width() - fitted.width()) / 2, (m_panel.height() - fitted.height()) / 2),
                            fitted);
        painter.drawImage(target, Apply(m_preview));
    }

    const QRectF grid = GridRect();
    painter.fillRect(grid, QColor(0, 0, 0, 110));
    painter.setPen(QPen(QColor(255, 255, 255, 90), 1));
    for (int i = 1; i < 4; ++i) {
        painter.drawLine(QPointF(grid.left() + grid.width() * i / 4, grid.top()),
                         QPointF(grid.left() + grid.width() * i / 4, grid.bottom()));
        painter.drawLine(QPointF(grid.left(), grid.top() + grid.height() * i / 4),
                         QPointF(grid.right(), grid.top() + grid.height() * i / 4));
    }
    painter.drawRect(grid);

    const QColor color = kChannelColors[static_cast<std::size_t>(m_channel)];
    const MonotoneCurve curve(Points(m_channel));
    QPainterPath path;
    // About one segment per pixel of grid width, which makes the path look smooth.
    const int steps = std::max(2, static_cast<int>(grid.width()));
    for (int i = 0; i <= steps; ++i) {
        const double u = static_cast<double>(i) / steps;
        const QPointF p = ToPanel(QPointF(u, curve.ValueAt(u)));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    painter.setPen(QPen(color, 2));
    painter.drawPath(path);
    const auto& points = Points(m_channel);
    for (std::size_t i = 0; i < points.size(); ++i) {
        painter.setBrush(m_active && *m_active == i ? QBrush(color) : QBrush(Qt::NoBrush));
        painter.drawEllipse(ToPanel(points[i]), m_radius / 2.0, m_radius / 2.0);
    }
    // The painter has to let go of the surface before listeners of Changed read it.
    painter.end();
    emit Changed();
}

// A false state or a missing picture leaves the earlier result untouched.
void CurvesMain::Done(bool state)
{
    if (!state || m_picture.isNull())
        return;
    m_result = Apply(m_picture);
}

void CurvesMain::GetBitmap(QImage& bitmap)
{
    if (m_result.isNull())
        Done(true);
    LumetraC::FillWritableBitmap(bitmap, m_result);
}

// Drops only the images. Curves, panel size and selected channel remain, so work can go on after
// another GetStream.
void CurvesMain::ReleaseResources()
{
    m_picture = QImage();
    m_preview = QImage();
    m_result = QImage();
    m_surface = QImage();
}

} // namespace Arcwell
