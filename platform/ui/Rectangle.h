#pragma once

#include "platform/ui/Shape.h"

namespace Quorbel::Platform {

// Fills the widget (Stretch Fill), with optional corner radii.
class Rectangle : public Shape {
    Q_OBJECT

public:
    explicit Rectangle(QWidget* parent = nullptr);
    double RadiusX() const { return m_radiusX; }
    double RadiusY() const { return m_radiusY; }
    void SetRadius(double radiusX, double radiusY);

protected:
    QPainterPath DefiningGeometry() const override;

private:
    double m_radiusX = 0;
    double m_radiusY = 0;
};

} // namespace Quorbel::Platform
