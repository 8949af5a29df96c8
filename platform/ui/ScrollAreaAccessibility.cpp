#include "platform/ui/ScrollAreaAccessibility.h"

#include "platform/ui/CoveredAccessibility.h"

#include <QAbstractScrollArea>
#include <QMetaClassInfo>

namespace Quorbel::Platform {

namespace {

// Asked for each class of an object from the most derived up, before Qt's
// own factory: item views, text edits and the other scroll areas Qt
// describes by a class of their own are answered by Qt before their search
// reaches these two names.
bool ShowsWidgetsInItsRows(const QObject& object)
{
    const QMetaObject* const type = object.metaObject();
    const int info = type->indexOfClassInfo(ScrollAreaAccessibility::ChildrenInfo);
    return info >= 0 && qstrcmp(type->classInfo(info).value(), "widgets") == 0;
}

QAccessibleInterface* ScrollAreaFactory(const QString& className, QObject* object)
{
    // Asked first with the most derived class's name, so the view's own
    // class info is read before Qt's factory answers for QListView.
    if (className != QLatin1String("QAbstractScrollArea") && className != QLatin1String("QScrollArea")
        && !(object && ShowsWidgetsInItsRows(*object)))
        return nullptr;
    auto* const area = qobject_cast<QAbstractScrollArea*>(object);
    // Described as a plain widget, it can be covered as one.
    return area ? CoveredAccessibility::Describe(area, QAccessible::Client) : nullptr;
}

} // namespace

void ScrollAreaAccessibility::Install() { QAccessible::installFactory(ScrollAreaFactory); }

} // namespace Quorbel::Platform
