/*
 * Writes the basic SVG shapes as path data strings. PathData picks the shape by its element name,
 * reads its attributes through Length and Radii, and has Rect, Ellipse or Points put the string
 * together. A shape with nothing to draw gives no string, while a length that does not read
 * throws.
 */
#include "resources/SvgShapeGeometry.h"

#include "resources/SvgElement.h"
#include "resources/XAtrExt.h"

#include <QStringList>

#include <algorithm>
#include <utility>

namespace Quorbel::Svg {
namespace {

// An absent length is 0, as SVG has it for the shapes' geometry.
double Length(const SvgElement& shape, const char* name)
{
    QString text = shape.Attribute(QString::fromLatin1(name)).trimmed();
    if (text.isEmpty())
        return 0;
    if (text.endsWith(u"px"))
        text.chop(2);
    return XAtrExt::FloatValue(text, name);
}

// A corner radius: none for "auto" or an absent one; a negative one is an
// error in SVG and is ignored like an absent one.
std::optional<double> Radius(const SvgElement& shape, const char* name)
{
    const QString text = shape.Attribute(QString::fromLatin1(name)).trimmed();
    if (text.isEmpty() || text == u"auto")
        return std::nullopt;
    // Length reads the attribute again, this time dropping a "px" suffix, so "auto" has to be
    // ruled out before this call.
    const double value = Length(shape, name);
    if (value < 0)
        return std::nullopt;
    return value;
}

// rx and ry, either standing for the other when it is not given.
std::pair<double, double> Radii(const SvgElement& shape)
{
    std::optional<double> rx = Radius(shape, "rx");
    std::optional<double> ry = Radius(shape, "ry");
    // With only ry="5" both radii become 5; with neither given both stay empty and end as 0, which
    // means square corners for a rect and nothing drawn for an ellipse.
    if (!rx)
        rx = ry;
    if (!ry)
        ry = rx;
    return {rx.value_or(0), ry.value_or(0)};
}

// Nine significant digits are enough to tell apart any two single-precision floats, the type in
// which SvgPathGeometry takes its numbers.
QString N(double value) { return QString::number(value, 'g', 9); }

// A small arc without rotation, with the sweep flag set: clockwise on a y-down canvas. The leading
// space lets it be appended straight to other commands.
QString Arc(double rx, double ry, double x, double y)
{
    return QStringLiteral(" A%1 %2 0 0 1 %3 %4").arg(N(rx), N(ry), N(x), N(y));
}

std::optional<QString> Rect(const SvgElement& shape)
{
    const double x = Length(shape, "x");
    const double y = Length(shape, "y");
    const double w = Length(shape, "width");
    const double h = Length(shape, "height");
    if (w <= 0 || h <= 0)
        return std::nullopt;
    const auto [rx, ry] = Radii(shape);
    // Each radius is limited on its own to half its side: a 10 x 20 rectangle with both radii 8
    // gets corners of 5 by 8.
    const double cornerX = std::min(rx, w / 2);
    const double cornerY = std::min(ry, h / 2);
    if (cornerX <= 0 || cornerY <= 0)
        return QStringLiteral("M%1 %2 H%3 V%4 H%1 Z").arg(N(x), N(y), N(x + w), N(y + h));
    // Runs clockwise from the right end of the top-left corner. A 10 x 6 rectangle at (0, 0) with
    // radius 2 starts at M2 0, goes on to H8, and its first arc ends at (10, 2).
    return QStringLiteral("M%1 %2 H%3").arg(N(x + cornerX), N(y), N(x + w - cornerX)) +
           Arc(cornerX, cornerY, x + w, y + cornerY) + QStringLiteral(" V%1").arg(N(y + h - cornerY)) +
           Arc(cornerX, cornerY, x + w - cornerX, y + h) + QStringLiteral(" H%1").arg(N(x + cornerX)) +
           Arc(cornerX, cornerY, x, y + h - cornerY) + QStringLiteral(" V%1").arg(N(y + cornerY)) +
           Arc(cornerX, cornerY, x + cornerX, y) + QStringLiteral(" Z");
}

std::optional<QString> Ellipse(double cx, double cy, double rx, double ry)
{
    if (rx <= 0 || ry <= 0)
        return std::nullopt;
    // Four quarter arcs, starting at the rightmost point, because a single arc back to its own
    // start would draw nothing.
    return QStringLiteral("M%1 %2").arg(N(cx + rx), N(cy)) + Arc(rx, ry, cx, cy + ry) + Arc(rx, ry, cx - rx, cy) +
           Arc(rx, ry, cx, cy - ry) + Arc(rx, ry, cx + rx, cy) + QStringLiteral(" Z");
}

std::optional<QString> Points(const SvgElement& shape, bool closed)
{
    const QString points = shape.Attribute(QStringLiteral("points")).trimmed();
    if (points.isEmpty())
        return std::nullopt;
    // The points are the coordinate pairs of a move followed by lines.
    return u'M' + points + (closed ? QStringLiteral(" Z") : QString());
}

} // namespace

// The names must match the branches of PathData, which gives none for a name it does not handle.
bool SvgShapeGeometry::IsShape(const QString& localName)
{
    static const QStringList shapes{QStringLiteral("rect"),     QStringLiteral("circle"),   QStringLiteral("ellipse"),
                                    QStringLiteral("line"),     QStringLiteral("polyline"), QStringLiteral("polygon")};
    return shapes.contains(localName);
}

std::optional<QString> SvgShapeGeometry::PathData(const SvgElement& shape)
{
    const QString& name = shape.localName;
    if (name == u"rect")
        return Rect(shape);
    if (name == u"circle") {
        const double r = Length(shape, "r");
        return Ellipse(Length(shape, "cx"), Length(shape, "cy"), r, r);
    }
    if (name == u"ellipse") {
        const auto [rx, ry] = Radii(shape);
        return Ellipse(Length(shape, "cx"), Length(shape, "cy"), rx, ry);
    }
    // Unlike the shapes above, a line is not tested for size: one of zero length still gives path
    // data.
    if (name == u"line") {
        return QStringLiteral("M%1 %2 L%3 %4")
            .arg(N(Length(shape, "x1")), N(Length(shape, "y1")), N(Length(shape, "x2")), N(Length(shape, "y2")));
    }
    if (name == u"polyline")
        return Points(shape, false);
    if (name == u"polygon")
        return Points(shape, true);
    return std::nullopt;
}

} // namespace Quorbel::Svg
