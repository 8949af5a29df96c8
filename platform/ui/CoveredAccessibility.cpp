#include "platform/ui/CoveredAccessibility.h"

#include <QAccessibleWidget>
#include <QList>
#include <QWidget>

#include <algorithm>

namespace Quorbel::Platform {

namespace {

// The coverers of one widget, attached to it as a child object, so it lives
// exactly as long as the widget.
class CoverRecord final : public QObject {
public:
    explicit CoverRecord(QWidget* widget) : QObject(widget) {}

    // Found by its type (it carries no meta-object of its own to find it by).
    static CoverRecord* Of(const QWidget& widget)
    {
        for (QObject* const child : widget.children())
            if (auto* const record = dynamic_cast<CoverRecord*>(child))
                return record;
        return nullptr;
    }

    struct Coverer {
        const QObject* by;
        bool inSight;
    };
    QList<Coverer> coverers;

    qsizetype IndexOf(const QObject* by) const
    {
        for (qsizetype index = 0; index < coverers.size(); ++index)
            if (coverers[index].by == by)
                return index;
        return -1;
    }
    bool OutOfSight() const
    {
        return std::any_of(coverers.cbegin(), coverers.cend(), [](const Coverer& c) { return !c.inSight; });
    }
};

// A change of cover reads, to a screen reader, as the widget hiding or
// showing; a widget that is not on screen anyway tells nothing.
void Tell(QWidget& widget, bool covered)
{
    if (!widget.isVisible())
        return;
    QAccessibleEvent event(&widget, covered ? QAccessible::ObjectHide : QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
}

class CoverableWidget final : public QAccessibleWidget {
public:
    CoverableWidget(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (const CoverRecord* const record = CoverRecord::Of(*widget()); record && record->OutOfSight())
            state.invisible = true;
        return state;
    }
};

// Asked for each class of an object from the most derived up, before Qt's
// own factory: a widget of a class Qt describes by one of its own (a button,
// a label, a list) is answered by Qt before the search reaches these names.
QAccessibleInterface* PlainWidgetFactory(const QString& className, QObject* object)
{
    auto* const widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String("QWidget"))
        return new CoverableWidget(widget, QAccessible::Client);
    if (className == QLatin1String("QFrame"))
        return new CoverableWidget(widget, QAccessible::Border);
    return nullptr;
}

} // namespace

void CoveredAccessibility::Install() { QAccessible::installFactory(PlainWidgetFactory); }

void CoveredAccessibility::Cover(QWidget& widget, const QObject& by, bool inSight)
{
    CoverRecord* record = CoverRecord::Of(widget);
    if (!record)
        record = new CoverRecord(&widget);
    const bool wasOutOfSight = record->OutOfSight();
    if (const qsizetype index = record->IndexOf(&by); index >= 0) {
        record->coverers[index].inSight = inSight;
    } else {
        record->coverers.append({&by, inSight});
        QObject::connect(&by, &QObject::destroyed, record, [&widget, coverer = &by] { Uncover(widget, *coverer); });
    }
    if (record->OutOfSight() != wasOutOfSight)
        Tell(widget, !wasOutOfSight);
}

void CoveredAccessibility::Uncover(QWidget& widget, const QObject& by)
{
    CoverRecord* const record = CoverRecord::Of(widget);
    const qsizetype index = record ? record->IndexOf(&by) : -1;
    if (index < 0)
        return;
    const bool wasOutOfSight = record->OutOfSight();
    record->coverers.removeAt(index);
    QObject::disconnect(&by, &QObject::destroyed, record, nullptr);
    if (wasOutOfSight && !record->OutOfSight())
        Tell(widget, false);
}

bool CoveredAccessibility::IsCovered(const QWidget& widget)
{
    const CoverRecord* const record = CoverRecord::Of(widget);
    return record && !record->coverers.isEmpty();
}

bool CoveredAccessibility::IsWithinCovered(const QWidget& widget)
{
    for (const QWidget* within = &widget; within; within = within->parentWidget())
        if (IsCovered(*within))
            return true;
    return false;
}

QAccessibleInterface* CoveredAccessibility::Describe(QWidget* widget, QAccessible::Role role)
{
    return new CoverableWidget(widget, role);
}

} // namespace Quorbel::Platform
