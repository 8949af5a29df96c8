#pragma once

#include <memory>
#include <utility>

namespace Quorbel::Collection {

// A handle on one object that holds it strongly (keeps it alive) or weakly
// (lets it go once nobody else holds it); the strength can be switched at any
// time. A handle whose object is gone is dead for good: making it strong does
// not bring the object back.
template<typename T>
class Reference {
public:
    // Strong, without an object: dead from the start.
    Reference() = default;
    explicit Reference(bool strong) : m_strong(strong) {}
    // A strong handle on obj.
    explicit Reference(std::shared_ptr<T> obj) { SetObject(std::move(obj)); }
    Reference(std::shared_ptr<T> obj, bool strong) : m_strong(strong) { SetObject(std::move(obj)); }

    // A weak handle on obj.
    static Reference FromObject(std::shared_ptr<T> obj) { return Reference(std::move(obj), false); }

    bool IsAlive() const { return m_sObject != nullptr || !m_wObject.expired(); }

    // The object while it exists, else null.
    std::shared_ptr<T> Object() const { return m_wObject.lock(); }
    explicit operator std::shared_ptr<T>() const { return Object(); }

    bool Strong() const { return m_strong; }
    void SetStrong(bool value)
    {
        if (value == m_strong)
            return;
        m_sObject = value ? m_wObject.lock() : nullptr;
        m_strong = value;
    }

protected:
    void SetObject(std::shared_ptr<T> value)
    {
        m_wObject = value;
        m_sObject = m_strong ? std::move(value) : nullptr;
    }

private:
    std::weak_ptr<T> m_wObject;
    std::shared_ptr<T> m_sObject;
    bool m_strong = true;
};

} // namespace Quorbel::Collection
