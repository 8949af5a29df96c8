#pragma once

#include <QObject>
#include <QPointer>

namespace Quorbel {

// An interface of a page or popup that someone else owns (a frame, the root
// grid): it reads null once the object behind it has gone. An object that
// is no QObject cannot say so and is never held.
template<class Interface>
class PagePointer {
public:
    PagePointer() = default;
    PagePointer(Interface* target)
        : m_object(dynamic_cast<QObject*>(target)), m_interface(m_object ? target : nullptr)
    {
    }

    Interface* get() const { return m_object ? m_interface : nullptr; }
    Interface* operator->() const { return get(); }
    operator Interface*() const { return get(); }

private:
    QPointer<QObject> m_object;
    Interface* m_interface = nullptr;
};

} // namespace Quorbel
