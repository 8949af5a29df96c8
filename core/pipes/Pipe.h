#pragma once

#include "core/pipes/PipeBase.h"
#include "core/pipes/PipeException.h"
#include "core/pipes/PipeManager.h"

#include <QSharedPointer>

#include <any>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>

namespace Quorbel::IO {

namespace Detail {

// The full, demangled name of a type ("Quorbel::IO::WFile", "bool").
QString TypeFullName(const std::type_info& type);

// Types whose empty value stands for null in a pipe.
template<typename T>
struct IsNullable : std::false_type {};
template<typename U>
struct IsNullable<std::shared_ptr<U>> : std::true_type {};
template<typename U>
struct IsNullable<QSharedPointer<U>> : std::true_type {};
template<typename U>
struct IsNullable<U*> : std::true_type {};
template<typename U>
struct IsNullable<std::optional<U>> : std::true_type {};

template<typename T>
struct OptionalValue {
    using type = void;
};
template<typename U>
struct OptionalValue<std::optional<U>> {
    using type = U;
};

// The registry holds a null as an empty std::any and an optional by its value,
// so every handle of a name, typed or not, sees the same value.
template<typename T>
std::any ToPipeValue(T value)
{
    if constexpr (IsNullable<T>::value) {
        if (!value)
            return {};
    }
    if constexpr (!std::is_void_v<typename OptionalValue<T>::type>)
        return std::any(std::move(*value));
    else
        return std::any(std::move(value));
}

// The held value as a T: the stored type must be exactly T (or the value type
// of an optional T); a null converts only to a nullable T.
template<typename T>
T FromPipeValue(std::any value)
{
    using Inner = typename OptionalValue<T>::type;
    if (!value.has_value()) {
        if constexpr (IsNullable<T>::value)
            return T{};
        else
            throw std::runtime_error(
                QStringLiteral("the pipe holds null, not a %1").arg(TypeFullName(typeid(T))).toStdString());
    }
    if (T* const held = std::any_cast<T>(&value))
        return std::move(*held);
    if constexpr (!std::is_void_v<Inner>) {
        if (Inner* const held = std::any_cast<Inner>(&value))
            return T(std::move(*held));
    }
    throw std::runtime_error(QStringLiteral("the pipe holds a %1, not a %2")
                                 .arg(TypeFullName(value.type()), TypeFullName(typeid(T)))
                                 .toStdString());
}

} // namespace Detail

template<typename T = std::any>
class Pipe;

// The untyped pipe: values are plain std::any objects, read back unchanged.
template<>
class Pipe<std::any> : public PipeBase {
public:
    explicit Pipe(QString name) : PipeBase(std::move(name)) {}
    Pipe(QString name, std::any obj) : PipeBase(std::move(name), std::move(obj)) {}
    // Any handle converts to an untyped one over the same queue.
    Pipe(const PipeBase& pipe) : PipeBase(pipe.Name()) {}

    void Write(std::any obj) const { WriteObject(std::move(obj)); }
    // The oldest value; an empty pipe throws std::out_of_range.
    std::any Read() const { return ReadObject(); }

    QString ToString() const override { return QStringLiteral("Pipe(%1)").arg(Name()); }
};

// The typed pipe: values are stored type-erased in the registry, and a read
// checks that the value is exactly a T.
template<typename T>
class Pipe : public PipeBase {
public:
    explicit Pipe(QString name) : PipeBase(std::move(name)) {}
    Pipe(QString name, T obj) : PipeBase(std::move(name), Detail::ToPipeValue<T>(std::move(obj))) {}
    explicit Pipe(const PipeBase& pipe) : PipeBase(pipe.Name()) {}

    void Write(T obj) const { WriteObject(Detail::ToPipeValue<T>(std::move(obj))); }

    // The oldest value as a T. An empty pipe, or a value of another type (which
    // is then gone from the pipe), throws PipeException "typed pipe error".
    T Read() const
    {
        try {
            return Detail::FromPipeValue<T>(ReadObject());
        } catch (...) {
            throw PipeException("typed pipe error", std::current_exception());
        }
    }

    QString ToString() const override
    {
        return QStringLiteral("Pipe<%1>(%2)").arg(Detail::TypeFullName(typeid(T)), Name());
    }
};

template<typename T>
    requires(!std::is_same_v<T, std::any>)
QCoro::Task<T> PipeManager::WaitAndReadAsync(Pipe<T> pipe, CancellationToken token)
{
    std::exception_ptr failure;
    try {
        auto reading = WaitAndReadAsync(Pipe<>(pipe), token);
        co_return Detail::FromPipeValue<T>(co_await reading);
    } catch (...) {
        failure = std::current_exception();
    }
    throw PipeException("WaitAndReadAsync", failure);
}

template<typename T>
    requires(!std::is_same_v<T, std::any>)
QCoro::Task<T> PipeManager::WaitAndReadAsync(Pipe<T> pipe)
{
    return WaitAndReadAsync(std::move(pipe), CancellationToken::None());
}

} // namespace Quorbel::IO
