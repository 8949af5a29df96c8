#include "platform/ui/ScrollAreaAccessibility.h"

#include <QAbstractScrollArea>
#include <QAccessibleWidget>

namespace Quorbel::Platform {

namespace {

// Asked for each class of an object from the most derived up, before Qt's
// own factory: item views, text edits and the other scroll areas Qt
// describes by a class of their own are answered by Qt before their search
// reaches these two names.
QAccessibleInterface* ScrollAreaFactory(const QString& className, QObject* object)
{
    if (className != QLatin1String("QAbstractScrollArea") && className != QLatin1String("QScrollArea"))
        return nullptr;
    auto* const area = qobject_cast<QAbstractScrollArea*>(object);
    return area ? new QAccessibleWidget(area, QAccessible::Client) : nullptr;
}

} // namespace

void ScrollAreaAccessibility::Install() { QAccessible::installFactory(ScrollAreaFactory); }

} // namespace Quorbel::Platform
