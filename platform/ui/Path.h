#pragma once

#include "platform/ui/Shape.h"

#include <QString>

namespace Quorbel::Platform {

// Any geometry, typically from path markup (Stretch None).
class Path : public Shape {
    Q_OBJECT

public:
    explicit Path(QWidget* parent = nullptr);
    const QPainterPath& Data() const { return m_data; }
    void SetData(const QPainterPath& data);
    // Fails with PathMarkupError for markup that is not well formed.
    void SetData(const QString& markup);

protected:
    QPainterPath DefiningGeometry() const override;

private:
    QPainterPath m_data;
};

} // namespace Quorbel::Platform
