#include "platform/ui/ElementLifetime.h"

#include <QEvent>
#include <QWidget>

#include <stdexcept>
#include <utility>

namespace Quorbel::Platform {

ElementLifetime::ElementLifetime(QWidget* element)
    : QObject(element)
    , m_element(element)
    , m_loaded(element->isVisible())
{
    element->installEventFilter(this);
}

ElementLifetime* ElementLifetime::Of(QWidget* element)
{
    if (!element)
        throw std::invalid_argument("ElementLifetime: no element");
    if (auto* existing = element->findChild<ElementLifetime*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new ElementLifetime(element); // owned by element (Qt parent)
}

bool ElementLifetime::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_element) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ParentChange:
            Update();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void ElementLifetime::Update()
{
    const bool loaded = m_element->isVisible();
    if (loaded == m_loaded)
        return;
    m_loaded = loaded;
    if (loaded)
        emit Loaded();
    else
        emit Unloaded();
}

void PerformOnceOnLoaded(QWidget* element, std::function<void()> action)
{
    auto* lifetime = ElementLifetime::Of(element);
    if (lifetime->IsLoaded()) {
        action();
        return;
    }
    QObject::connect(lifetime, &ElementLifetime::Loaded, lifetime, std::move(action), Qt::SingleShotConnection);
}

} // namespace Quorbel::Platform
