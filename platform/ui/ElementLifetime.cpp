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
    if (m_element->isVisible()) {
        // Shown again before a pending Unloaded was raised: the listeners
        // never saw it leave.
        if (!m_loaded) {
            m_loaded = true;
            emit Loaded();
        }
        return;
    }
    if (!m_loaded || m_unloadPending)
        return;
    // Raised from the event loop: an element that is being destroyed hides
    // itself from its base destructor, when handlers must no longer run; the
    // queued call dies with this object, which the element deletes.
    m_unloadPending = true;
    QMetaObject::invokeMethod(this, [this] {
        m_unloadPending = false;
        if (m_loaded && !m_element->isVisible()) {
            m_loaded = false;
            emit Unloaded();
        }
    }, Qt::QueuedConnection);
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
