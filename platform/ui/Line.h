#pragma once

#include "platform/ui/Shape.h"

namespace Quorbel::Platform {

// A line between two points in widget coordinates (Stretch None).
class Line : public Shape {
    Q_OBJECT

public:
    explicit Line(QWidget* parent = nullptr);
    QPointF Start() const { return m_start; }
    QPointF End() const { return m_end; }
    void SetPoints(QPointF start, QPointF end);

protected:
    QPainterPath DefiningGeometry() const override;

private:
    QPointF m_start;
    QPointF m_end;
};

} // namespace Quorbel::Platform
