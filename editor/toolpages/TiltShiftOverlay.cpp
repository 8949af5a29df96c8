/*
 * Draws the tilt-shift focus overlay and turns gestures on it into calls on the page. The page
 * owns the state that both jobs read: band sizes, visibility flags and RectGridTransform, which
 * maps a frame centred on the focus point to overlay pixels. A gesture start hit-tests its
 * position and stores the element in m_active; the deltas that follow go to the page method for
 * that element, and completion resets it to None. HandleCentre serves both painting and
 * hit-testing, so a handle is grabbed where it is drawn.
 */
#include "editor/toolpages/TiltShiftOverlay.h"

#include "editor/toolpages/TiltShift.h"
#include "platform/ui/InputEvents.h"
#include "shell/widgets/VectorResource.h"

#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include <cmath>

namespace Quorbel::Editor {
namespace {

// Sizes are in the units of RectGrid's frame, before RectGridTransform is applied.
constexpr double PivotRadius = 6;
constexpr double RotateRadius = 14;
constexpr double InnerIconWidth = 30;

// The bounds are half sizes and inclusive. An inner icon, 30 by 16 with a margin of 2, is hit up
// to 17 to the side and 10 above or below its centre.
bool Within(QPointF p, QPointF centre, double halfWidth, double halfHeight)
{
    return std::abs(p.x() - centre.x()) <= halfWidth && std::abs(p.y() - centre.y()) <= halfHeight;
}

} // namespace

TiltShiftOverlay::TiltShiftOverlay(TiltShift& page, QWidget* parent) : QWidget(parent), m_page(page)
{
    setObjectName(QStringLiteral("MainGrid"));
    auto* input = Platform::InputEvents::Of(this);
    connect(input, &Platform::InputEvents::ManipulationStarted, this, &TiltShiftOverlay::Started);
    connect(input, &Platform::InputEvents::ManipulationDelta, this, &TiltShiftOverlay::Delta);
    connect(input, &Platform::InputEvents::ManipulationCompleted, this, &TiltShiftOverlay::Completed);
    connect(input, &Platform::InputEvents::PointerReleased, this, &TiltShiftOverlay::Released);
}

TiltShiftOverlay::~TiltShiftOverlay() = default;

double TiltShiftOverlay::OuterIconWidth() const
{
    return m_page.Tilttop ? m_page.Tilttop->width() : 44;
}

QPointF TiltShiftOverlay::ToRectGrid(QPointF point) const
{
    // QTransform::inverted() yields the identity for a matrix that has no inverse, so the point
    // would then come back unchanged.
    return m_page.RectGridTransform().inverted().map(point);
}

QPointF TiltShiftOverlay::HandleCentre(Element element) const
{
    // The origin is the centre of the bands, with y growing downwards. With an overlay 400 wide
    // and an inner band 100 high, the rotate handle sits at (120, 0) and the small resizers at y
    // -50 and 50, with x -88 on a band or 0 on a circle.
    const double w = m_page.OverlaySize().width();
    const double n = m_page.NullBlurRect.Height;
    const double g = m_page.GradientBlurRect.Height;
    switch (element) {
    case Element::rotateEllipse: return {w * 0.3, 0};
    // Beside the outer handles on a band, on the circle where the bands are circles.
    case Element::TopSmallResizer: return {m_page.IsRadial() ? 0 : -w * 0.22, -n / 2};
    case Element::BottomSmallResizer: return {m_page.IsRadial() ? 0 : -w * 0.22, n / 2};
    case Element::TopG: return {0, -g / 2};
    case Element::BottomG: return {0, g / 2};
    default: return {};
    }
}

TiltShiftOverlay::Element TiltShiftOverlay::ElementAt(QPointF point) const
{
    if (!m_page.RectGridVisible)
        return Element::None;
    // Handles are tested before the band because they lie on or inside it; the first match wins.
    // Testing the band earlier would turn a grab of a handle into a move.
    const QPointF p = ToRectGrid(point);
    if (m_page.rotateEllipseVisible && QLineF(p, HandleCentre(Element::rotateEllipse)).length() <= RotateRadius + 4)
        return Element::rotateEllipse;
    if (m_page.SmallResizersVisible) {
        for (Element e : {Element::TopSmallResizer, Element::BottomSmallResizer})
            if (Within(p, HandleCentre(e), InnerIconWidth / 2 + 2, InnerIconHeight / 2 + 2))
                return e;
    }
    for (Element e : {Element::TopG, Element::BottomG})
        if (Within(p, HandleCentre(e), OuterIconWidth() / 2 + 2, OuterIconHeight / 2 + 2))
            return e;
    // A circle is hit by distance from the centre, a band by its unrotated rectangle. The point is
    // already in RectGrid's frame, so the rotation needs no further care here.
    const TiltBand& outer = m_page.GradientBlurRect;
    if (m_page.IsRadial()) {
        if (QLineF(p, QPointF()).length() <= outer.Height / 2)
            return Element::Band;
    } else if (std::abs(p.y()) <= outer.Height / 2 && std::abs(p.x()) <= outer.Width / 2) {
        return Element::Band;
    }
    return Element::None;
}

void TiltShiftOverlay::Started(Platform::ManipulationStartedRoutedEventArgs& e)
{
    // The element is fixed for the whole gesture. Delta does not hit-test again, so a pointer that
    // slips off a handle keeps dragging it.
    m_active = ElementAt(e.Position);
    const QPointF p = ToRectGrid(e.Position);
    switch (m_active) {
    case Element::rotateEllipse: m_page.RotateStart(p); break;
    case Element::TopSmallResizer:
    // The resize handlers get the pointer's vertical distance from the handle's centre, so
    // grabbing an icon 5 below its middle starts with 5 rather than with the full distance from
    // the pivot.
    case Element::BottomSmallResizer: m_page.MainResizeStart(p.y() - HandleCentre(m_active).y()); break;
    case Element::TopG:
    case Element::BottomG:
        m_page.GradResizeStart(m_active == Element::TopG ? QStringLiteral("TopG") : QStringLiteral("BottomG"),
                               p.y() - HandleCentre(m_active).y());
        break;
    case Element::Band: m_page.MoveStart(); break;
    case Element::None: break;
    }
    e.Handled = true;
}

void TiltShiftOverlay::Delta(Platform::ManipulationDeltaRoutedEventArgs& e)
{
    const QPointF p = ToRectGrid(e.Position);
    switch (m_active) {
    case Element::rotateEllipse: m_page.rotateEllipse_ManipulationDelta(p); break;
    case Element::TopSmallResizer:
    case Element::BottomSmallResizer:
        // HandleCentre reads the band height as it is now, including changes made by earlier
        // deltas. The value passed is therefore the distance from the handle's present place, not
        // from where the drag began.
        m_page.MainResizer_ManipulationDelta(m_active == Element::TopSmallResizer ? QStringLiteral("TopSmallResizer")
                                                                                  : QStringLiteral("BottomSmallResizer"),
                                             p.y() - HandleCentre(m_active).y());
        break;
    case Element::TopG:
    case Element::BottomG:
        m_page.GradResize(m_active == Element::TopG ? QStringLiteral("TopG") : QStringLiteral("BottomG"),
                          p.y() - HandleCentre(m_active).y());
        break;
    // The move handlers take the event itself rather than the point in RectGrid's frame.
    case Element::Band: m_page.MoveL(e); break;
    case Element::None: m_page.MainGridDelta(e); break;
    }
    e.Handled = true;
    update();
}

void TiltShiftOverlay::Completed(Platform::ManipulationCompletedRoutedEventArgs& e)
{
    // Moves of the band and gestures that began on no element both end in MoveCompleted; resizing
    // and rotating have no closing call here.
    if (m_active == Element::Band || m_active == Element::None)
        m_page.MoveCompleted();
    m_active = Element::None;
    e.Handled = true;
}

void TiltShiftOverlay::Released(Platform::PointerRoutedEventArgs&)
{
    m_page.MainPress();
    update();
}

void TiltShiftOverlay::DrawIcon(QPainter& painter, const QString& name, QRectF rect)
{
    // Renderers are kept by name, so an icon is looked up once. When the lookup throws, an empty
    // renderer is stored instead: it is not valid, nothing is drawn, and later paints do not try
    // the lookup again.
    auto& renderer = m_icons[name];
    if (!renderer) {
        try {
            renderer = std::make_shared<QSvgRenderer>(VectorResource::ResourceDictionary().Lookup(name));
        } catch (const std::exception&) {
            renderer = std::make_shared<QSvgRenderer>();
        }
    }
    if (renderer->isValid())
        renderer->render(&painter, rect);
}

void TiltShiftOverlay::paintEvent(QPaintEvent*)
{
    if (!m_page.RectGridVisible)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // From here on everything is drawn in RectGrid's frame, the same one that ElementAt tests in,
    // with (0, 0) as the pivot.
    painter.setTransform(m_page.RectGridTransform());
    const TiltBand& inner = m_page.NullBlurRect;
    const TiltBand& outer = m_page.GradientBlurRect;
    const auto band = [](const TiltBand& b) {
        QPainterPath path;
        const QRectF rect(-b.Width / 2, -b.Height / 2, b.Width, b.Height);
        // The radius is held to half the shorter side. A band of 300 by 100 with a radius of 80 is
        // drawn with 50, which gives it round ends; a square with a large radius becomes a circle.
        const double r = std::min(b.CornerRadius, std::min(b.Width, b.Height) / 2);
        path.addRoundedRect(rect, r, r);
        return path;
    };
    const QColor line(255, 255, 255, 200);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(line, 1.5, Qt::DashLine));
    painter.drawPath(band(outer));
    painter.setPen(QPen(line, 1.5));
    if (m_page.GuidesVisible) {
        // Two straight lines along the inner band's top and bottom stand in for its outline while
        // the guides are visible.
        painter.drawLine(QPointF(-inner.Width / 2, -inner.Height / 2), QPointF(inner.Width / 2, -inner.Height / 2));
        painter.drawLine(QPointF(-inner.Width / 2, inner.Height / 2), QPointF(inner.Width / 2, inner.Height / 2));
    } else {
        painter.drawPath(band(inner));
    }
    if (m_page.GElipceeVisible)
        painter.drawEllipse(QPointF(), inner.Height / 2, inner.Height / 2);
    // The brush is set after the outlines are drawn; set earlier, it would fill the bands and the
    // circle.
    painter.setBrush(line);
    painter.drawEllipse(QPointF(), PivotRadius, PivotRadius);
    if (m_page.rotateEllipseVisible) {
        painter.setBrush(QColor(0, 0, 0, 90));
        painter.drawEllipse(HandleCentre(Element::rotateEllipse), RotateRadius, RotateRadius);
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock: this
        // arc starts at 30 degrees and spans 240.
        painter.drawArc(QRectF(HandleCentre(Element::rotateEllipse) - QPointF(8, 8), QSizeF(16, 16)), 30 * 16,
                        240 * 16);
    }
    const double ow = OuterIconWidth();
    const auto at = [](QPointF centre, double w, double h) { return QRectF(centre - QPointF(w / 2, h / 2), QSizeF(w, h)); };
    DrawIcon(painter, m_page.Tilttop->ResourceName(), at(HandleCentre(Element::TopG), ow, OuterIconHeight));
    DrawIcon(painter, m_page.TiltBottom->ResourceName(), at(HandleCentre(Element::BottomG), ow, OuterIconHeight));
    if (m_page.SmallResizersVisible) {
        DrawIcon(painter, m_page.TopSmall->ResourceName(),
                 at(HandleCentre(Element::TopSmallResizer), InnerIconWidth, InnerIconHeight));
        DrawIcon(painter, m_page.BottomSmall->ResourceName(),
                 at(HandleCentre(Element::BottomSmallResizer), InnerIconWidth, InnerIconHeight));
    }
}

} // namespace Quorbel::Editor
