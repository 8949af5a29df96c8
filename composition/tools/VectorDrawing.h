#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPair>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;

namespace Quorbel::Resources::Tools {

// A gradient in the drawing's own coordinates: linear from `from` to `to`, or
// radial around `from` with `radius`.
struct VectorGradient {
    QString id;
    bool radial = false;
    QPointF from;
    QPointF to;
    double radius = 0;
    QList<QPair<double, QColor>> stops;
};

// One path: filled with a colour or a gradient (or not at all), optionally
// outlined with round caps and joins.
struct VectorShape {
    QString d;
    bool filled = true;
    QColor fill;
    QString gradient;
    QColor stroke;
    double strokeWidth = 0;
    double opacity = 1;
};

// A picture made of paths only, in the part of SVG that the program's own
// readers take (path elements, solid colours, linear and radial gradients by
// id, opacity, stroke width, caps and joins). The same shapes are written as
// SVG text and painted for the thumbnails, so the two cannot drift apart.
class VectorDrawing {
public:
    explicit VectorDrawing(double size = 256) : size(size) {}

    VectorDrawing& Fill(const QString& d, const QColor& color, double opacity = 1);
    VectorDrawing& FillGradient(const QString& d, const QString& gradient, const QColor& stroke = {},
                                double strokeWidth = 0);
    VectorDrawing& FillStroke(const QString& d, const QColor& fill, const QColor& stroke, double width);
    VectorDrawing& Stroke(const QString& d, const QColor& color, double width, double opacity = 1);
    VectorDrawing& Linear(const QString& id, QPointF from, QPointF to, const QList<QPair<double, QColor>>& stops);
    VectorDrawing& Radial(const QString& id, QPointF center, double radius,
                          const QList<QPair<double, QColor>>& stops);

    QByteArray Svg() const;
    // Draws the drawing scaled into target (a square).
    void Paint(QPainter& painter, const QRectF& target) const;
    // A transparent square picture of `pixels` on each side.
    QImage Render(int pixels) const;

    double size;
    QList<VectorGradient> gradients;
    QList<VectorShape> shapes;
};

// Path data in SVG syntax, numbers with at most two decimals and "." as the
// decimal point.
namespace PathData {
QString Num(double value);
QString Point(QPointF point);
// Clockwise on screen; counterClockwise for the hole of a ring.
QString Circle(QPointF center, double radius, bool counterClockwise = false);
QString Ellipse(QPointF center, double rx, double ry);
QString Polygon(const QList<QPointF>& points);
QString Polyline(const QList<QPointF>& points);
// points tips, the first pointing at rotation degrees (-90: up).
QString Star(QPointF center, double outer, double inner, int points, double rotation = -90);
QString RoundRect(const QRectF& rect, double radius);
// A heart whose width is about size, centred on center.
QString Heart(QPointF center, double size);
QString Curve(QPointF from, QPointF control, QPointF to);
} // namespace PathData

} // namespace Quorbel::Resources::Tools
