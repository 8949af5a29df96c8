#pragma once

#include "platform/ui/Shape.h"

namespace Quorbel::Platform {

// The ellipse inscribed in the widget (Stretch Fill).
class Ellipse : public Shape {
    Q_OBJECT

public:
    explicit Ellipse(QWidget* parent = nullptr);

protected:
    QPainterPath DefiningGeometry() const override;
};

} // namespace Quorbel::Platform
