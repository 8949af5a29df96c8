#include "platform/ui/Visibility.h"

#include <QGraphicsOpacityEffect>
#include <QWidget>

#include <algorithm>
#include <stdexcept>

namespace Quorbel::Platform {

namespace {

QWidget* Checked(QWidget* element)
{
    if (!element)
        throw std::invalid_argument("no element");
    return element;
}

} // namespace

Visibility GetVisibility(const QWidget* element)
{
    if (!element)
        throw std::invalid_argument("no element");
    return ToVisibility(!element->isHidden());
}

void SetVisibility(QWidget* element, Visibility visibility)
{
    Checked(element)->setVisible(visibility == Visibility::Visible);
}

double GetOpacity(const QWidget* element)
{
    if (!element)
        throw std::invalid_argument("no element");
    const auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(element->graphicsEffect());
    return effect ? effect->opacity() : 1.0;
}

void SetOpacity(QWidget* element, double opacity)
{
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(Checked(element)->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(element); // the element takes ownership
        element->setGraphicsEffect(effect);
    }
    effect->setOpacity(std::clamp(opacity, 0.0, 1.0));
}

} // namespace Quorbel::Platform
