#pragma once

#include "platform/ui/Stretch.h"

#include <QBrush>
#include <QPainterPath>
#include <QWidget>

namespace Quorbel::Platform {

// The base of the shape widgets: a geometry filled with Fill and outlined
// with Stroke of StrokeThickness. Under a stretch other than None the
// geometry's bounds are stretched into the widget, inset by half the stroke so
// the outline stays inside.
class Shape : public QWidget {
    Q_OBJECT

public:
    const QBrush& Fill() const { return m_fill; }
    void SetFill(const QBrush& fill);
    const QBrush& Stroke() const { return m_stroke; }
    void SetStroke(const QBrush& stroke);
    double StrokeThickness() const { return m_strokeThickness; }
    void SetStrokeThickness(double thickness);
    Platform::Stretch Stretch() const { return m_stretch; }
    void SetStretch(Platform::Stretch stretch);

    // The geometry as drawn, in widget coordinates.
    QPainterPath RenderedGeometry() const;

protected:
    Shape(Platform::Stretch stretch, QWidget* parent);

    // The shape's own geometry; for stretching shapes any path whose bounds
    // stand for the shape's proportions.
    virtual QPainterPath DefiningGeometry() const = 0;
    void GeometryChanged();

    void paintEvent(QPaintEvent* event) override;

private:
    QBrush m_fill;
    QBrush m_stroke;
    double m_strokeThickness = 1;
    Platform::Stretch m_stretch;
};

} // namespace Quorbel::Platform
