/*
 * Builds a picture as a list of paths and gradients and outputs it in two ways, as SVG text and
 * through QPainter. The chained calls only append to the lists; Svg and Paint later walk the same
 * shapes in order, so a later shape covers an earlier one. Shapes refer to gradients by id,
 * resolved at output time, so a gradient may be added before or after the shape that uses it. The
 * PathData functions produce the path strings, and their numbers pass through Num.
 */
#include "composition/tools/VectorDrawing.h"

#include "resources/SvgPathGeometry.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace Quorbel::Resources::Tools {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Gives "#rrggbb" without alpha, for example "#ff8000" for (255, 128, 0); Svg therefore writes a
// gradient stop's alpha as a separate attribute.
QString Hex(const QColor& color) { return color.name(QColor::HexRgb); }

// The points stay in drawing units. Paint sets this brush on an already scaled painter, so the
// gradient scales along with the path.
QBrush GradientBrush(const VectorGradient& gradient)
{
    QGradientStops stops;
    for (const auto& [offset, color] : gradient.stops)
        stops.append({offset, color});
    if (gradient.radial) {
        QRadialGradient radial(gradient.from, gradient.radius);
        radial.setStops(stops);
        return QBrush(radial);
    }
    QLinearGradient linear(gradient.from, gradient.to);
    linear.setStops(stops);
    return QBrush(linear);
}

} // namespace

VectorDrawing& VectorDrawing::Fill(const QString& d, const QColor& color, double opacity)
{
    // The braces fill VectorShape by position, here and in the calls below, so reordering its
    // fields would silently shift values.
    shapes.append({d, true, color, {}, {}, 0, opacity});
    return *this;
}

VectorDrawing& VectorDrawing::FillGradient(const QString& d, const QString& gradient, const QColor& stroke,
                                           double strokeWidth)
{
    shapes.append({d, true, {}, gradient, stroke, strokeWidth, 1});
    return *this;
}

VectorDrawing& VectorDrawing::FillStroke(const QString& d, const QColor& fill, const QColor& stroke, double width)
{
    shapes.append({d, true, fill, {}, stroke, width, 1});
    return *this;
}

VectorDrawing& VectorDrawing::Stroke(const QString& d, const QColor& color, double width, double opacity)
{
    // With filled false, both outputs leave the interior empty, even for a closed path.
    shapes.append({d, false, {}, {}, color, width, opacity});
    return *this;
}

VectorDrawing& VectorDrawing::Linear(const QString& id, QPointF from, QPointF to,
                                     const QList<QPair<double, QColor>>& stops)
{
    gradients.append({id, false, from, to, 0, stops});
    return *this;
}

VectorDrawing& VectorDrawing::Radial(const QString& id, QPointF center, double radius,
                                     const QList<QPair<double, QColor>>& stops)
{
    // For a radial gradient, from holds the centre and to stays unused.
    gradients.append({id, true, center, {}, radius, stops});
    return *this;
}

QByteArray VectorDrawing::Svg() const
{
    using namespace PathData;
    QString text;
    text += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    text += QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" viewBox=\"0 0 %1 %1\">\n")
                .arg(Num(size));
    if (!gradients.isEmpty()) {
        text += QStringLiteral("  <defs>\n");
        for (const VectorGradient& gradient : gradients) {
            if (gradient.radial) {
                // userSpaceOnUse makes the coordinates absolute in the drawing; SVG's default
                // would read them as fractions of each shape's bounding box.
                text += QStringLiteral("    <radialGradient id=\"%1\" gradientUnits=\"userSpaceOnUse\" cx=\"%2\" "
                                       "cy=\"%3\" r=\"%4\">\n")
                            .arg(gradient.id, Num(gradient.from.x()), Num(gradient.from.y()), Num(gradient.radius));
            } else {
                text += QStringLiteral("    <linearGradient id=\"%1\" gradientUnits=\"userSpaceOnUse\" x1=\"%2\" "
                                       "y1=\"%3\" x2=\"%4\" y2=\"%5\">\n")
                            .arg(gradient.id, Num(gradient.from.x()), Num(gradient.from.y()), Num(gradient.to.x()),
                                 Num(gradient.to.y()));
            }
            for (const auto& [offset, color] : gradient.stops) {
                text += QStringLiteral("      <stop offset=\"%1\" stop-color=\"%2\"").arg(Num(offset), Hex(color));
                // An opaque stop needs no attribute. Alpha 128 gives 128/255 = 0.502, written as
                // 0.5.
                if (color.alpha() != 255)
                    text += QStringLiteral(" stop-opacity=\"%1\"").arg(Num(color.alphaF()));
                text += QStringLiteral("/>\n");
            }
            text += gradient.radial ? QStringLiteral("    </radialGradient>\n") : QStringLiteral("    </linearGradient>\n");
        }
        text += QStringLiteral("  </defs>\n");
    }
    for (const VectorShape& shape : shapes) {
        QString fill = QStringLiteral("none");
        if (shape.filled)
            fill = shape.gradient.isEmpty() ? Hex(shape.fill) : QStringLiteral("url(#%1)").arg(shape.gradient);
        text += QStringLiteral("  <path fill=\"%1\"").arg(fill);
        if (shape.strokeWidth > 0) {
            text += QStringLiteral(" stroke=\"%1\" stroke-width=\"%2\" stroke-linecap=\"round\" "
                                   "stroke-linejoin=\"round\"")
                        .arg(Hex(shape.stroke), Num(shape.strokeWidth));
        }
        if (shape.opacity < 1)
            text += QStringLiteral(" opacity=\"%1\"").arg(Num(shape.opacity));
        text += QStringLiteral(" d=\"%1\"/>\n").arg(shape.d);
    }
    text += QStringLiteral("</svg>\n");
    return text.toUtf8();
}

void VectorDrawing::Paint(QPainter& painter, const QRectF& target) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(target.topLeft());
    // Stroke widths scale too: a drawing of size 256 in a target 64 wide has factor 0.25, so a
    // stroke of 8 becomes 2 wide.
    painter.scale(target.width() / size, target.height() / size);
    for (const VectorShape& shape : shapes) {
        QPainterPath path = Svg::SvgPathGeometry::ToPainterPath(shape.d);
        // Svg writes no fill-rule, which in SVG means nonzero, while QPainterPath defaults to
        // odd-even. Without this line, overlapping subpaths would show holes that the SVG does not
        // have.
        path.setFillRule(Qt::WindingFill);
        // Opacity, brush and pen are set anew for each shape, so nothing carries over from the
        // previous one.
        painter.setOpacity(shape.opacity);
        QBrush brush = Qt::NoBrush;
        if (shape.filled && shape.gradient.isEmpty()) {
            brush = QBrush(shape.fill);
        } else if (shape.filled) {
            // There is no break, so with duplicate ids the last gradient wins; keep ids unique. An
            // unknown id leaves the shape unfilled.
            for (const VectorGradient& gradient : gradients) {
                if (gradient.id == shape.gradient)
                    brush = GradientBrush(gradient);
            }
        }
        painter.setBrush(brush);
        // A QPen of width 0 would still draw a one-pixel line, so shapes without a stroke need
        // NoPen.
        if (shape.strokeWidth > 0)
            painter.setPen(QPen(shape.stroke, shape.strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        else
            painter.setPen(Qt::NoPen);
        painter.drawPath(path);
    }
    painter.restore();
}

QImage VectorDrawing::Render(int pixels) const
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, so it must be cleared before painting.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    Paint(painter, QRectF(0, 0, pixels, pixels));
    // Painting ends before the image is handed out, so it is no longer tied to an active painter.
    painter.end();
    return image;
}

namespace PathData {

QString Num(double value)
{
    // Rounds to hundredths, then drops trailing zeros: 12.5 goes from "12.50" to "12.5", and 100
    // from "100.00" to "100". The fixed two decimals guarantee a point, so stripping stops there
    // and cannot eat zeros of the integer part. A value such as -0.001 ends as "-0" and is
    // returned as "0".
    QString text = QString::number(std::round(value * 100) / 100, 'f', 2);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text == u"-0" ? QStringLiteral("0") : text;
}

QString Point(QPointF point) { return Num(point.x()) + u',' + Num(point.y()); }

namespace {

// Two half arcs; sweep 1 runs clockwise on screen.
QString EllipseArcs(QPointF center, double rx, double ry, int sweep)
{
    // Two arcs are needed because SVG draws nothing for an arc that ends where it starts.
    const QString arc = QStringLiteral(" A%1 %2 0 1 %3 ").arg(Num(rx), Num(ry)).arg(sweep);
    const QPointF left(center.x() - rx, center.y());
    const QPointF right(center.x() + rx, center.y());
    return u'M' + Point(left) + arc + Point(right) + arc + Point(left) + QStringLiteral(" Z");
}

} // namespace

// Under the nonzero rule, an inner circle running the opposite way to the outer one cancels its
// winding (1 - 1 = 0) and so cuts a hole.
QString Circle(QPointF center, double radius, bool counterClockwise)
{
    return EllipseArcs(center, radius, radius, counterClockwise ? 0 : 1);
}

QString Ellipse(QPointF center, double rx, double ry) { return EllipseArcs(center, rx, ry, 1); }

// Leaves the path open: (0,0) and (10,5) give "M0,0 L10,5". An empty list gives an empty string.
QString Polyline(const QList<QPointF>& points)
{
    QString d;
    for (qsizetype i = 0; i < points.size(); ++i)
        d += (i == 0 ? QStringLiteral("M") : QStringLiteral(" L")) + Point(points[i]);
    return d;
}

QString Polygon(const QList<QPointF>& points) { return Polyline(points) + QStringLiteral(" Z"); }

QString Star(QPointF center, double outer, double inner, int points, double rotation)
{
    QList<QPointF> corners;
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate at half the tip spacing. With 5 points and rotation -90 the
        // step is 36 degrees: a tip at -90, a notch at -54, the next tip at -18. As y grows
        // downwards, -90 points up.
        const double angle = (rotation + i * 180.0 / points) * kPi / 180;
        const double radius = i % 2 == 0 ? outer : inner;
        corners.append(center + QPointF(std::cos(angle) * radius, std::sin(angle) * radius));
    }
    return Polygon(corners);
}

// Corners are quadratic curves with the sharp corner as control point, not circular arcs. For a
// 100 by 50 rectangle at the origin and radius 10, the path starts at 10,0, runs to 90,0 and bends
// through 100,0 to 100,10. The radius should not exceed half the shorter side, or the straight
// edges run backwards.
QString RoundRect(const QRectF& rect, double radius)
{
    const double l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    // The first arg call fills the nine lowest placeholders, the second the remaining four.
    return QStringLiteral("M%1 L%2 Q%3 %4 L%5 Q%6 %7 L%8 Q%9 %10 L%11 Q%12 %13 Z")
        .arg(Point({l + radius, t}), Point({r - radius, t}), Point({r, t}), Point({r, t + radius}),
             Point({r, b - radius}), Point({r, b}), Point({r - radius, b}), Point({l + radius, b}), Point({l, b}))
        .arg(Point({l, b - radius}), Point({l, t + radius}), Point({l, t}), Point({l + radius, t}));
}

QString Heart(QPointF center, double size)
{
    // Coordinates are in half sizes around the centre. With size 200 at (128,128), the notch lies
    // at (128,83) and the lower tip at (128,218). The last curve reuses %1 to end exactly on the
    // start point.
    const double s = size / 2;
    const auto p = [&](double x, double y) { return Point(center + QPointF(x * s, y * s)); };
    return QStringLiteral("M%1 C%2 %3 %4 C%5 %6 %7 C%8 %9 %10 C%11 %12 %1 Z")
        .arg(p(0, -0.45), p(-0.15, -0.95), p(-1.0, -0.85), p(-0.95, -0.3), p(-0.9, 0.15), p(-0.4, 0.5),
             p(0, 0.9), p(0.4, 0.5), p(0.9, 0.15))
        .arg(p(0.95, -0.3), p(1.0, -0.85), p(0.15, -0.95));
}

// One open quadratic curve; it bends towards control without generally passing through it.
QString Curve(QPointF from, QPointF control, QPointF to)
{
    return QStringLiteral("M%1 Q%2 %3").arg(Point(from), Point(control), Point(to));
}

} // namespace PathData

} // namespace Quorbel::Resources::Tools
