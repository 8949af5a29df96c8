#pragma once

#include <any>
#include <array>
#include <cstring>
#include <functional>
#include <typeindex>
#include <typeinfo>

namespace Quorbel {

// A handler of a WeakEvent<T>: a function or a member function on an object,
// called with the sender and the argument. Two handlers are equal when they
// call the same function on the same object; a null handler equals only null.
template<typename T>
class WeakEventHandler {
public:
    using Function = void (*)(const std::any& sender, const T& args);

    WeakEventHandler() = default;

    WeakEventHandler(Function function) : m_call(function), m_type(typeid(Function))
    {
        Keep(function);
    }

    template<typename C>
    WeakEventHandler(C* target, void (C::*method)(const std::any& sender, const T& args))
        : m_call([target, method](const std::any& sender, const T& args) { (target->*method)(sender, args); }),
          m_target(target), m_type(typeid(method))
    {
        Keep(method);
    }

    explicit operator bool() const { return static_cast<bool>(m_call); }
    void operator()(const std::any& sender, const T& args) const { m_call(sender, args); }

    bool operator==(const WeakEventHandler& other) const
    {
        return m_type == other.m_type && m_target == other.m_target && m_function == other.m_function;
    }

private:
    template<typename P>
    void Keep(const P& pointer)
    {
        static_assert(sizeof(P) <= sizeof(m_function), "a function pointer that does not fit");
        std::memcpy(m_function.data(), &pointer, sizeof(P));
    }

    std::function<void(const std::any&, const T&)> m_call;
    const void* m_target = nullptr;
    std::type_index m_type = typeid(void);
    std::array<unsigned char, 2 * sizeof(void*)> m_function{};
};

} // namespace Quorbel
