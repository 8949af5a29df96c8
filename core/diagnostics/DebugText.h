#pragma once

#include <QByteArray>
#include <QDebug>
#include <QLocale>
#include <QString>
#include <QVariant>

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace Quorbel::Diagnostics {

// The readable name of a C++ type ("std::runtime_error", "QList<int>").
QString DemangledTypeName(const std::type_info& type);

template <class T>
QString TypeName()
{
    return DemangledTypeName(typeid(T));
}

// The dynamic type and message of an exception, "type: message".
QString ExceptionText(const std::exception& error);
// As ExceptionText for what the pointer holds; "null" for a null pointer.
QString ExceptionText(const std::exception_ptr& error);

template <class T>
inline constexpr bool IsOptional = false;
template <class U>
inline constexpr bool IsOptional<std::optional<U>> = true;

template <class T>
concept TextLike = std::is_convertible_v<const T&, QString> || std::is_convertible_v<const T&, std::string_view>
                   || std::is_same_v<T, QByteArray>;

template <class T>
concept HasToString = requires(const T& value) {
    { value.ToString() } -> std::convertible_to<QString>;
};

template <class T>
concept DebugStreamable = requires(QDebug debug, const T& value) { debug << value; };

// The object's own text: what the value says of itself when printed. Numbers
// in their shortest exact form, booleans as "True"/"False", null pointers,
// empty optionals and null exceptions as "null"; a type without a text of its
// own gives its type name.
template <class T>
QString DebugText(const T& value)
{
    if constexpr (std::is_same_v<T, std::nullptr_t>) {
        return QStringLiteral("null");
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? QStringLiteral("True") : QStringLiteral("False");
    } else if constexpr (std::is_convertible_v<const T&, QString>) {
        return QString(value);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        const std::string_view text(value);
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    } else if constexpr (std::is_same_v<T, QByteArray>) {
        return QString::fromUtf8(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return QString::number(value, 'g', QLocale::FloatingPointShortest);
    } else if constexpr (std::is_arithmetic_v<T>) {
        return QString::number(value);
    } else if constexpr (std::is_enum_v<T>) {
        return QString::number(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, std::exception_ptr>) {
        return ExceptionText(value);
    } else if constexpr (std::is_base_of_v<std::exception, T>) {
        return ExceptionText(static_cast<const std::exception&>(value));
    } else if constexpr (std::is_pointer_v<T>) {
        if (!value)
            return QStringLiteral("null");
        if constexpr (std::is_void_v<std::remove_cv_t<std::remove_pointer_t<T>>>)
            return QStringLiteral("0x") + QString::number(reinterpret_cast<quintptr>(value), 16);
        else
            return DebugText(*value);
    } else if constexpr (IsOptional<T>) {
        return value ? DebugText(*value) : QStringLiteral("null");
    } else if constexpr (std::is_same_v<T, QVariant>) {
        return value.isNull() ? QStringLiteral("null") : value.toString();
    } else if constexpr (HasToString<T>) {
        return QString(value.ToString());
    } else if constexpr (DebugStreamable<T>) {
        QString text;
        QDebug(&text).noquote().nospace() << value;
        return text;
    } else {
        return TypeName<T>();
    }
}

} // namespace Quorbel::Diagnostics
