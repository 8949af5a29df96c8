#include "platform/ui/HitTest.h"

#include <QWidget>

#include <stdexcept>

namespace Quorbel::Platform {

namespace {

void Collect(QWidget* element, QPointF local, QList<QWidget*>& found)
{
    if (element->isHidden() || !IsHitTestVisible(element) || !QRectF(element->rect()).contains(local))
        return;
    // Later children are drawn above earlier ones.
    const auto children = element->children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        auto* widget = qobject_cast<QWidget*>(*child);
        if (widget && !widget->isWindow())
            Collect(widget, local - widget->pos(), found);
    }
    found.append(element);
}

} // namespace

bool IsHitTestVisible(const QWidget* element)
{
    if (!element)
        throw std::invalid_argument("no element");
    return !element->testAttribute(Qt::WA_TransparentForMouseEvents);
}

void SetIsHitTestVisible(QWidget* element, bool visible)
{
    if (!element)
        throw std::invalid_argument("no element");
    element->setAttribute(Qt::WA_TransparentForMouseEvents, !visible);
    for (auto* child : element->findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents, !visible);
}

QList<QWidget*> FindElementsInHostCoordinates(QPointF point, QWidget* root)
{
    if (!root)
        throw std::invalid_argument("no root element");
    QList<QWidget*> found;
    Collect(root, point, found);
    return found;
}

} // namespace Quorbel::Platform
