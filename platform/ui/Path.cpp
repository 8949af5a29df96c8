/*
 * Stores a path, given directly or parsed from markup, as the shape's geometry; markup that fails
 * to parse throws before the stored path changes.
 */
#include "platform/ui/Path.h"

#include "platform/ui/PathMarkup.h"

namespace Quorbel::Platform {

Path::Path(QWidget* parent)
    : Shape(Platform::Stretch::None, parent)
{
}

void Path::SetData(const QPainterPath& data)
{
    m_data = data;
    GeometryChanged();
}

void Path::SetData(const QString& markup) { SetData(PathMarkup::Parse(markup)); }

QPainterPath Path::DefiningGeometry() const { return m_data; }

} // namespace Quorbel::Platform
